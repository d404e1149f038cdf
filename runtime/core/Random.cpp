/*
 * Maps raw 64-bit draws to doubles and whole numbers. next and seed use the generator kept for the
 * runtime, while between and wholeBetween advance the engine they are given.
 */
#include "runtime/core/Random.h"

#include "runtime/app/PerRuntime.h"

#include <cmath>

namespace rt {
namespace {

struct RandomState {
    std::mt19937_64 engine{std::random_device{}()};
};

std::mt19937_64& engine() { return PerRuntime<RandomState>::get().engine; }

} // namespace

double Random::next() { return unit(engine()()); }

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

double Random::unit(std::uint64_t bits) {
    // A draw of 2^63 gives 0.5; the very largest draws round up to 2^64 as doubles and would give
    // 1.
    const double r = static_cast<double>(bits) * 0x1p-64;
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

double Random::between(std::mt19937_64& e, double lo, double hi) { return lo + (hi - lo) * unit(e()); }

std::int64_t Random::wholeBetween(std::mt19937_64& e, std::int64_t lo, std::int64_t hi) {
    const std::uint64_t range = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    // Here range + 1 would wrap to 0, and any draw is already a fair result.
    if (range == UINT64_MAX) return static_cast<std::int64_t>(e());
    const std::uint64_t size = range + 1;
    unsigned __int128 product = static_cast<unsigned __int128>(e()) * size;
    auto low = static_cast<std::uint64_t>(product);
    if (low < size) {
        // This is 2^64 mod size: for size 6 it is 4, so low values 0 to 3 are redrawn.
        const std::uint64_t threshold = (0 - size) % size;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(e()) * size;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) +
                                     static_cast<std::uint64_t>(product >> 64));
}

} // namespace rt
