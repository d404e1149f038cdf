#pragma once
// The frame script of the library clip "glitter2_141": 1 time in 3 it plays on from frame 11, else it starts
// again.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace clips {

class glitter2_141 {
  public:
    glitter2_141() = delete;

    static constexpr const char* kSymbol = "glitter2_141";
    static constexpr int kScriptFrame = 10;

    static void bindTo(rt::Library& library);
    // Stops, draws a whole number from 0 to 2 and plays on from the frame it selects.
    static void frame10(rt::MovieClip& clip);
};

} // namespace clips
