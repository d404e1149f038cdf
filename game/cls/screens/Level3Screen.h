#pragma once
// Level 3, the burger counter: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. The ninth argument opens the next level.
#include "cls/screens/LevelShell.h"

namespace cls::screens {

class Level3Screen : public LevelShell {
  public:
    Level3Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : LevelShell("Level3Screen", std::move(addTitleScreen), std::move(addLevelScreen),
                     std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                     std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                     std::move(nextLevel)) {
        // Its step machine starts at step 0.
        setStep(0);
    }
};

} // namespace cls::screens
