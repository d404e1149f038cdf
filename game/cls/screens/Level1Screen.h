#pragma once
// Level 1, weighing produce (WeighingScreen): after a wrong product on the first shelf screen the arrow to
// the second squashes silently. The ninth argument opens level 2.
#include "cls/screens/WeighingScreen.h"

namespace cls::screens {

class Level1Screen : public WeighingScreen {
  public:
    Level1Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                 Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addInterstitialPrompt,
                 Callback addRatePrompt, Callback destroyParent, Callback nextLevel = {})
        : WeighingScreen("Level1Screen", NextPulse::Squash, std::move(addTitleScreen),
                         std::move(addLevelScreen), std::move(addPreloadingPrompt),
                         std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                         std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                         std::move(nextLevel)) {}
};

} // namespace cls::screens
