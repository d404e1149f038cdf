#pragma once
// The preloading overlay; no screen opens it. Its content arrives with its own work.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PreloadingPrompt : public Dialog<PreloadingPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PreloadingPrompt"};
    using Dialog::Dialog; // PreloadingPrompt(removeParent)
};

} // namespace cls::prompts
