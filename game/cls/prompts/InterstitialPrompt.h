#pragma once
// The house interstitial; no screen opens it. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class InterstitialPrompt : public Placeholder {
  public:
    InterstitialPrompt(Callback destroyParent)
        : Placeholder("InterstitialPrompt", {std::move(destroyParent)}) {}
};

} // namespace cls::prompts
