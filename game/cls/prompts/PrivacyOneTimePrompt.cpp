#include "cls/prompts/PrivacyOneTimePrompt.h"

#include "cls/data/AppConfig.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/Cookie.h"
#include "runtime/core/Log.h"

namespace cls::prompts {

const utils::ArtTable<PrivacyOneTimePrompt>& PrivacyOneTimePrompt::art() {
    static const utils::ArtTable<PrivacyOneTimePrompt> table{
        {&PrivacyOneTimePrompt::ok_btn_, "ok_btn"},
        {&PrivacyOneTimePrompt::learn_btn_, "learn_btn"},
    };
    return table;
}

void PrivacyOneTimePrompt::open() { listenButtons({ok_btn_, learn_btn_}); }

void PrivacyOneTimePrompt::onButton(std::string_view name, rt::Event&) {
    rt::Log::line("CLICK");
    sound::MusicSound::btnClickSound();
    if (name == "ok_btn") {
        acknowledge();
        close();
    } else if (name == "learn_btn") {
        close();
        acknowledge();
        openOther();
    }
}

void PrivacyOneTimePrompt::acknowledge() {
    data::AppConfig::privacyOneTimeClickedStatus = true;
    utils::Cookie::write("privacyOneTimeClickedStatus", true, [] { utils::Cookie::save(); });
}

} // namespace cls::prompts
