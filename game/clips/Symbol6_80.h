#pragma once
// The frame script of the library clip "Symbol6_80": 4 times in 7 it plays on from frame 13, else it starts
// again.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace clips {

class Symbol6_80 {
  public:
    Symbol6_80() = delete;

    static constexpr const char* kSymbol = "Symbol6_80";
    static constexpr int kScriptFrame = 11;

    static void bindTo(rt::Library& library);
    // Stops, draws a whole number from 0 to 6 and plays on from the frame it selects.
    static void frame11(rt::MovieClip& clip);
};

} // namespace clips
