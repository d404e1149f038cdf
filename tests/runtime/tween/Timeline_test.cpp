#include "Probe.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::Ease;
using rt::TweenEngine;

constexpr double kEps = 1e-9;

TEST(TweenTimeline, PlaysChildrenInSequenceWithOffsetsAndCalls) {
    TweenEngine engine;
    auto a = Probe::make();
    auto b = Probe::make();
    std::vector<std::string> calls;
    auto tl = engine.timeline({.onComplete = [&] { calls.push_back("done"); }});
    tl.to(a, 1.0, {{"x", 100}}, {.ease = Ease::Linear, .onComplete = [&] { calls.push_back("a1"); }})
        .to(a, 1.0, {{"x", 0}}, {.ease = Ease::Linear})
        .to(b, 1.0, {{"y", 10}}, {.ease = Ease::Linear, .onStart = [&] { calls.push_back("b start"); }}, -0.5)
        .call([&] { calls.push_back("call"); }, 0.5);
    EXPECT_NEAR(tl.passDuration(), 3.0, kEps);

    engine.update(0.5);
    EXPECT_NEAR((*a)["x"], 50, kEps);
    engine.update(1.0); // the second child read its start (100) when it began at 1 s
    EXPECT_NEAR((*a)["x"], 50, kEps);
    EXPECT_NEAR((*b)["y"], 0, kEps);
    engine.update(0.5);
    EXPECT_NEAR((*a)["x"], 0, kEps);
    EXPECT_NEAR((*b)["y"], 5, kEps);
    engine.update(1.0);
    EXPECT_NEAR((*b)["y"], 10, kEps);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b start", "call", "done"}));
    EXPECT_FALSE(tl.isActive());
}

// Passes of four 0.25 s legs of both scales (1.2 -> 1 -> 1.2 -> 1 -> 1.2), a beat after each, then
// 5 s of rest, forever.
TEST(TweenTimeline, EndlessPassesWithAPauseBetween) {
    TweenEngine engine;
    auto p = Probe::make();
    int beats = 0;
    auto tl = engine.timeline({.repeat = -1, .repeatDelay = 5.0});
    tl.fromTo(p, 0.25, {{"scaleX", 1.2}, {"scaleY", 1.2}}, {{"scaleX", 1}, {"scaleY", 1}},
              {.repeat = 3, .yoyo = true, .onComplete = [&] { ++beats; }});
    struct Sample {
        double time, scale;
        int beats;
    };
    const std::vector<Sample> samples = {
        {0.0, 1.2, 0}, {0.25, 1.0, 0}, {0.5, 1.2, 0}, {1.0, 1.2, 1},   {3.0, 1.2, 1},
        {6.0, 1.2, 1}, {6.25, 1.0, 1}, {7.0, 1.2, 2}, {61.0, 1.2, 11},
    };
    double now = 0;
    for (const auto& s : samples) {
        // Frames of 1/8 s, as a real frame loop would step.
        while (now < s.time - kEps) {
            engine.update(0.125);
            now += 0.125;
        }
        if (s.time == 0.0) engine.update(0.0);
        EXPECT_NEAR((*p)["scaleX"], s.scale, 1e-6) << "at " << s.time;
        EXPECT_NEAR((*p)["scaleY"], s.scale, 1e-6) << "at " << s.time;
        EXPECT_EQ(beats, s.beats) << "at " << s.time;
    }
    EXPECT_TRUE(tl.isActive());
    EXPECT_TRUE(engine.isTweening(p));
}

TEST(TweenTimeline, OneLongStepCrossesSeveralPasses) {
    TweenEngine engine;
    auto p = Probe::make();
    int passes = 0;
    bool done = false;
    auto tl = engine.timeline({.repeat = 3, .repeatDelay = 1.0, .onComplete = [&] { done = true; }});
    tl.to(p, 1.0, {{"x", 10}}, {.onComplete = [&] { ++passes; }});
    engine.update(4.5); // two passes of 1 s and two rests, then half of the third
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(done);
    engine.update(3.5); // third pass, rest, fourth pass
    EXPECT_EQ(passes, 4);
    EXPECT_TRUE(done);
    EXPECT_EQ((*p)["x"], 10);
}

