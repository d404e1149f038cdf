#pragma once
// The program's one source of random numbers, so a test or a script can seed the whole game.
#include <cstdint>

namespace rt {

class Random {
  public:
    // Uniform in [0, 1).
    static double next();
    static void seed(std::uint64_t seed);
};

} // namespace rt
