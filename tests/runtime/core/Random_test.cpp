// The random source: numbers mapped from the standard's fixed engine by our own functions (so these
// pinned values hold on every toolchain), whole numbers that cover their range evenly, and one
// generator per runtime.
#include "runtime/core/Random.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using rt::Random;

TEST(Random, ASeedGivesTheSameNumbersOnEveryToolchain) {
    // Two engines with one seed, so the draws of one mapping do not shift those of the other.
    // Their first draw is the same: 0.754 of the range gives 75 out of 0..99 and 965.6 out of
    // 1280.
    std::mt19937_64 whole(7), real(7);
    std::vector<std::int64_t> wholes;
    std::vector<double> reals;
    for (int i = 0; i < 3; ++i) {
        wholes.push_back(Random::wholeBetween(whole, 0, 99));
        reals.push_back(Random::between(real, 0, 1280));
    }
    EXPECT_EQ(wholes, (std::vector<std::int64_t>{75, 94, 11}));
    EXPECT_DOUBLE_EQ(reals[0], 965.61318931565825);
    EXPECT_DOUBLE_EQ(reals[1], 1215.1055397025846);
    EXPECT_DOUBLE_EQ(reals[2], 150.29027972418319);
    Random::seed(7);
    // The runtime's own generator, seeded alike, gives that same first draw unscaled.
    EXPECT_DOUBLE_EQ(Random::next(), 0.75438530415285798);
}

TEST(Random, MappingsStayInTheirRangesAndCoverThem) {
    EXPECT_EQ(Random::unit(0), 0.0);
    // The largest draw divided by 2^64 rounds to 1.0 as a double, so the mapping has to hold it
    // below.
    EXPECT_LT(Random::unit(UINT64_MAX), 1.0) << "a draw that rounds up to 1 stays below it";
    EXPECT_EQ(Random::unit(std::uint64_t{1} << 63), 0.5);
    struct Case {
        std::int64_t lo, hi;
    };
    std::mt19937_64 engine(11);
    for (const auto& c : std::vector<Case>{{0, 0}, {0, 1}, {2, 10}, {-5, 7}, {45, 240}}) {
        std::map<std::int64_t, int> seen;
        // An average of 200 draws for each value. The check below asks for more than half of that,
        // and the fixed engine seed makes the counts the same on every run.
        const int draws = static_cast<int>(c.hi - c.lo + 1) * 200;
        for (int i = 0; i < draws; ++i) ++seen[Random::wholeBetween(engine, c.lo, c.hi)];
        // The map is sorted, so its first and last keys are the extremes drawn; both bounds belong
        // to the range.
        EXPECT_EQ(seen.begin()->first, c.lo);
        EXPECT_EQ(seen.rbegin()->first, c.hi);
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), c.hi - c.lo + 1) << "every value comes up";
        for (const auto& [value, n] : seen) EXPECT_GT(n, 100) << value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(Random, EachRuntimeHasItsOwnGenerator) {
    Random::seed(3);
    const double first = Random::next();
    // Seeded again to repeat the first draw. The other runtime then reseeds and draws twice, which
    // would change the number below if the generator were shared.
    Random::seed(3);
    {
        rt::Runtime other(testsupport::testRuntimeOptions());
        Random::seed(99);
        Random::next();
        Random::next();
    }
    EXPECT_EQ(Random::next(), first) << "a runtime built and ended meanwhile takes nothing of ours";
}

} // namespace
