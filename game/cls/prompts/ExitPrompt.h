#pragma once
// The exit dialog. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class ExitPrompt : public Placeholder {
  public:
    ExitPrompt(Callback removeParent) : Placeholder("ExitPrompt", {std::move(removeParent)}) {}
};

} // namespace cls::prompts
