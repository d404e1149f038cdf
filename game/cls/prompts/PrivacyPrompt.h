#pragma once
// The privacy notice. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PrivacyPrompt : public Dialog<PrivacyPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PrivacyPrompt", .opensOther = true};
    using Dialog::Dialog; // PrivacyPrompt(addPolicy, removeParent)
};

} // namespace cls::prompts
