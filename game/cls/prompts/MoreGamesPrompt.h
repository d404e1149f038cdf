#pragma once
// The maker's more-games panel. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class MoreGamesPrompt : public Placeholder {
  public:
    MoreGamesPrompt(Callback removeParent) : Placeholder("MoreGamesPrompt", {std::move(removeParent)}) {}
};

} // namespace cls::prompts
