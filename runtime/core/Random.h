#pragma once
// The program's one source of random numbers, so a test or a script can seed the whole game. Each
// runtime has its own generator (seeded from the system until seed() is called), gone with it.
//
// Numbers are mapped from the generator's 64-bit draws by the functions below, not by the
// standard library's distributions, whose results differ between standard libraries: a seed plays
// the same on every toolchain.
#include <cstdint>
#include <random>

namespace rt {

class Random {
  public:
    // Uniform in [0, 1). Needs a runtime.
    static double next();
    static void seed(std::uint64_t seed);

    // One draw onto [0, 1): bits x 2^-64, the largest double below 1 where that rounds up to 1.
    static double unit(std::uint64_t bits);
    // Uniform in [lo, hi) from one draw.
    static double between(std::mt19937_64& engine, double lo, double hi);
    // A whole number in [lo, hi], each equally likely (lo <= hi): the draw times the range's size,
    // the high half taken; a draw in the low half's biased remainder is drawn again (Lemire).
    static std::int64_t wholeBetween(std::mt19937_64& engine, std::int64_t lo, std::int64_t hi);
};

} // namespace rt
