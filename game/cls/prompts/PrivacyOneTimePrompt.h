#pragma once
// The first-run privacy notice. Its content arrives with its own work.
#include "cls/Placeholder.h"

namespace cls::prompts {

class PrivacyOneTimePrompt : public Placeholder {
  public:
    PrivacyOneTimePrompt(Callback addPolicyPrompt, Callback removeParent)
        : Placeholder("PrivacyOneTimePrompt", {std::move(addPolicyPrompt), std::move(removeParent)}) {}
};

} // namespace cls::prompts
