#pragma once
// Level 2; its steps arrive with the level-screen shell. The ninth argument opens the next level.
#include "cls/Placeholder.h"

namespace cls::screens {

class Level2Screen : public Placeholder {
  public:
    Level2Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : Placeholder("Level2Screen",
                      {std::move(addTitleScreen), std::move(addLevelScreen), std::move(addPreloadingPrompt),
                       std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                       std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                       std::move(nextLevel)}) {}
};

} // namespace cls::screens
