// Callbacks bound to their owner's lifetime: an owner that died gets no callback, whatever the
// kind of entry and whenever it dies; one call stops everything of one owner.
#include "Probe.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using rt::TweenEngine;

// What a leaving screen typically left behind, each calling back into its owner.
struct Pending {
    // Labels the trace and also picks the expected outcome in the loop, so renaming "timeline
    // child" here means changing that comparison too.
    const char* name;
    std::function<void(TweenEngine&, const std::shared_ptr<Probe>&, const std::shared_ptr<int>&,
                       std::vector<std::string>&)>
        make;
};

TEST(Owner, NothingOfAnOwnerThatDiedEverRuns) {
    const Pending cases[] = {
        {"delayed call",
         [](TweenEngine& e, const auto&, const auto& owner, auto& log) {
             e.delayedCall(
                 1.0, [&log] { log.push_back("call"); }, owner);
         }},
        {"tween",
         [](TweenEngine& e, const auto& target, const auto& owner, auto& log) {
             // Starts inside the call, so onUpdate already runs while the owner lives; that is why
             // the log is cleared after the first step.
             e.to(target, 1.0, {{"x", 10}},
                  {.onUpdate = [&log] { log.push_back("update"); },
                   .onComplete = [&log] { log.push_back("complete"); },
                   .owner = owner});
         }},
        {"waiting tween",
         [](TweenEngine& e, const auto& target, const auto& owner, auto& log) {
             // Still waiting out its 0.5 s when the owner dies at 0.1 s, so not even onStart may
             // run.
             e.to(target, 1.0, {{"x", 10}},
                  {.delay = 0.5, .onStart = [&log] { log.push_back("start"); }, .owner = owner});
         }},
        {"timeline",
         [](TweenEngine& e, const auto& target, const auto& owner, auto& log) {
             // Only the timeline has the owner; its child and its call carry none and have to stop
             // with it.
             e.timeline({.onComplete = [&log] { log.push_back("timeline"); }, .owner = owner})
                 .to(target, 0.5, {{"x", 10}})
                 .call([&log] { log.push_back("timeline call"); });
         }},
        {"timeline child",
         [](TweenEngine& e, const auto& target, const auto& owner, auto& log) {
             // Here the timeline has no owner and only the first child does, so that child is
             // dropped while the y child and the timeline's own completion go on.
             e.timeline({.onComplete = [&log] { log.push_back("timeline"); }})
                 .to(target, 0.5, {{"x", 10}},
                     {.onComplete = [&log] { log.push_back("child"); }, .owner = owner})
                 .to(target, 0.5, {{"y", 10}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TweenEngine engine;
        auto target = Probe::make();
        auto owner = std::make_shared<int>(0);
        std::vector<std::string> log;
        c.make(engine, target, owner, log);
        engine.update(0.1);
        log.clear();
        // This is the only strong reference in the test, so the owner ends here unless an entry
        // has kept one of its own.
        owner.reset(); // the screen left and died
        // Read after the death: a later write to x by a leftover entry would make the exact
        // comparison at the end fail.
        const double x = (*target)["x"];
        // 3 s outlast the longest row, the waiting tween with 0.5 s of delay and 1 s of run.
        for (int i = 0; i < 30; ++i) engine.update(0.1);
        // The unowned timeline still runs its own parts; the owned child stops where it stood.
        if (std::string(c.name) == "timeline child")
            EXPECT_EQ(log, (std::vector<std::string>{"timeline"}));
        else
            EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ((*target)["x"], x);
    }
}

TEST(Owner, AnOwnerDyingInsideOneCallbackGetsNoOtherFromTheSameEntry) {
    TweenEngine engine;
    auto target = Probe::make();
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    // A zero-length tween runs its start and completion inside the call that makes it.
    engine.set(target, {{"x", 5}},
               {.onStart =
                    [&] {
                        log.push_back("start");
                        // Captured by reference, so this drops the test's only pointer between the
                        // two callbacks: the owner has to be looked at again before completion,
                        // not once per entry.
                        owner.reset();
                    },
                .onComplete = [&] { log.push_back("complete"); },
                .owner = owner});
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

TEST(Owner, AnOwnerAlreadyDeadWhenGivenGetsNothing) {
    TweenEngine engine;
    // The temporary shared_ptr ends with this statement, which leaves a weak_ptr that has expired
    // before an entry sees it.
    std::weak_ptr<const void> dead = std::make_shared<int>(0);
    int ran = 0;
    engine.delayedCall(
        0.0, [&] { ++ran; }, dead);
    engine.set(Probe::make(), {{"x", 5}}, {.onComplete = [&] { ++ran; }, .owner = dead});
    engine.update(0.1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(engine.activeCount(), 0u);
}

TEST(Owner, KillAllOfStopsOneOwnersTweensTimelinesAndCallsAndNobodyElses) {
    TweenEngine engine;
    auto screen = std::make_shared<int>(0), other = std::make_shared<int>(0);
    auto p = Probe::make(), q = Probe::make();
    std::vector<std::string> log;
    // The returned callback keeps its own copy of the text, since the parameter is gone once note
    // returns.
    auto note = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
    engine.to(p, 1.0, {{"x", 10}}, {.onComplete = note("screen tween"), .owner = screen});
    engine.delayedCall(0.5, note("screen call"), screen);
    engine.timeline({.owner = screen}).to(p, 0.5, {{"y", 3}}).call(note("screen timeline"));
    engine.timeline().to(q, 0.5, {{"y", 3}}, {.owner = screen}).call(note("shared timeline"));
    engine.to(q, 1.0, {{"x", 10}}, {.onComplete = note("other tween"), .owner = other});
    engine.delayedCall(0.5, note("loose call"));

    engine.killAllOf(screen);
    engine.update(2.0);
    // Within one update entries run in the order they were made, not by due time: the loose call,
    // due at 0.5 s, comes after the tween that ends at 1 s.
    EXPECT_EQ(log, (std::vector<std::string>{"shared timeline", "other tween", "loose call"}));
    EXPECT_EQ((*p)["x"], 0);
    EXPECT_EQ((*q)["y"], 0) << "the screen's child of the shared timeline dropped out";
}

TEST(Owner, CompletingEverythingSkipsWhatAnOwnerThatDiedLeftBehind) {
    TweenEngine engine;
    auto gone = std::make_shared<int>(0);
    std::vector<std::string> log;
    engine.delayedCall(
        5.0, [&] { log.push_back("gone"); }, gone);
    engine.delayedCall(5.0, [&] { log.push_back("loose"); });
    gone.reset();
    // No update is made, so the loose call runs 5 s early, from inside killAll; the owner's death
    // has to count on this path as well.
    engine.killAll(true);
    EXPECT_EQ(log, (std::vector<std::string>{"loose"}));
}

} // namespace
