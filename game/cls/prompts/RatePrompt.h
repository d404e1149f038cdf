#pragma once
// The rate dialog. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class RatePrompt : public Placeholder {
  public:
    RatePrompt(Callback removeParent) : Placeholder("RatePrompt", {std::move(removeParent)}) {}
};

} // namespace cls::prompts
