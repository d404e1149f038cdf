#pragma once
// The runtime's one clock (each Runtime has its own, at 0 when built). The frame loop advances it,
// from the wall clock in a window and by exactly one frame in headless runs; everything else reads
// it. Milliseconds since the runtime was built.
#include <cstdint>

namespace rt {

class Clock {
  public:
    static double nowMs();
    static void advance(double ms);
    static void reset();
};

} // namespace rt
