#pragma once
// The exit dialog. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class ExitPrompt : public Dialog<ExitPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "ExitPrompt"};
    using Dialog::Dialog; // ExitPrompt(removeParent)
};

} // namespace cls::prompts
