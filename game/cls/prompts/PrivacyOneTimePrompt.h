#pragma once
// The first-run privacy notice. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PrivacyOneTimePrompt : public Dialog<PrivacyOneTimePrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PrivacyOneTimePrompt", .opensOther = true};
    using Dialog::Dialog; // PrivacyOneTimePrompt(addPolicyPrompt, removeParent)
};

} // namespace cls::prompts
