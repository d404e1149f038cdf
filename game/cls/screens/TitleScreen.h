#pragma once
// The title screen; its intro, buttons and Back-key handler arrive with its own work.
#include "cls/Placeholder.h"

namespace cls::screens {

class TitleScreen : public Placeholder {
  public:
    TitleScreen(Callback addLevelScreen, Callback addMoreGamesPrompt, Callback addExitPrompt,
                Callback addPrivacyPrompt, Callback addRatePrompt, Callback addPrivacyOneTimePrompt,
                Callback addInterstitialPrompt, Callback destroyParent)
        : Placeholder("TitleScreen", {std::move(addLevelScreen), std::move(addMoreGamesPrompt),
                                      std::move(addExitPrompt), std::move(addPrivacyPrompt),
                                      std::move(addRatePrompt), std::move(addPrivacyOneTimePrompt),
                                      std::move(addInterstitialPrompt), std::move(destroyParent)}) {}
};

} // namespace cls::screens
