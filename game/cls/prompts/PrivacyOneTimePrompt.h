#pragma once
// The first-run privacy notice, shown by the title until it has been answered once on this
// installation. Either button answers it: AppConfig::privacyOneTimeClickedStatus becomes true and
// is written and flushed to the store at once (a kill right after the tap keeps it); learn more
// stores it before the policy page opens. It writes nothing to the log.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

class PrivacyOneTimePrompt : public Dialog<PrivacyOneTimePrompt> {
  public:
    static constexpr DialogSetup kSetup{
        .className = "PrivacyOneTimePrompt", .logsInit = false, .opensOther = true};
    using Dialog::Dialog; // PrivacyOneTimePrompt(addPolicyPrompt, removeParent)
    static const utils::ArtTable<PrivacyOneTimePrompt>& art();

    rt::MovieClipPtr ok_btn_, learn_btn_;

  protected:
    void open() override;
    void onButton(std::string_view name, rt::Event& event) override;

  private:
    static void acknowledge();
};

} // namespace cls::prompts
