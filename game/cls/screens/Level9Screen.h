#pragma once
// Level 9: an aisle with no game of its own that no screen asks for; its art and the button row
// are all there is, and its next-level button leaves like home_btn.
#include "cls/screens/LevelShell.h"

namespace cls::screens {

class Level9Screen : public LevelShell {
  public:
    Level9Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : LevelShell("Level9Screen", std::move(addTitleScreen), std::move(addLevelScreen),
                     std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                     std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                     std::move(nextLevel)) {}

  protected:
    // Nothing to start: it only hides.
    void startLevel() override { hideItems(); }
};

} // namespace cls::screens
