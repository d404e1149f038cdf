#pragma once
// The frame script of the library clip "eyes_character1_574": 4 times in 7 it plays on from frame 13, where
// it stands, else it starts again.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace clips {

class eyes_character1_574 {
  public:
    eyes_character1_574() = delete;

    static constexpr const char* kSymbol = "eyes_character1_574";
    static constexpr int kScriptFrame = 13;

    static void bindTo(rt::Library& library);
    // Stops, draws a whole number from 0 to 6 and plays on from the frame it selects.
    static void frame13(rt::MovieClip& clip);
};

} // namespace clips
