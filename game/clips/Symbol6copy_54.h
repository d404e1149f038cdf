#pragma once
// The frame script of the library clip "Symbol6copy_54": 4 times in 7 it plays on from frame 13, else it
// starts again.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace clips {

class Symbol6copy_54 {
  public:
    Symbol6copy_54() = delete;

    static constexpr const char* kSymbol = "Symbol6copy_54";
    static constexpr int kScriptFrame = 11;

    static void bindTo(rt::Library& library);
    // Stops, draws a whole number from 0 to 6 and plays on from the frame it selects.
    static void frame11(rt::MovieClip& clip);
};

} // namespace clips
