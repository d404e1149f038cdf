#pragma once
// Level 10; its steps arrive with the level-screen shell. It is given no ninth argument: nextLevel stays
// empty.
#include "cls/Placeholder.h"

namespace cls::screens {

class Level10Screen : public Placeholder {
  public:
    Level10Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                  Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                  Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : Placeholder("Level10Screen",
                      {std::move(addTitleScreen), std::move(addLevelScreen), std::move(addPreloadingPrompt),
                       std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                       std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                       std::move(nextLevel)}) {}
};

} // namespace cls::screens
