#pragma once
// The in-app privacy-policy page. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PolicyPrompt : public Dialog<PolicyPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PolicyPrompt", .opensOther = true};
    using Dialog::Dialog; // PolicyPrompt(addPrivacyPrompt, removeParent)
};

} // namespace cls::prompts
