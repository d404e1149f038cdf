/*
 * Checks what killAll() leaves behind, with and without completing what it ends. A shared scene
 * holds one of each kind of entry, stopped half a second in; later tests call killAll() from
 * inside completions and updates, where entries end or start while it is at work. The recorded
 * callback names show what completed and in which order.
 */
#include "Probe.h"
#include "runtime/tween/Timer.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::Ease;
using rt::TweenEngine;

constexpr double kEps = 1e-9;

// A running tween, a waiting one, one repeating forever, a delayed call and an endless timeline.
struct Scene {
    TweenEngine engine;
    std::shared_ptr<Probe> p = Probe::make();
    std::shared_ptr<Probe> q = Probe::make();
    std::vector<std::string> calls;
    // Ticks every 100 ms without end. It runs on the engine's clock, so the engine is declared
    // first.
    rt::Timer timer{100, 0, engine};
    int ticks = 0;

    Scene() {
        // Makes a callback that records its own name, so `calls` shows the order in which
        // callbacks ran.
        auto log = [this](std::string what) { return [this, what] { calls.push_back(what); }; };
        engine.to(p, 1.0, {{"x", 10}}, {.ease = Ease::Linear, .onComplete = log("tween")});
        engine.to(p, 1.0, {{"y", 5}},
                  {.delay = 3.0, .onStart = log("waiting start"), .onComplete = log("waiting")});
        engine.to(q, 1.0, {{"x", 10}}, {.repeat = -1, .yoyo = true, .onComplete = log("forever")});
        engine.delayedCall(10.0, log("call"));
        // The beat has four legs of 0.25 s, so one pass lasts 1 s before the 5 s pause.
        engine.timeline({.repeat = -1, .repeatDelay = 5.0, .onComplete = log("timeline")})
            .fromTo(p, 0.25, {{"scaleX", 1.2}}, {{"scaleX", 1}},
                    {.repeat = 3, .yoyo = true, .onComplete = log("beat")})
            .call(log("timeline call"));
        timer.setOnTick([this] { ++ticks; });
        timer.start();
        // Half a second completes nothing: `x` of `p` stands at 5 of 10, and the delayed tween has
        // not begun.
        engine.update(0.5);
    }
};

TEST(KillAll, StopsEverythingWhereItStands) {
    Scene s;
    const double scaleX = (*s.p)["scaleX"];
    s.engine.killAll();
    EXPECT_EQ(s.engine.activeCount(), 0u);
    s.engine.update(20.0);
    EXPECT_NEAR((*s.p)["x"], 5, kEps);
    EXPECT_EQ((*s.p)["y"], 0);
    EXPECT_EQ((*s.p)["scaleX"], scaleX);
    EXPECT_TRUE(s.calls.empty());
    // 0.5 s in the scene and 20 s here make 20.5 s, or 205 ticks of 100 ms.
    EXPECT_EQ(s.ticks, 205); // timers are not the engine's to stop
}

TEST(KillAll, CompletingBringsEachToItsEndInCreationOrder) {
    Scene s;
    s.engine.killAll(true);
    // The waiting tween reports its start before its end although its delay never ran out, the
    // endless entries complete as well, and the timeline's own entries come before it.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"tween", "waiting start", "waiting", "forever", "call",
                                                 "beat", "timeline call", "timeline"}));
    EXPECT_EQ((*s.p)["x"], 10);
    EXPECT_EQ((*s.p)["y"], 5);
    EXPECT_EQ((*s.q)["x"], 10);
    // The legs run 1.2 to 1, back to 1.2, to 1, and back to 1.2.
    EXPECT_NEAR((*s.p)["scaleX"], 1.2, kEps); // four legs end where they began
    EXPECT_EQ(s.engine.activeCount(), 0u);
    s.engine.update(20.0);
    EXPECT_EQ(s.calls.size(), 8u);
}

TEST(KillAll, WhatCompletionsStartIsKilledTooButWhatComesAfterSurvives) {
    TweenEngine engine;
    auto p = Probe::make();
    std::vector<std::string> calls;
    auto log = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    // Declared ahead of the first tween, whose callback holds it by reference; it is assigned
    // before killAll() runs that callback.
    rt::TweenHandle second;
    engine.to(p, 1.0, {{"x", 10}}, {.onComplete = [&] {
                  calls.push_back("first");
                  second.kill(); // a later entry of the snapshot: skipped, no completion
                  engine.to(p, 1.0, {{"y", 10}}, {.onComplete = log("started by first")});
                  engine.set(p, {{"scaleY", 3}});
                  engine.delayedCall(0.0, log("called by first"));
              }});
    second = engine.to(p, 1.0, {{"scaleX", 2}}, {.onComplete = log("second")});
    engine.killAll(true);
    // The tween and the call started by the first completion are ended without completing, so
    // neither name appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ((*p)["scaleY"], 3); // a zero-length tween is done before it could be killed
    EXPECT_EQ((*p)["y"], 0);
    EXPECT_EQ(engine.activeCount(), 0u);

    // Leaving then entering: the next screen's tweens run.
    engine.to(p, 1.0, {{"y", 4}}, {.onComplete = log("next screen")});
    engine.update(1.0);
    EXPECT_EQ((*p)["y"], 4);
    EXPECT_EQ(calls.back(), "next screen");
}

TEST(KillAll, ANestedCompleteAllCompletesEachOnce) {
    TweenEngine engine;
    auto p = Probe::make();
    std::vector<std::string> calls;
    // This tween must already count as ended when its callback runs, or the inner killAll() would
    // complete it again. The inner call completes `b`, and the outer one then has to pass over it.
    engine.to(p, 1.0, {{"x", 1}}, {.onComplete = [&] {
                  calls.push_back("a");
                  engine.killAll(true);
              }});
    engine.to(p, 1.0, {{"y", 1}}, {.onComplete = [&] { calls.push_back("b"); }});
    engine.killAll(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST(KillAll, FromInsideAnUpdate) {
    TweenEngine engine;
    auto p = Probe::make();
    int later = 0;
    engine.delayedCall(0.5, [&] { engine.killAll(true); });
    engine.to(p, 1.0, {{"x", 10}}, {.onComplete = [&] { ++later; }});
    engine.delayedCall(5.0, [&] { ++later; });
    engine.update(0.5);
    // The tween is only halfway and the other call is due at 5 s, yet both complete within this
    // update.
    EXPECT_EQ(later, 2);
    EXPECT_EQ(engine.activeCount(), 0u);
    // Takes the clock to 5.5 s, past both original end times, to show that neither runs again.
    engine.update(5.0);
    EXPECT_EQ(later, 2);
}

} // namespace
