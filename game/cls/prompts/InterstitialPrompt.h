#pragma once
// The house interstitial; no screen opens it. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class InterstitialPrompt : public Dialog<InterstitialPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "InterstitialPrompt"};
    using Dialog::Dialog; // InterstitialPrompt(destroyParent)
};

} // namespace cls::prompts
