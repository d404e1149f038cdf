#pragma once
// The first-run privacy notice, shown by the title until it has been answered once on this
// installation. Either button answers it: AppConfig::privacyOneTimeClickedStatus becomes true and
// is written and flushed to the store at once (a kill right after the tap keeps it); learn more
// stores it before the policy page opens. It writes nothing to the log.
#include "cls/prompts/PrivacyNotice.h"

namespace cls::prompts {

class PrivacyOneTimePrompt : public PrivacyNotice<PrivacyOneTimePrompt> {
  public:
    static constexpr DialogSetup kSetup{
        .className = "PrivacyOneTimePrompt", .logsInit = false, .opensOther = true};
    using PrivacyNotice::PrivacyNotice; // PrivacyOneTimePrompt(addPolicyPrompt, removeParent)

  protected:
    void onButton(std::string_view name, rt::Event& event) override;

  private:
    static void acknowledge();
};

} // namespace cls::prompts
