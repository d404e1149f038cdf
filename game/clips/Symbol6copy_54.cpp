/*
 * Attaches a random jump to one clip's timeline.
 */
#include "clips/Symbol6copy_54.h"

#include "cls/utils/Use.h"

namespace clips {

void Symbol6copy_54::bindTo(rt::Library& library) {
    library.bindFrameScript(kSymbol, kScriptFrame, &Symbol6copy_54::frame11);
}

void Symbol6copy_54::frame11(rt::MovieClip& clip) {
    clip.stop();
    double r = cls::utils::Use::randomRange(0, 6);
    // Draws 3 to 6 pass over frame 12; 0 to 2 rewind.
    clip.gotoAndPlay(r > 2 ? 13 : 1);
}

} // namespace clips
