// The random-event exerciser over the whole game as CI runs it: several seeds, each a fresh game on
// a fresh store in its own test, so they run side by side. A longer walk: README, "Random events".
#include "support/GameRun.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::GameOutput;
using testsupport::runGame;

// 50,000 events in all: under a minute a seed in a sanitized build. SHOP_MONKEY_EVENTS asks for
// more (or fewer).
int eventsPerSeed() {
    const char* asked = std::getenv("SHOP_MONKEY_EVENTS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 10000;
}

std::string tail(const GameOutput& run, std::size_t n = 16) {
    std::string out;
    for (std::size_t i = run.lines.size() > n ? run.lines.size() - n : 0; i < run.lines.size(); ++i)
        out += run.lines[i] + "\n";
    return out;
}

// The network probe's answer quotes curl's wall-clock time and may land a frame earlier or later.
std::vector<std::string> withoutNetwork(const GameOutput& run) {
    std::vector<std::string> out;
    for (const auto& l : run.lines)
        if (!l.starts_with("[RUNTIME]: unreachable ") && !l.starts_with("[INTERNET]:")) out.push_back(l);
    return out;
}

class Exerciser : public ::testing::TestWithParam<std::uint64_t> {};

} // namespace

TEST_P(Exerciser, PlaysItsBudgetWithoutAFault) {
    testsupport::ScratchDir work{"monkey"};
    const std::string seed = std::to_string(GetParam());
    const int events = eventsPerSeed();
    GameOutput run =
        runGame(work.path(), "monkey " + seed + " " + std::to_string(events) + "\n", work.path() / "store");
    ASSERT_EQ(run.exitCode, 0) << tail(run);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(
        run.lines.back().starts_with("[MONKEY]: seed " + seed + ": " + std::to_string(events) + " events, "))
        << run.lines.back();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Exerciser, ::testing::Values(1, 2, 3, 4, 5));

TEST(ExerciserRun, OneSeedPlaysTheSameGameTwiceAndAScreenshotDrawsAfterIt) {
    testsupport::ScratchDir work{"monkey"};
    auto shot = work.path() / "after.png";
    const std::string script = "monkey 9 400\nscreenshot " + shot.string() + "\n";
    GameOutput first = runGame(work.path(), script, work.path() / "store1");
    GameOutput second = runGame(work.path(), script, work.path() / "store2");
    ASSERT_EQ(first.exitCode, 0) << tail(first);
    EXPECT_EQ(withoutNetwork(first), withoutNetwork(second));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}
