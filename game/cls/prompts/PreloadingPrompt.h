#pragma once
// The preloading overlay; no screen opens it. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class PreloadingPrompt : public Placeholder {
  public:
    PreloadingPrompt(Callback removeParent) : Placeholder("PreloadingPrompt", {std::move(removeParent)}) {}
};

} // namespace cls::prompts
