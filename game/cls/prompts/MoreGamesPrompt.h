#pragma once
// The maker's more-games panel. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class MoreGamesPrompt : public Dialog<MoreGamesPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "MoreGamesPrompt"};
    using Dialog::Dialog; // MoreGamesPrompt(removeParent)
};

} // namespace cls::prompts
