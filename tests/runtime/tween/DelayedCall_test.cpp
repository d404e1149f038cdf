/*
 * Checks calls that the tween engine makes after a delay: when they run on the clock that update()
 * advances, and how a handle or an owner cancels them. No real time passes; each test moves the
 * clock itself.
 */
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace {

using rt::TweenEngine;

TEST(DelayedCall, RunsOnceOnTheEngineClock) {
    TweenEngine engine;
    std::vector<std::string> calls;
    engine.delayedCall(3.0, [&] { calls.push_back("3 s"); });
    auto zero = engine.delayedCall(0.0, [&] {
        calls.push_back("0 s");
        // Made inside an update: waits for the next one even with no delay.
        engine.delayedCall(0.0, [&] { calls.push_back("next update"); });
    });
    EXPECT_TRUE(calls.empty()); // never inside the call that makes it
    EXPECT_TRUE(zero.isActive());
    engine.update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 s"}));
    EXPECT_FALSE(zero.isActive());
    engine.update(1.0 / 60);
    EXPECT_EQ(calls.back(), "next update");
    for (int i = 0; i < 177; ++i) engine.update(1.0 / 60); // 179 frames: just short of 3 s
    EXPECT_EQ(calls.size(), 2u);
    // The 180th frame adds up to 3 s only within rounding, since 1/60 is not exact in binary. A
    // second update makes sure that the due time is passed.
    engine.update(1.0 / 60);
    engine.update(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 s", "next update", "3 s"}));
}

TEST(DelayedCall, CancelByHandleOrByOwner) {
    TweenEngine engine;
    auto screenA = std::make_shared<int>(0), screenB = std::make_shared<int>(0);
    int loose = 0;
    auto cancelled = engine.delayedCall(1.0, [&] { ++loose; });
    engine.delayedCall(
        1.0, [&] { ++*screenA; }, screenA);
    engine.delayedCall(
        2.0, [&] { ++*screenA; }, screenA);
    engine.delayedCall(
        1.0, [&] { ++*screenB; }, screenB);
    engine.delayedCall(1.0, [&] { ++loose; });
    cancelled.kill();
    engine.killAllOf(screenA);
    // The two loose calls have no owner either. If an empty owner matched them, the remaining one
    // would not run and `loose` would stay 0.
    engine.killAllOf(std::weak_ptr<const void>{}); // no owner is not an owner
    engine.update(3.0);
    EXPECT_EQ(*screenA, 0);
    EXPECT_EQ(*screenB, 1);
    EXPECT_EQ(loose, 1);
    EXPECT_FALSE(cancelled.isActive());
    cancelled.kill(); // on an ended call: nothing
}

TEST(DelayedCall, ACallMayCancelAnotherDueInTheSameUpdate) {
    TweenEngine engine;
    int ran = 0;
    rt::TweenHandle second;
    // `second` is captured by reference because it is assigned only on the next line, before the
    // update that runs this.
    engine.delayedCall(1.0, [&] { second.kill(); });
    second = engine.delayedCall(1.0, [&] { ++ran; });
    engine.update(1.0);
    EXPECT_EQ(ran, 0);
}

} // namespace
