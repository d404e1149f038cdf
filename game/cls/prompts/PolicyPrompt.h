#pragma once
// The in-app privacy-policy page. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class PolicyPrompt : public Placeholder {
  public:
    PolicyPrompt(Callback addPrivacyPrompt, Callback removeParent)
        : Placeholder("PolicyPrompt", {std::move(addPrivacyPrompt), std::move(removeParent)}) {}
};

} // namespace cls::prompts
