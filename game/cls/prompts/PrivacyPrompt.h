#pragma once
// The privacy notice the title's shield button opens: OK closes it, learn more closes it and opens
// the policy page.
#include "cls/prompts/PrivacyNotice.h"

namespace cls::prompts {

class PrivacyPrompt : public PrivacyNotice<PrivacyPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PrivacyPrompt", .logsInit = false, .opensOther = true};
    using PrivacyNotice::PrivacyNotice; // PrivacyPrompt(addPolicyPrompt, removeParent)

  protected:
    void onButton(std::string_view name, rt::Event& event) override;
};

} // namespace cls::prompts
