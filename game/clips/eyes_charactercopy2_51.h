#pragma once
// The frame script of the library clip "eyes_charactercopy2_51": 4 times in 7 it skips to frame 13, else it
// starts again.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace clips {

class eyes_charactercopy2_51 {
  public:
    eyes_charactercopy2_51() = delete;

    static constexpr const char* kSymbol = "eyes_charactercopy2_51";
    static constexpr int kScriptFrame = 10;

    static void bindTo(rt::Library& library);
    // Stops, draws a whole number from 0 to 6 and plays on from the frame it selects.
    static void frame10(rt::MovieClip& clip);
};

} // namespace clips
