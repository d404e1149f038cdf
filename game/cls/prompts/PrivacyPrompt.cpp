#include "cls/prompts/PrivacyPrompt.h"

#include "cls/sound/MusicSound.h"

namespace cls::prompts {

const utils::ArtTable<PrivacyPrompt>& PrivacyPrompt::art() {
    static const utils::ArtTable<PrivacyPrompt> table{
        {&PrivacyPrompt::ok_btn_, "ok_btn"},
        {&PrivacyPrompt::learn_btn_, "learn_btn"},
    };
    return table;
}

void PrivacyPrompt::open() { listenButtons({ok_btn_, learn_btn_}); }

void PrivacyPrompt::onButton(std::string_view name, rt::Event&) {
    sound::MusicSound::btnClickSound();
    close();
    if (name == "learn_btn") openOther();
}

} // namespace cls::prompts
