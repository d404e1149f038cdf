/*
 * Attaches a random jump to one clip's timeline.
 */
#include "clips/eyes_character1_574.h"

#include "cls/utils/Use.h"

namespace clips {

void eyes_character1_574::bindTo(rt::Library& library) {
    library.bindFrameScript(kSymbol, kScriptFrame, &eyes_character1_574::frame13);
}

void eyes_character1_574::frame13(rt::MovieClip& clip) {
    clip.stop();
    double r = cls::utils::Use::randomRange(0, 6);
    // Draws 3 to 6 resume on this same frame; 0 to 2 rewind.
    clip.gotoAndPlay(r > 2 ? 13 : 1);
}

} // namespace clips
