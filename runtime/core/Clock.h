#pragma once
// The one clock of the program. The window backend advances it from the wall clock, the headless
// backend by hand; everything else reads it. Milliseconds since start-up.
#include <cstdint>

namespace rt {

class Clock {
  public:
    static double nowMs();
    static void advance(double ms);
    static void reset();
};

} // namespace rt
