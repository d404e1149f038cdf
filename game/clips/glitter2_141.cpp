/*
 * Attaches a random jump to one clip's timeline.
 */
#include "clips/glitter2_141.h"

#include "cls/utils/Use.h"

namespace clips {

void glitter2_141::bindTo(rt::Library& library) {
    library.bindFrameScript(kSymbol, kScriptFrame, &glitter2_141::frame10);
}

void glitter2_141::frame10(rt::MovieClip& clip) {
    clip.stop();
    double r = cls::utils::Use::randomRange(0, 2);
    // 11 is the next frame, so 0 simply continues; 1 and 2 rewind.
    clip.gotoAndPlay(r == 0 ? 11 : 1);
}

} // namespace clips
