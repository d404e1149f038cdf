#pragma once
// Level 5, weighing produce (WeighingScreen): after a wrong product on the first shelf screen the arrow to
// the second beats with a pop, as the arrow back always does. The ninth argument opens level 6.
#include "cls/screens/WeighingScreen.h"

namespace cls::screens {

class Level5Screen : public WeighingScreen {
  public:
    Level5Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : WeighingScreen("Level5Screen", NextPulse::Beat, std::move(addTitleScreen),
                         std::move(addLevelScreen), std::move(addPreloadingPrompt),
                         std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                         std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                         std::move(nextLevel)) {}
};

} // namespace cls::screens
