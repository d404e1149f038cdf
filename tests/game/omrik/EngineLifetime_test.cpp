// The framework's and the kit's engines belong to the runtime they were summoned in: a runtime
// that ends with a tween or a timer listed takes them along, and the next runtime's engines tick.
#include "more_games/Z_Animator.h"
#include "omrik/wit/animations/Animator.h"
#include "omrik/wit/utils/Timekeeper.h"

#include "runtime/core/Clock.h"
#include "runtime/display/Shape.h"
#include "runtime/events/EventDispatcher.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace omriktest {
namespace {

using more_games::Z_Animator;
using omrik::wit::animations::AnimationPtr;
using omrik::wit::animations::Animator;
using omrik::wit::utils::Timekeeper;

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        rt::Clock::advance(40);
        rt::EventDispatcher::broadcastEnterFrame();
    }
}

// A 1 s tween on each animator and a 1 s timer, all under the current runtime.
struct Work {
    std::shared_ptr<rt::Shape> framework = rt::make<rt::Shape>();
    std::shared_ptr<rt::Shape> kit = rt::make<rt::Shape>();
    AnimationPtr frameworkTween, kitTween;
    bool timerDone = false;

    Work() {
        frameworkTween = Animator::summon().add(framework, 1000, {{"x", 100}});
        kitTween = Z_Animator::summon().add(kit, 1000, {{"x", 100}});
        Timekeeper::summon();
        Timekeeper::add(1000, 1, {.onComplete = [this](const omrik::wit::Params&) { timerDone = true; }});
    }
};

TEST(EngineLifetime, ARuntimeEndedMidTweenLeavesTheNextOnesEnginesTicking) {
    AnimationPtr kept;
    {
        rt::Runtime first(testsupport::testRuntimeOptions());
        Work work;
        frames(5);
        ASSERT_GT(work.framework->x(), 0);
        ASSERT_LT(work.framework->x(), 100) << "still running when the runtime ends";
        ASSERT_TRUE(Animator::main()->isListening());
        ASSERT_TRUE(Timekeeper::isAlive());
        kept = work.kitTween;
    }
    // A tween kept past its runtime is inert: its animator went with that runtime.
    EXPECT_EQ(kept->animator(), nullptr);
    kept->kill(true, true);
    kept->pause();

    rt::Runtime next(testsupport::testRuntimeOptions());
    EXPECT_EQ(Animator::main(), nullptr) << "nothing carried over from the first runtime";
    EXPECT_EQ(Z_Animator::main(), nullptr);
    EXPECT_EQ(Timekeeper::main(), nullptr);
    Work work;
    frames(2);
    EXPECT_GT(work.framework->x(), 0) << "the framework's animator ticks";
    EXPECT_GT(work.kit->x(), 0) << "the kit's animator ticks";
    frames(30);
    EXPECT_EQ(work.framework->x(), 100);
    EXPECT_EQ(work.kit->x(), 100);
    EXPECT_TRUE(work.timerDone) << "the frame timer ticks";
    EXPECT_EQ(Animator::main()->getAnimationsNumber(), 0);
    EXPECT_EQ(Z_Animator::main()->getAnimationsNumber(), 0);
    EXPECT_EQ(Timekeeper::count(), 0);
}

} // namespace
} // namespace omriktest
