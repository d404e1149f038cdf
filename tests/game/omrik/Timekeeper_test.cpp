// The frame timer: intervals in milliseconds or frames, their callbacks and arguments, endless
// timers, kills from inside a callback, and a timekeeper that hears frames only while a timer is
// live.
#include "OmrikFixture.h"

#include <any>
#include <string>
#include <vector>

namespace omriktest {
namespace {

using omrik::wit::Params;
using omrik::wit::utils::TimerObject;
using omrik::wit::utils::TimerOptions;

class TimekeeperTest : public FrameTest {};

// The remainder shrinks tick by tick and an interval ends once it is below zero, not at zero: 100
// ms at 50 ms a tick goes 50, 0, -50 and ends on tick 3. The overshoot is not carried over: 1000
// ms at 40 ms ends on tick 26, and the next interval starts again from the full 1000, so it ends
// on 52, not 51.
TEST_F(TimekeeperTest, IntervalsEndOnTheFirstTickBelowZero) {
    struct Case {
        const char* name;
        double duration;
        int count;
        bool frame;
        // Sets the length of the second interval, not of the first: 200 ms at 40 ms a tick ends on
        // tick 6, then 40 ms goes 0, -40 and completes on tick 8.
        std::optional<double> later; // initial_delay option
        double frameMs;
        // Ticks (counted from 1) on which an interval ends, and the one that completes (0: none
        // within the ticks run).
        std::vector<int> intervalTicks;
        int completeTick;
        int ticks;
    };
    const std::vector<Case> cases = {
        {"1000 ms three times", 1000, 3, false, {}, 40, {26, 52}, 78, 90},
        {"100 ms once, on a tick that lands on it exactly", 100, 1, false, {}, 50, {}, 3, 5},
        {"five frames", 5, 1, true, {}, 40, {}, 6, 10},
        {"two frames twice", 2, 2, true, {}, 40, {3}, 6, 10},
        {"endless", 100, 0, false, {}, 40, {3, 6, 9, 12}, 0, 12},
        {"a shorter second interval", 200, 2, false, 40, 40, {6}, 8, 10},
    };
    for (const auto& c : cases) {
        int tick = 0;
        std::vector<int> intervals;
        int completed = 0;
        // The tick counter is raised in onFrame, so the expected numbers hold only if onFrame runs
        // before the other callbacks of the same tick. The last interval reports through
        // onComplete alone, which is why 78 is missing from {26, 52}.
        auto timer = std::make_shared<TimerObject>(
            c.duration, c.count,
            TimerOptions{.initial_delay = c.later,
                         .frame = c.frame,
                         .onIntervalDone = [&](const Params&) { intervals.push_back(tick); },
                         .onComplete = [&](const Params&) { completed = tick; },
                         .onFrame = [&] { ++tick; }});
        Timekeeper::enlist(timer);
        frames(c.ticks, c.frameMs);
        EXPECT_EQ(intervals, c.intervalTicks) << c.name;
        EXPECT_EQ(completed, c.completeTick) << c.name;
        EXPECT_EQ(tick, c.completeTick ? c.completeTick : c.ticks)
            << c.name << ": nothing ticks after completing";
        EXPECT_EQ(Timekeeper::isLive(*timer), c.completeTick == 0) << c.name << ": a completed timer leaves";
        EXPECT_EQ(Timekeeper::isAlive(), c.completeTick == 0) << c.name;
        // The endless timer is still live here, and its callbacks refer to locals of this
        // iteration. Left enlisted, it would call into dead variables and keep isAlive() true for
        // the next case.
        timer->destroy();
    }
}

TEST_F(TimekeeperTest, CallbacksGetExactlyTheirArguments) {
    std::vector<std::string> seen;
    // A string literal is held in std::any as const char*, so the casts must name exactly that
    // type; any_cast throws on any other.
    Timekeeper::add(
        10, 2,
        {.onIntervalDone = [&](const Params& p) { seen.push_back(std::any_cast<const char*>(p.at(0))); },
         .intervalArguments = {"interval"},
         .onComplete =
             [&](const Params& p) {
                 seen.push_back(std::any_cast<const char*>(p.at(0)) +
                                std::to_string(std::any_cast<int>(p.at(1))));
             },
         .completeArguments = {"complete", 2}});
    Timekeeper::add(10, 1,
                    {.onComplete = [&](const Params& p) { seen.push_back(std::to_string(p.size())); }});
    frames(2);
    // Both timers end an interval on the first tick, in the order they were added; the second
    // passes an empty list when no arguments were given.
    EXPECT_EQ(seen, (std::vector<std::string>{"interval", "0", "complete2"}));
}

TEST_F(TimekeeperTest, ATimerKilledOrAddedFromACallback) {
    auto endless = std::make_shared<TimerObject>(30, 0);
    int endlessTicks = 0;
    endless->onFrame = [&] { ++endlessTicks; };
    Timekeeper::enlist(endless);
    int added = 0;
    Timekeeper::add(50, 1, {.onComplete = [&](const Params&) {
                        endless->destroy();
                        Timekeeper::add(40, 1, {.onComplete = [&](const Params&) { ++added; }});
                    }});
    frames(2);
    // The endless timer was enlisted first, so it still gets its second tick before the other
    // timer's callback destroys it in that same frame.
    EXPECT_EQ(endlessTicks, 2);
    EXPECT_FALSE(Timekeeper::isLive(*endless));
    EXPECT_EQ(Timekeeper::count(), 1);
    frames(2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(endlessTicks, 2);
    EXPECT_FALSE(Timekeeper::isAlive());
    endless->destroy(); // not live: nothing happens
    EXPECT_EQ(Timekeeper::count(), 0);
}

TEST_F(TimekeeperTest, TheCountdownCannotBeSetFromOutside) {
    auto timer = std::make_shared<TimerObject>(100, 3);
    timer->setTimeleft(5);
    timer->setIntervals(1);
    EXPECT_EQ(timer->timeleft(), 100);
    EXPECT_EQ(timer->intervals(), 3);
    // Each refused setter logs one line and leaves the value alone; the getters add none.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Not in your power to temper with! timeleft@[object TimerObject]",
                                        "Not in your power to temper with! intervals@[object TimerObject]"}));
}

} // namespace
} // namespace omriktest
