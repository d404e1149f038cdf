#pragma once
// Level 6, finding the wanted item: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/LevelShell.h"

namespace cls::screens {

class Level6Screen : public LevelShell {
  public:
    Level6Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : LevelShell("Level6Screen", std::move(addTitleScreen), std::move(addLevelScreen),
                     std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                     std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                     std::move(nextLevel)) {}
};

} // namespace cls::screens
