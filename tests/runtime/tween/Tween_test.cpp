/*
 * Checks what tweens write and when their callbacks run, by stepping an engine with chosen numbers
 * of seconds and comparing the Probe's values with ones worked out by hand. The table-driven tests
 * pair a lambda that makes the calls with the numbers expected of it, and build a new engine and
 * target for each row, so rows cannot affect one another. Many callbacks capture the test's locals
 * by reference, which is why those locals have to outlive the updates. The last test works on the
 * application's shared engine instead and empties it when done.
 */
#include "Probe.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenEngine.h"

#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using rt::by;
using rt::Ease;
using rt::TweenEngine;
using rt::TweenOptions;

constexpr double kEps = 1e-9;

struct ValueCase {
    std::string name;
    std::function<void(TweenEngine&, const std::shared_ptr<Probe>&)> start;
    // (seconds to advance, expected x after it)
    std::vector<std::pair<double, double>> steps;
};

TEST(Tween, ToFromAndRelativeValues) {
    const std::vector<ValueCase> cases = {
        {"to, linear",
         [](auto& e, auto& p) {
             e.to(p, 1.0, {{"x", 100}}, {.ease = Ease::Linear});
         },
         {{0.0, 0}, {0.25, 25}, {0.5, 75}, {0.25, 100}, {1.0, 100}}},
        {"to, default quad ease-out",
         [](auto& e, auto& p) {
             // Half-way the quad ease-out gives 1 - (1 - 0.5)^2 = 0.75, hence 75.
             e.to(p, 1.0, {{"x", 100}});
         },
         {{0.5, 75}, {0.5, 100}}},
        {"to, relative",
         [](auto& e, auto& p) {
             p->setNumber("x", 10);
             e.to(p, 1.0, {{"x", by(-30)}}, {.ease = Ease::Linear});
         },
         {{0.5, -5}, {0.5, -20}}},
        {"from: shown at once, ends at the current value",
         [](auto& e, auto& p) {
             p->setNumber("x", 100);
             e.from(p, 1.0, {{"x", 0}}, {.ease = Ease::Linear});
         },
         {{0.0, 0}, {0.5, 50}, {0.5, 100}}},
        {"from, relative",
         [](auto& e, auto& p) {
             p->setNumber("x", 100);
             e.from(p, 1.0, {{"x", by(50)}}, {.ease = Ease::Linear});
         },
         {{0.0, 150}, {1.0, 100}}},
        {"fromTo",
         [](auto& e, auto& p) {
             e.fromTo(p, 2.0, {{"x", 10}}, {{"x", 20}}, {.ease = Ease::Linear});
         },
         {{0.0, 10}, {1.0, 15}, {1.0, 20}}},
        {"delay, then the rest of the step goes into the tween",
         [](auto& e, auto& p) {
             // The second step ends at 1.25 s: 0.5 s of it finish the delay and the remaining 0.25
             // s move x to 25.
             e.to(p, 1.0, {{"x", 100}}, {.delay = 1.0, .ease = Ease::Linear});
         },
         {{0.5, 0}, {0.75, 25}, {0.75, 100}}},
        {"a relative value is read when the delay ends",
         [](auto& e, auto& p) {
             e.to(p, 1.0, {{"x", by(10)}}, {.delay = 1.0, .ease = Ease::Linear});
             // Moves x while the tween is waiting: the end must come out as 50 + 10 = 60, where a
             // value read at the call would give 10.
             e.delayedCall(0.5, [p] { p->setNumber("x", 50); });
         },
         {{0.5, 50}, {0.5, 50}, {1.0, 60}}},
        {"from with a delay shows its start values while waiting",
         [](auto& e, auto& p) {
             p->setNumber("x", 100);
             e.from(p, 1.0, {{"x", 0}}, {.delay = 2.0, .ease = Ease::Linear});
         },
         {{0.0, 0}, {1.5, 0}, {1.0, 50}, {0.5, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        auto p = Probe::make();
        c.start(engine, p);
        double t = 0;
        for (const auto& [dt, x] : c.steps) {
            engine.update(dt);
            t += dt;
            EXPECT_NEAR((*p)["x"], x, 1e-6) << "at " << t << " s";
        }
        // A finished entry leaves the engine, so the steps of a row have to reach the end of its
        // tween or this fails.
        EXPECT_EQ(engine.activeCount(), 0u);
    }
}

TEST(Tween, CallbacksRunOnceInOrderAndAtTheirMoments) {
    TweenEngine engine;
    auto p = Probe::make();
    std::vector<std::string> calls;
    // The update texts hold x at the moment of the call, which shows that the first update reports
    // the start value 0 and the last one the end value 10, before completion.
    auto handle = engine.to(p, 1.0, {{"x", 10}},
                            {.delay = 0.5,
                             .onStart = [&] { calls.push_back("start"); },
                             .onUpdate = [&] { calls.push_back("update " + std::to_string((int)(*p)["x"])); },
                             .onComplete = [&] { calls.push_back("complete"); }});
    engine.update(0.25);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(engine.isTweening(p));
    EXPECT_TRUE(handle.isActive());
    engine.update(0.25); // the delay ends exactly: starts at its start values
    EXPECT_TRUE(engine.isTweening(p));
    engine.update(1.0);
    engine.update(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update 0", "update 10", "complete"}));
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(engine.isTweening(p));
}

TEST(Tween, SixtyFramesOfOneSixtiethEndAOneSecondTween) {
    TweenEngine engine;
    auto p = Probe::make();
    int frames = 0;
    bool completed = false;
    engine.to(p, 1.0, {{"x", 100}}, {.ease = Ease::BackOut, .onComplete = [&] { completed = true; }});
    // The limit of 100 ends the loop if the tween never completes. Sixty additions of 1.0 / 60
    // need not make exactly 1.0 in binary, yet the tween must not need a 61st frame.
    while (!completed && frames < 100) {
        engine.update(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    // Exact, though BackOut passes beyond 100 on its way: the tween has to land on the end value
    // itself.
    EXPECT_EQ((*p)["x"], 100);
}

TEST(Tween, WithoutDelayStartsInsideTheCall) {
    TweenEngine engine;
    auto p = Probe::make();
    int started = 0;
    engine.to(p, 1.0, {{"x", 10}}, {.onStart = [&] { ++started; }});
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(engine.isTweening(p));
}

TEST(Tween, ZeroLengthAppliesAtOnceOrWhenItsDelayEnds) {
    TweenEngine engine;
    auto p = Probe::make();
    std::vector<std::string> calls;
    auto opts = [&](double delay) {
        // repeat has no effect on a zero length: both uses below expect one start and one
        // completion, not four runs.
        return TweenOptions{
            .delay = delay,
            .repeat = 3,
            .onStart = [&] { calls.push_back("start " + std::to_string((int)(*p)["x"])); },
            .onComplete = [&] { calls.push_back("complete " + std::to_string((int)(*p)["x"])); }};
    };
    // onStart still sees the old x of 0 and onComplete the new 7, so the values are written
    // between the two.
    auto handle = engine.to(p, 0.0, {{"x", 7}, {"y", by(2)}}, opts(0));
    EXPECT_EQ((*p)["x"], 7);
    EXPECT_EQ((*p)["y"], 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0", "complete 7"}));
    EXPECT_FALSE(handle.isActive());

    calls.clear();
    engine.set(p, {{"x", 3}}, opts(0.5));
    engine.update(0.4);
    EXPECT_EQ((*p)["x"], 7);
    EXPECT_TRUE(calls.empty());
    engine.update(0.1);
    EXPECT_EQ((*p)["x"], 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 7", "complete 3"}));
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST(Tween, OverwriteTakesPropertiesOverPerTargetAndProperty) {
    struct Result {
        double x, y;
        bool firstActive;
        int firstCompleted;
    };
    struct Case {
        std::string name;
        std::function<void(TweenEngine&, std::shared_ptr<Probe>&, std::shared_ptr<Probe>&)> second;
        Result expected; // after 2 s
    };
    const std::vector<Case> cases = {
        {"partial: the first keeps y and completes",
         [](auto& e, auto& p, auto&) {
             e.to(p, 1.0, {{"x", -50}}, {.ease = Ease::Linear});
         },
         {-50, 100, false, 1}},
        {"full: the first dies without completion",
         [](auto& e, auto& p, auto&) {
             e.to(p, 1.0, {{"x", -50}, {"y", -50}}, {.ease = Ease::Linear});
         },
         {-50, -50, false, 0}},
        {"zero-length set of both stops the first where the set leaves them",
         [](auto& e, auto& p, auto&) {
             // Leaves the first tween without a property, so nothing moves x and y on from 5 and 6
             // and it ends without completing.
             e.set(p, {{"x", 5}, {"y", 6}});
         },
         {5, 6, false, 0}},
        {"another target's x is another key",
         [](auto& e, auto&, auto& other) {
             e.to(other, 1.0, {{"x", -50}});
         },
         {100, 100, false, 1}},
        {"overwrite off leaves the first alone",
         [](auto& e, auto& p, auto&) {
             // Both write x for 0.5 s. This one is done first, at -50, and the longer first tween
             // then carries x on to 100.
             e.to(p, 0.5, {{"x", -50}}, {.overwrite = false});
         },
         {100, 100, false, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        auto p = Probe::make();
        auto other = Probe::make();
        int completed = 0;
        auto first = engine.to(p, 1.5, {{"x", 100}, {"y", 100}},
                               {.ease = Ease::Linear, .onComplete = [&] { ++completed; }});
        engine.update(0.5);
        c.second(engine, p, other);
        for (int i = 0; i < 4; ++i) engine.update(0.5);
        EXPECT_NEAR((*p)["x"], c.expected.x, kEps);
        EXPECT_NEAR((*p)["y"], c.expected.y, kEps);
        // False in all rows, as 2 s are enough for the first tween to end either way; the
        // completion count tells finished from overwritten.
        EXPECT_EQ(first.isActive(), c.expected.firstActive);
        EXPECT_EQ(completed, c.expected.firstCompleted);
    }
}

TEST(Tween, DelayedTweenTakesOverOnlyWhenItStarts) {
    TweenEngine engine;
    auto p = Probe::make();
    int firstCompleted = 0;
    auto first =
        engine.to(p, 2.0, {{"x", 100}}, {.ease = Ease::Linear, .onComplete = [&] { ++firstCompleted; }});
    auto second = engine.to(p, 1.0, {{"x", 0}}, {.delay = 1.0, .ease = Ease::Linear});
    engine.update(0.5);
    EXPECT_NEAR((*p)["x"], 25, kEps); // the waiting tween does not stop the running one
    engine.update(0.5);
    EXPECT_FALSE(first.isActive());
    engine.update(0.5);
    EXPECT_NEAR((*p)["x"], 25, kEps); // from 50 at its start, half-way to 0
    engine.update(1.0);
    EXPECT_NEAR((*p)["x"], 0, kEps);
    EXPECT_EQ(firstCompleted, 0);
}

// Samples hold points in time since the start, not step lengths as in ValueCase; the test turns
// them into steps by subtraction.
struct YoyoCase {
    std::string name;
    TweenOptions options;
    std::vector<std::pair<double, double>> samples; // (time, x)
    double completesAt;                             // < 0: never
};

TEST(Tween, YoyoRepeatAndRepeatDelay) {
    // With repeat = n there are n + 1 legs of 1 s, and with yoyo every second one runs back: at
    // 2.75 s the third leg is at 75 going up, at 3.25 s the fourth is at 75 coming down. A rest of
    // 0.5 s puts the backward leg at 1.5 to 2.5 s, so 2.0 gives 50. For QuadIn, 1.5 s is half-way
    // back and 0.5^2 = 0.25 gives 25 again. The endless row at 100.5 s has 100 full legs behind
    // it, an even number, so it is going up and at 50.
    const std::vector<YoyoCase> cases = {
        {"yoyo, 3 repeats: four legs ending where it began",
         {.ease = Ease::Linear, .repeat = 3, .yoyo = true},
         {{0.5, 50}, {1.0, 100}, {1.5, 50}, {2.0, 0}, {2.75, 75}, {3.25, 75}, {4.0, 0}},
         4.0},
        {"yoyo, 2 repeats ends at the far end",
         {.ease = Ease::Linear, .repeat = 2, .yoyo = true},
         {{1.5, 50}, {3.0, 100}},
         3.0},
        {"repeat without yoyo restarts each leg",
         {.ease = Ease::Linear, .repeat = 1},
         {{0.5, 50}, {1.25, 25}, {2.0, 100}},
         2.0},
        {"repeatDelay rests at the end of each leg",
         {.ease = Ease::Linear, .repeat = 1, .yoyo = true, .repeatDelay = 0.5},
         {{1.0, 100}, {1.4, 100}, {2.0, 50}, {2.5, 0}},
         2.5},
        {"a backward leg plays the ease backwards",
         {.ease = Ease::QuadIn, .repeat = 1, .yoyo = true},
         {{0.5, 25}, {1.5, 25}, {2.0, 0}},
         2.0},
        {"repeat -1 never completes",
         {.ease = Ease::Linear, .repeat = -1, .yoyo = true},
         {{100.5, 50}, {101.0, 100}, {102.0, 0}},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        auto p = Probe::make();
        // Also the value the endless row expects, so the final comparison holds when onComplete
        // never runs.
        double completedAt = -1;
        double now = 0;
        auto options = c.options;
        options.onComplete = [&] { completedAt = now; };
        engine.to(p, 1.0, {{"x", 100}}, options);
        for (const auto& [time, x] : c.samples) {
            const double dt = time - now;
            // now moves before the update so that onComplete records the time the step ends at; a
            // row that completes therefore needs a step ending at its completion time.
            now = time;
            engine.update(dt);
            EXPECT_NEAR((*p)["x"], x, 1e-6) << "at " << time << " s";
        }
        while (now < 200 && completedAt < 0) {
            now += 0.25;
            engine.update(0.25);
        }
        EXPECT_NEAR(completedAt, c.completesAt, kEps);
    }
}

TEST(Tween, ATargetThatDiesIsDroppedSilently) {
    TweenEngine engine;
    auto running = Probe::make();
    auto waiting = Probe::make();
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    engine.to(running, 1.0, {{"x", 10}}, {.onComplete = count});
    engine.to(waiting, 1.0, {{"x", 10}}, {.delay = 1.0, .onStart = count, .onComplete = count});
    engine.update(0.5);
    running.reset();
    waiting.reset();
    engine.update(1.0);
    engine.update(1.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST(Tween, AnUnknownPropertyIsLoggedAndTheRestStillRuns) {
    TweenEngine engine;
    auto p = Probe::make();
    bool completed = false;
    std::vector<std::string> lines;
    {
        testsupport::LogCatcher log;
        engine.to(p, 1.0, {{"x", 10}, {"wobble", 3}}, {.onComplete = [&] { completed = true; }});
        engine.update(1.0);
        lines = log.lines;
    }
    EXPECT_EQ((*p)["x"], 10);
    EXPECT_TRUE(completed);
    // One line for the whole run: the missing property is reported once, not at each update.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[RUNTIME]: tween: the object has no number property \"wobble\"");
}

TEST(Tween, KillTweensOfOneObjectAllOrSomeProperties) {
    TweenEngine engine;
    auto p = Probe::make();
    auto other = Probe::make();
    int completed = 0;
    auto done = [&] { ++completed; };
    auto xy = engine.to(p, 1.0, {{"x", 10}, {"y", 10}}, {.onComplete = done});
    auto waiting = engine.to(p, 1.0, {{"scaleX", 2}}, {.delay = 5.0, .onComplete = done});
    auto others = engine.to(other, 1.0, {{"x", 10}}, {.onComplete = done});

    // Each tween loses just the named properties and ends when it has none left, even while it is
    // still waiting, as scaleX shows.
    engine.killTweensOf(p, {"x", "scaleX"});
    EXPECT_TRUE(xy.isActive()); // still has y
    EXPECT_FALSE(waiting.isActive());
    engine.update(1.0);
    EXPECT_EQ((*p)["x"], 0);
    EXPECT_EQ((*p)["y"], 10);
    EXPECT_EQ(completed, 2);

    engine.to(p, 1.0, {{"x", 10}}, {.onComplete = done});
    engine.to(p, 1.0, {{"y", 0}}, {.delay = 0.5, .onComplete = done});
    // Without a list everything of the target goes, the waiting tween included; a plain pointer
    // serves as well as the shared_ptr.
    engine.killTweensOf(p.get());
    engine.update(2.0);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ((*p)["x"], 0);
    EXPECT_EQ(engine.activeCount(), 0u);
}

// A callback of tween A acts on A, its sibling B (same target, other property) or its target.
TEST(Tween, CallbacksMayChangeTheListTheyRunFrom) {
    // Holds what an action may touch, because the rows are written before a world exists and get
    // theirs as an argument.
    struct World {
        TweenEngine engine;
        std::shared_ptr<Probe> p = Probe::make();
        rt::TweenHandle a, b, c;
        int aCompleted = 0, bCompleted = 0, cCompleted = 0;
    };
    struct Case {
        std::string name;
        bool inUpdate; // else in onComplete
        std::function<void(World&)> action;
        int aCompleted, bCompleted, cCompleted;
        double x, y; // after everything has run
    };
    // The inUpdate rows act at 0.5 s, when x is 5. A was made first and is updated first, so B has
    // not yet moved y in that step: it stays 0 where B is killed and reaches 20 where B lives on.
    // Completing all writes the end values 10 and 20. In the last row B loses y, its only
    // property, and ends without completing.
    const std::vector<Case> cases = {
        {"A kills itself", true, [](World& w) { w.a.kill(); }, 0, 1, 0, 5, 20},
        {"A kills its sibling", true, [](World& w) { w.b.kill(); }, 1, 0, 0, 10, 0},
        {"A's target dies", true, [](World& w) { w.p.reset(); }, 0, 0, 0, 0, 0},
        {"A kills every tween of its target", true, [](World& w) { w.engine.killTweensOf(w.p); }, 0, 0, 0, 5,
         0},
        {"A kills all", true, [](World& w) { w.engine.killAll(); }, 0, 0, 0, 5, 0},
        {"A completes all", true, [](World& w) { w.engine.killAll(true); }, 1, 1, 0, 10, 20},
        {"A's completion starts a new tween of x", false,
         [](World& w) {
             w.c = w.engine.to(w.p, 1.0, {{"x", 0}},
                               {.ease = Ease::Linear, .onComplete = [&w] { ++w.cCompleted; }});
         },
         1, 1, 1, 0, 20},
        {"A's completion re-targets B's property", false,
         [](World& w) {
             w.c = w.engine.to(w.p, 0.5, {{"y", -1}}, {.onComplete = [&w] { ++w.cCompleted; }});
         },
         1, 0, 1, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto acted = std::make_shared<bool>(false);
        // Runs the action once: x can be at or above 5 in later updates too. The flag is set
        // before the action, so a callback that the action sets off cannot start it again.
        auto act = [&w, &c, acted] {
            if (*acted) return;
            *acted = true;
            c.action(w);
        };
        // A plain pointer, since a captured shared_ptr would keep the target alive in the row
        // where it has to die, and w.p is null after that.
        auto* probe = w.p.get();
        w.a = w.engine.to(w.p, 1.0, {{"x", 10}},
                          {.ease = Ease::Linear,
                           .onUpdate =
                               [&, probe] {
                                   if (c.inUpdate && (*probe)["x"] >= 5) act();
                               },
                           .onComplete =
                               [&] {
                                   ++w.aCompleted;
                                   if (!c.inUpdate) act();
                               }});
        w.b =
            w.engine.to(w.p, 2.0, {{"y", 20}}, {.ease = Ease::Linear, .onComplete = [&] { ++w.bCompleted; }});
        Probe* alive = w.p.get();
        // Tells whether alive still points to an object; the row whose target dies skips the value
        // checks, so its x and y are never compared.
        std::weak_ptr<Probe> watch = w.p;
        // 4 s cover the longest row: B takes 2 s, and a tween started by A's completion at 1 s
        // ends by 2 s.
        for (int i = 0; i < 8; ++i) w.engine.update(0.5);
        EXPECT_EQ(w.aCompleted, c.aCompleted);
        EXPECT_EQ(w.bCompleted, c.bCompleted);
        EXPECT_EQ(w.cCompleted, c.cCompleted);
        if (auto still = watch.lock()) {
            EXPECT_NEAR((*alive)["x"], c.x, kEps);
            EXPECT_NEAR((*alive)["y"], c.y, kEps);
        }
        EXPECT_EQ(w.engine.activeCount(), 0u);
    }
}

TEST(Tween, StaticCallsUseTheApplicationEngine) {
    auto p = Probe::make();
    bool completed = false;
    rt::Tween::to(p, 0.5, {{"x", 4}}, {.onComplete = [&] { completed = true; }});
    EXPECT_TRUE(rt::Tween::isTweening(p));
    TweenEngine::main().update(0.5);
    EXPECT_TRUE(completed);
    EXPECT_EQ((*p)["x"], 4);
    // The engine outlives the test, so nothing may be left in it for others.
    rt::Tween::killAll();
}

} // namespace