TEST(TweenTimeline, APassOfNoLengthRunsOncePerUpdate) {
    TweenEngine engine;
    auto p = Probe::make();
    int calls = 0;
    engine.timeline({.repeat = -1}).call([&] { ++calls; }).to(p, 0.0, {{"x", 1}});
    engine.update(1.0);
    engine.update(1.0);
    engine.update(1.0);
    EXPECT_EQ(calls, 3);
}

TEST(TweenTimeline, KillTweensOfOneObjectKillsItsTimelines) {
    TweenEngine engine;
    auto p = Probe::make();
    auto q = Probe::make();
    int completions = 0;
    auto shared = engine.timeline({.repeat = -1});
    shared.to(q, 1.0, {{"x", 10}}).to(p, 1.0, {{"x", 10}});
    auto onlyQ = engine.timeline({.onComplete = [&] { ++completions; }});
    onlyQ.to(q, 1.0, {{"y", 10}});
    auto someProps = engine.timeline({.onComplete = [&] { ++completions; }});
    someProps.to(p, 1.0, {{"scaleX", 2}, {"scaleY", 2}});
    engine.update(0.5);

    engine.killTweensOf(p, {"scaleX"});
    EXPECT_TRUE(someProps.isActive());
    engine.killTweensOf(p);
    EXPECT_FALSE(shared.isActive()); // q's part of it stops too
    EXPECT_FALSE(someProps.isActive());
    EXPECT_TRUE(onlyQ.isActive());
    const double qx = (*q)["x"];
    engine.update(1.0);
    EXPECT_EQ((*q)["x"], qx);
    EXPECT_EQ((*q)["y"], 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine.isTweening(p));
}

TEST(TweenTimeline, OverwriteAndTargetDeathDropChildrenAndThenTheTimeline) {
    TweenEngine engine;
    auto p = Probe::make();
    auto q = Probe::make();
    bool completed = false;
    auto tl = engine.timeline({.repeat = -1, .onComplete = [&] { completed = true; }});
    tl.to(p, 1.0, {{"scaleX", 2}}, {.repeat = 1, .yoyo = true}).to(q, 1.0, {{"x", 5}}, {}, -2.0);
    engine.update(0.5);
    // A lone tween of a property a started child animates takes it: that child drops out.
    engine.to(p, 1.0, {{"scaleX", 3}});
    engine.update(1.0);
    EXPECT_TRUE(tl.isActive());
    engine.update(1.0);
    EXPECT_EQ((*p)["scaleX"], 3);
    // q's child is all that is left; q going away ends the timeline, silently.
    q.reset();
    engine.update(0.5);
    EXPECT_FALSE(tl.isActive());
    EXPECT_FALSE(completed);
}

TEST(TweenTimeline, ChildrenOfOneTimelineDoNotOverwriteEachOther) {
    TweenEngine engine;
    auto p = Probe::make();
    auto tl = engine.timeline();
    tl.to(p, 1.0, {{"x", 100}}, {.ease = Ease::Linear}).to(p, 1.0, {{"x", 0}}, {.ease = Ease::Linear}, -0.5);
    engine.update(0.5); // the second starts from where the first has got to
    EXPECT_NEAR((*p)["x"], 50, kEps);
    engine.update(0.25); // both run; the later child writes last
    EXPECT_NEAR((*p)["x"], 37.5, kEps);
    engine.update(0.5); // the first has ended, the second goes on
    EXPECT_NEAR((*p)["x"], 12.5, kEps);
    engine.update(0.25);
    EXPECT_NEAR((*p)["x"], 0, kEps);
    EXPECT_FALSE(tl.isActive());
}

} // namespace
