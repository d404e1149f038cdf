#pragma once
// What the two privacy notices share: an OK and a learn-more button, both wired to the notice's
// handler. They write nothing to the log and open the policy page on learn more.
#include "cls/prompts/DialogShell.h"

namespace cls::prompts {

template <class Self> class PrivacyNotice : public Dialog<Self> {
  public:
    using Dialog<Self>::Dialog; // (addPolicyPrompt, removeParent)

    static const utils::ArtTable<Self>& art() {
        static const utils::ArtTable<Self> table{
            {&Self::ok_btn_, "ok_btn"},
            {&Self::learn_btn_, "learn_btn"},
        };
        return table;
    }

    rt::MovieClipPtr ok_btn_, learn_btn_;

  protected:
    void open() override { this->listenButtons({ok_btn_, learn_btn_}); }
};

} // namespace cls::prompts
