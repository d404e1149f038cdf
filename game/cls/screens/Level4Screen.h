#pragma once
// Level 4: an aisle with no game of its own, reached only by level 3's next-level button; its art
// and the button row are all there is, and its next-level button opens level 5.
#include "cls/screens/LevelShell.h"

namespace cls::screens {

class Level4Screen : public LevelShell {
  public:
    Level4Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : LevelShell("Level4Screen", std::move(addTitleScreen), std::move(addLevelScreen),
                     std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                     std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                     std::move(nextLevel)) {}
};

} // namespace cls::screens
