#pragma once
// The privacy notice the title's shield button opens: OK closes it, learn more closes it and opens
// the policy page. It writes nothing to the log.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PrivacyPrompt : public Dialog<PrivacyPrompt> {
  public:
    static constexpr DialogSetup kSetup{.className = "PrivacyPrompt", .logsInit = false, .opensOther = true};
    using Dialog::Dialog; // PrivacyPrompt(addPolicyPrompt, removeParent)
    static const utils::ArtTable<PrivacyPrompt>& art();

    rt::MovieClipPtr ok_btn_, learn_btn_;

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;
};

} // namespace cls::prompts
