// A steady frame's update allocates nothing: input, timers and tweens, the playheads, the
// per-frame event and every dispatch it makes work in room kept from earlier frames. This
// program counts every operator new of the process (its own, so no other test program pays for
// the count).
#include "game/produce/ProduceFixture.h"
#include "runtime/app/Engine.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/net/Net.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
std::size_t newCalls = 0;
}

// Every form of operator new goes through here, so every delete can free what it gets.
void* operator new(std::size_t size) {
    ++newCalls;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++newCalls;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
    ++newCalls;
    std::size_t a = std::max(sizeof(void*), std::size_t(align));
    if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
// GCC takes free() after an inlined operator new for a mismatch; here they are the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using producetest::LevelTest;

// operator new calls in each of `n` frames, leaving out those a network transfer was under way in
// (the reachability monitor's probes make their requests then).
std::vector<std::size_t> allocationsPerFrame(rt::Engine& engine, int n) {
    std::vector<std::size_t> out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        bool quiet = rt::Net::pendingCount() == 0;
        std::size_t before = newCalls;
        engine.frame(engine.frameMs());
        std::size_t made = newCalls - before;
        if (quiet && rt::Net::pendingCount() == 0) out.push_back(made);
    }
    return out;
}

std::size_t total(const std::vector<std::size_t>& v) {
    std::size_t n = 0;
    for (std::size_t a : v) n += a;
    return n;
}

// A tree that works every frame: per-frame listeners that move their objects and send a bubbling
// event from deep in the tree up to the stage, a tween in flight and a nested dispatch.
TEST(SteadyFrame, AWorkingTreeAllocatesNothingOnceWarm) {
    rt::Engine engine;
    auto& stage = engine.stage();
    std::vector<rt::DisplayObjectPtr> keep;
    int heard = 0;
    auto onStage = stage.addEventListener("itemMoved", [&](rt::Event&) { ++heard; });
    std::vector<rt::Connection> listeners;
    for (int g = 0; g < 10; ++g) {
        rt::ContainerPtr parent = nullptr;
        for (int level = 0; level < 5; ++level) {
            auto c = rt::make<rt::Container>();
            c->graphics().beginFill(0x336699);
            c->graphics().drawRoundRect(-30, -20, 60, 40, 8);
            auto label = rt::make<rt::TextField>();
            label->setText("item" + std::to_string(g * 5 + level));
            c->addChild(label);
            if (parent)
                parent->addChild(c);
            else
                stage.addChild(c);
            parent = c;
            rt::Container* self = c.get();
            listeners.push_back(c->addEventListener(rt::EventType::EnterFrame, [self](rt::Event&) {
                self->setX(self->x() + 1);
                rt::Event moved{"itemMoved", {.bubbles = true}};
                self->dispatchEvent(moved);
            }));
        }
    }
    auto mover = rt::make<rt::Shape>();
    stage.addChild(mover);
    rt::Tween::to(mover, 100, {{"x", 1000.0}});

    std::size_t before = newCalls;
    std::vector<int> probe(std::size_t(stage.numChildren()) + 1);
    ASSERT_GT(newCalls, before) << "the count sees allocations";
    allocationsPerFrame(engine, 10); // warm: the dispatch rooms and lists take their size
    auto counts = allocationsPerFrame(engine, 60);
    ASSERT_EQ(counts.size(), 60u);
    EXPECT_EQ(total(counts), 0u);
    EXPECT_EQ(heard, 70 * 50);
}

// Tweens that end, one a frame: the engine lets them go in room kept from the first one's end.
TEST(SteadyFrame, ATweenEndingAllocatesNothing) {
    rt::Engine engine;
    std::vector<std::shared_ptr<rt::Shape>> movers;
    for (int i = 0; i < 40; ++i) {
        movers.push_back(rt::make<rt::Shape>());
        engine.stage().addChild(movers.back());
        rt::Tween::to(movers.back(), (5 + i) / engine.stage().frameRate(), {{"x", 100.0 + i}});
    }
    allocationsPerFrame(engine, 8); // the first ends
    auto counts = allocationsPerFrame(engine, 40);
    ASSERT_EQ(counts.size(), 40u);
    EXPECT_EQ(total(counts), 0u) << ::testing::PrintToString(counts);
    EXPECT_EQ(rt::TweenEngine::main().activeCount(), 0u);
    for (int i = 0; i < 40; ++i) EXPECT_DOUBLE_EQ(movers[std::size_t(i)]->x(), 100.0 + i) << i;
}

// A game screen at rest, without the online services (whose probes allocate in curl and in their
// handlers, on the wall clock's time): weighing level 1 once the walk-in is over, its hint on.
TEST_F(LevelTest, AWeighingLevelAtRestAllocatesNothing) {
    open(1);
    seconds(6);
    auto counts = allocationsPerFrame(engine, 90);
    ASSERT_EQ(counts.size(), 90u);
    EXPECT_EQ(total(counts), 0u) << ::testing::PrintToString(counts);
}

} // namespace
