/*
 * Attaches a random jump to one clip's timeline.
 */
#include "clips/eyes_charactercopy2_51.h"

#include "cls/utils/Use.h"

namespace clips {

void eyes_charactercopy2_51::bindTo(rt::Library& library) {
    library.bindFrameScript(kSymbol, kScriptFrame, &eyes_charactercopy2_51::frame10);
}

void eyes_charactercopy2_51::frame10(rt::MovieClip& clip) {
    clip.stop();
    double r = cls::utils::Use::randomRange(0, 6);
    // Draws 3 to 6 pass over frames 11 and 12; 0 to 2 rewind.
    clip.gotoAndPlay(r > 2 ? 13 : 1);
}

} // namespace clips
