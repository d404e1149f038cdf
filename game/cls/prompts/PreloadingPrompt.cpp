#include "cls/prompts/PreloadingPrompt.h"

#include "cls/data/AppConfig.h"
#include "runtime/tween/Tween.h"

namespace cls::prompts {

const utils::ArtTable<PreloadingPrompt>& PreloadingPrompt::art() {
    static const utils::ArtTable<PreloadingPrompt> table{
        {&PreloadingPrompt::line_, "meter.line"},
        {&PreloadingPrompt::lineMask_, "meter.lineMask"},
    };
    return table;
}

void PreloadingPrompt::open() {
    data::AppConfig::preloadingPromptStatus = true;
    // Without its bar it still lasts its 3 s, so nothing waits on it forever.
    if (!line_) {
        delayedCall(kSeconds, [this] { close(); });
        return;
    }
    // The bar slides in from the left, clipped to the inside of its track.
    if (lineMask_) line_->setMask(lineMask_);
    tweenTo(line_, kSeconds, {{"x", kFullX}}, {.onComplete = [this] { close(); }});
}

void PreloadingPrompt::closing() { data::AppConfig::preloadingPromptStatus = false; }

} // namespace cls::prompts
