#pragma once
// The rate dialog. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class RatePrompt : public Dialog<RatePrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "RatePrompt"};
    using Dialog::Dialog; // RatePrompt(removeParent)
};

} // namespace cls::prompts
