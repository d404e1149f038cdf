/*
 * Steps a TweenEngine by hand to check when a Timer ticks, completes and stops. Intervals are
 * given in milliseconds while the engine advances in seconds, so 2000 ticks once the updates add
 * up to 2.0. A count of 0 lets the timer go on without completing.
 */
#include "runtime/tween/Timer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using rt::Timer;
using rt::TweenEngine;

TEST(Timer, TicksEveryIntervalThenCompletesAfterItsCount) {
    TweenEngine engine;
    Timer timer(2000, 3, engine);
    int ticks = 0, completes = 0;
    timer.setOnTick([&] { ++ticks; });
    timer.setOnComplete([&] {
        ++completes;
        EXPECT_EQ(ticks, 3);
    });
    engine.update(1.0);
    EXPECT_EQ(ticks, 0); // not started
    timer.start();
    // 119 frames make about 1.983 s, one frame short of the first tick.
    for (int i = 0; i < 119; ++i) engine.update(1.0 / 60);
    EXPECT_EQ(ticks, 0);
    engine.update(1.0 / 60);
    EXPECT_EQ(ticks, 1);
    // 10 s span five intervals, but only two ticks are left of the three.
    engine.update(10.0); // one long step ticks for each interval it spans, up to the count
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.currentCount(), 3);

    timer.start(); // a new run
    engine.update(2.0);
    EXPECT_EQ(timer.currentCount(), 1);
    EXPECT_EQ(ticks, 4);
}

TEST(Timer, StopResetAndRestart) {
    TweenEngine engine;
    Timer timer(500, 0, engine);
    int ticks = 0;
    timer.setOnTick([&] { ++ticks; });
    timer.start();
    // Ticks at 0.5 and 1.0 s; the 0.25 s left over is lost with the stop.
    engine.update(1.25);
    EXPECT_EQ(ticks, 2);
    timer.stop();
    engine.update(5.0);
    EXPECT_EQ(ticks, 2);
    timer.start(); // a fresh interval from here
    engine.update(0.25);
    EXPECT_EQ(ticks, 2);
    engine.update(0.25);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.currentCount(), 3);
    timer.reset();
    EXPECT_EQ(timer.currentCount(), 0);
    EXPECT_FALSE(timer.isRunning());
    timer.stop();
    timer.start(); // stop and start within one frame leave it listed once
    engine.update(0.5);
    EXPECT_EQ(ticks, 4);
}

TEST(Timer, ATickMayStopOrDestroyItsTimer) {
    TweenEngine engine;
    auto owned = std::make_unique<Timer>(100, 0, engine);
    int ticks = 0;
    owned->setOnTick([&] {
        ++ticks;
        // Destroys the timer from inside its own callback; the 1 s step spans ten intervals, yet
        // no second tick may follow.
        owned.reset();
    });
    owned->start();
    Timer stopper(100, 0, engine);
    int stopperTicks = 0;
    stopper.setOnTick([&] {
        ++stopperTicks;
        stopper.stop();
    });
    stopper.start();
    engine.update(1.0);
    engine.update(1.0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(stopperTicks, 1);
    EXPECT_EQ(owned, nullptr);
}

} // namespace
