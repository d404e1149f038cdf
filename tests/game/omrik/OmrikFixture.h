#pragma once
// Frames by hand for the framework's tests: the clock moves by the given milliseconds, then the
// per-frame event goes out (which reaches the animators and the timer off the display too).
// Starts the clock at 0 and leaves no tween or timer running behind it.
#include "omrik/wit/animations/Animator.h"
#include "omrik/wit/utils/Timekeeper.h"

#include "runtime/core/Clock.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

namespace omriktest {

using omrik::wit::animations::Animator;
using omrik::wit::utils::Timekeeper;

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::reset();
        Animator::summon();
        Timekeeper::summon();
    }
    void TearDown() override {
        EXPECT_EQ(Animator::main()->getAnimationsNumber(), 0) << "a tween was left running";
        EXPECT_EQ(Timekeeper::count(), 0) << "a timer was left running";
    }

    static void frame(double ms = 40) {
        rt::Clock::advance(ms);
        rt::EventDispatcher::broadcastEnterFrame();
    }
    static void frames(int n, double ms = 40) {
        for (int i = 0; i < n; ++i) frame(ms);
    }

    // 30 frames a second, as the game's stage runs.
    rt::StagePtr stage = rt::make<rt::Stage>();
    testsupport::LogCatcher log;
};

} // namespace omriktest
