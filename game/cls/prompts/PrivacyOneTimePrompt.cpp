/*
 * Closes the notice on either button and records the answer, in memory for the running game and in
 * the cookie for later ones.
 */
#include "cls/prompts/PrivacyOneTimePrompt.h"

#include "cls/data/AppConfig.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/Cookie.h"
#include "runtime/core/Log.h"

namespace cls::prompts {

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
    // The save is handed over as the write's callback, so write() decides when the flush runs.
    utils::Cookie::write("privacyOneTimeClickedStatus", true, [] { utils::Cookie::save(); });
}

} // namespace cls::prompts
