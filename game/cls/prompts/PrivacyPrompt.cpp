/*
 * Closes the notice first, whichever button was tapped, and only then looks at the name.
 */
#include "cls/prompts/PrivacyPrompt.h"

#include "cls/sound/MusicSound.h"

namespace cls::prompts {

void PrivacyPrompt::onButton(std::string_view name, rt::Event&) {
    sound::MusicSound::btnClickSound();
    close();
    if (name == "learn_btn") openOther();
}

} // namespace cls::prompts
