#pragma once
// The privacy notice. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class PrivacyPrompt : public Placeholder {
  public:
    PrivacyPrompt(Callback addPolicy, Callback removeParent)
        : Placeholder("PrivacyPrompt", {std::move(addPolicy), std::move(removeParent)}) {}
};

} // namespace cls::prompts
