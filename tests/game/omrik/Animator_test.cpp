// The framework's tween engine: its quantised easings, the timing of delays and steps, ends and
// links, enlisting a running tween again, pause, resume and kill, and an animator that hears frames
// only while it has work.
#include "OmrikFixture.h"

#include "more_games/Z_Animator.h"
#include "omrik/wit/animations/Easing.h"

#include "runtime/display/Shape.h"

#include <any>
#include <string>
#include <vector>

namespace omriktest {
namespace {

using omrik::wit::Params;
using omrik::wit::animations::AnimationObject;
using omrik::wit::animations::AnimationPtr;
using omrik::wit::animations::EaseFunction;
using omrik::wit::animations::Easing;

// t is the fraction of the duration that has passed. The expected value need not lie between start
// and end: the elastic easings overshoot, so elasticOut reaches 123.6 on its way to 100.
struct EaseCase {
    const char* name;
    EaseFunction ease;
    double t;
    double start, end;
    double expected;
};

TEST(Easing, KeyPointsMoveInWholeThousandthsOfTheDistance) {
    // The eased fraction is cut, not rounded, to whole thousandths before it is applied to the
    // distance. easeInOut at 0.25 gives 4 * 0.25^3 = 0.0625, so 62.5 thousandths become 62 and the
    // value 6.2; at 0.75 it gives 0.9375, so 937 thousandths and 93.7.
    const std::vector<EaseCase> cases = {
        {"normal at the start", Easing::normal, 0, 0, 100, 0},
        {"normal halfway", Easing::normal, 0.5, 0, 100, 50},
        {"normal at the end", Easing::normal, 1, 0, 100, 100},
        {"normal, one and a half thousandths: one", Easing::normal, 0.0015, 0, 1, 0.001},
        {"normal, under one thousandth: none", Easing::normal, 0.0009, 0, 1, 0},
        {"normal downwards cuts towards the start", Easing::normal, 0.0015, 100, 0, 99.9},
        {"easeIn halfway", Easing::easeIn, 0.5, 0, 100, 12.5},
        {"easeIn at the end", Easing::easeIn, 1, 0, 100, 100},
        {"easeOut halfway", Easing::easeOut, 0.5, 0, 100, 87.5},
        {"easeOut at the end", Easing::easeOut, 1, 0, 100, 100},
        {"easeInOut in the first half", Easing::easeInOut, 0.25, 0, 100, 6.2},
        {"easeInOut halfway", Easing::easeInOut, 0.5, 0, 100, 50},
        {"easeInOut in the second half", Easing::easeInOut, 0.75, 0, 100, 93.7},
        {"elasticOut at its peak", Easing::elasticOut, 0.894, 0, 100, 123.6},
        {"elasticOut back at the end", Easing::elasticOut, 1, 0, 100, 100},
        {"strongElasticOut at its peak", Easing::strongElasticOut, 0.855, 0, 100, 170.1},
        {"strongElasticOut back at the end", Easing::strongElasticOut, 1, 0, 100, 100},
    };
    for (const auto& c : cases) {
        // The easing is handed a thousandth of the distance with its sign. From 100 down to 0 that
        // is -0.1, so at 0.0015 the one whole thousandth gives 99.9.
        double step = 0.001 * (c.end - c.start);
        EXPECT_NEAR(c.ease(c.start, c.t * 1000, 1000, step, 1000), c.expected, 1e-9) << c.name;
    }
}

class AnimatorTest : public FrameTest {
  protected:
    // The shape is on no stage. Only the half-second test adds its clip to one; the other tests
    // tween objects outside the display list.
    std::shared_ptr<rt::Shape> shape(double x = 0) {
        auto s = rt::make<rt::Shape>();
        s->setX(x);
        return s;
    }
    // Dereferenced without a null check, so the main animator must exist before a test body runs.
    Animator& animator() { return *Animator::main(); }
    // Keeps the shape of the "adds a tween" case alive after its callback returns. A tween does
    // not hold on to its object, so with a local variable the added tween would lose its target at
    // once and not be counted.
    std::shared_ptr<rt::Shape> added;
};

TEST_F(AnimatorTest, AHalfSecondTweenOnTheStageStepsAtLeastOneFrameAndEndsExactly) {
    auto clip = shape();
    stage->addChild(clip);
    int ended = 0;
    auto tween = animator().add(clip, 500, {{"x", 100}}, {.endFunction = [&](const Params&) { ++ended; }});
    // 1000 / 30 cut to a whole number of milliseconds.
    EXPECT_EQ(tween->mininumDt, 33) << "one frame at 30 frames a second";
    frame(10); // the clock has hardly moved, the step still covers a frame's time
    // 10 ms of 500 would give 2. The step is raised to the 33 ms minimum instead: 33 / 500 =
    // 0.066, which is 66 thousandths of 100.
    EXPECT_NEAR(clip->x(), 6.6, 1e-9);
    std::vector<double> xs;
    // The limit of 30 frames keeps a tween that fails to end from hanging the test. The end is
    // expected on the fifteenth pass, at 10 + 15 * 33.3 = 510 ms.
    while (ended == 0 && xs.size() < 30) {
        frame(1000.0 / 30);
        xs.push_back(clip->x());
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(xs.back(), 100);
    EXPECT_LT(xs[xs.size() - 2], 100) << "the end comes on the first frame past 500 ms";
    EXPECT_GT(rt::Clock::nowMs(), 500);
    // One frame earlier the clock had not passed 500 ms, so together with the check above this
    // pins the end to a single frame. The 1e-6 absorbs the rounding of adding up thirds.
    EXPECT_LT(rt::Clock::nowMs() - 1000.0 / 30, 500 + 1e-6);
    EXPECT_FALSE(animator().isListening());
}

TEST_F(AnimatorTest, ADelayCountsDownFrameByFrameAndItsOvershootMovesTheStartBack) {
    auto clip = shape();
    auto tween = animator().add(clip, 1000, {{"x", 100}}, {.delay = 100});
    std::vector<double> delays;
    for (int i = 0; i < 3; ++i) {
        // Each frame takes its 40 ms off the delay, and the frame that brings it to zero or below
        // does not start the tween yet. That is why the third pass still sees it unstarted at -20.
        frame(40);
        delays.push_back(tween->delay());
        EXPECT_FALSE(tween->hasStarted());
    }
    EXPECT_EQ(delays, (std::vector<double>{60, 20, -20}));
    frame(40); // 160 ms
    EXPECT_TRUE(tween->hasStarted());
    // The start is the clock plus the negative remainder, 160 - 20 = 140, so the 20 ms by which
    // the delay was overshot count towards the tween.
    EXPECT_EQ(tween->timeStarted(), 140);
    EXPECT_EQ(clip->x(), 0) << "no step on the frame that starts it";
    frame(40); // 200 ms, 60 ms into the tween
    // 200 - 140 = 60 ms of 1000, hence 6. Counted from the frame that started it, it would be 4.
    EXPECT_NEAR(clip->x(), 6, 1e-9);
    tween->kill();
}

TEST_F(AnimatorTest, ALinkStartsBeforeTheEndFunctionAndFromWhereTheFirstLeftOff) {
    auto clip = shape();
    // create makes the tween without running it; it waits for the first one to end and start it as
    // a link.
    auto back = animator().create(clip, 200, {{"x", 0}});
    bool linkRunning = false;
    animator().add(clip, 200, {{"x", 100}},
                   {.endFunction =
                        [&](const Params& p) {
                            // Read inside the end function, because the order is the point: by
                            // then the link must already be running.
                            linkRunning = back->active();
                            EXPECT_EQ(std::any_cast<int>(p.at(0)), 7);
                        },
                    .endParameters = {7},
                    .link = {back}});
    frames(6);
    EXPECT_TRUE(linkRunning);
    // The starting values are taken when the link starts, not when it is created. At creation x
    // was 0, and a tween from 0 to 0 would not have brought the clip back.
    EXPECT_EQ(back->initialProperties().at("x"), 100);
    frames(6);
    EXPECT_EQ(clip->x(), 0);
    EXPECT_EQ(animator().getAnimationsNumber(), 0);
}

TEST_F(AnimatorTest, EnlistingARunningTweenAgainStepsOnTheOldPathThenRunsToTheNewTarget) {
    auto clip = shape();
    auto tween = animator().add(clip, 1000, {{"x", 100}});
    frames(5);
    EXPECT_NEAR(clip->x(), 20, 1e-9);
    rt::Clock::advance(40); // a drag moves between frames
    // Changing the target does not redirect a running tween by itself. Its path was fixed when it
    // started, and enlisting it again works out a new one.
    tween->targetProperties["x"] = 200;
    animator().enlist(tween);
    // 240 ms along the old path from 0 to 100. Had the new target been used for this step, the
    // clip would stand at 48.
    EXPECT_NEAR(clip->x(), 24, 1e-9) << "one step along the old path";
    EXPECT_EQ(animator().getAnimationsNumber(), 1) << "listed once";
    frame(40);
    // The new run starts at 24 with the full second ahead of it. A thousandth of the remaining
    // distance is (200 - 24) / 1000 = 0.176, and 40 ms are 40 of them: 24 + 7.04 = 31.04.
    EXPECT_NEAR(clip->x(), 24 + 40 * 0.176, 1e-9) << "from there towards 200";
    tween->kill();
}

TEST_F(AnimatorTest, EnlistingATweenPastItsTimeEndsItThenStartsItAgain) {
    auto clip = shape();
    int ended = 0;
    auto tween = animator().add(clip, 100, {{"x", 100}}, {.endFunction = [&](const Params&) { ++ended; }});
    frame(40);
    // The clock moves to 240 ms without a frame, so the tween is past its 100 ms but nothing has
    // ended it yet. Enlisting has to do that.
    rt::Clock::advance(200);
    tween->targetProperties["x"] = 50;
    animator().enlist(tween);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clip->x(), 50) << "the end jumps to the targets as they stand";
    EXPECT_TRUE(tween->active());
    // 120 ms cover the second run. It goes from 50 to 50, yet it still takes its time and calls
    // the end function again.
    frames(3);
    EXPECT_EQ(ended, 2);
}

TEST_F(AnimatorTest, APausedTweenContinuesWhereItStoppedAndAKilledOneStaysPut) {
    auto clip = shape();
    auto tween = animator().add(clip, 1000, {{"x", 100}});
    frames(5);
    EXPECT_NEAR(clip->x(), 20, 1e-9);
    tween->pause();
    // A paused tween leaves the list, and with the list empty the animator stops listening to
    // frames.
    EXPECT_EQ(animator().getAnimationsNumber(), 0);
    EXPECT_FALSE(animator().isListening());
    frames(50); // two seconds
    EXPECT_NEAR(clip->x(), 20, 1e-9);
    tween->resume();
    frame(40);
    // The two seconds of pause are left out of the elapsed time: 200 ms before it and 40 ms after
    // it make 240.
    EXPECT_NEAR(clip->x(), 24, 1e-9) << "as if the pause had not been";

    // Paused, then enlisted again: it starts afresh from where it stands, and the old pause is
    // forgotten, so a resume after changes nothing.
    tween->pause();
    frames(5);
    animator().enlist(tween);
    // Read after enlisting, so the expected value below holds from wherever enlisting leaves the
    // clip.
    const double from = clip->x();
    frames(5);
    // This resume comes 200 ms into the new run. If it still applied the old pause, the start
    // would shift and the clip would fall behind the 24 percent expected below; from 24 that is 24
    // + 0.24 * 76 = 42.24.
    tween->resume();
    EXPECT_EQ(animator().getAnimationsNumber(), 1);
    frame(40);
    EXPECT_NEAR(clip->x(), from + 0.24 * (100 - from), 1e-9) << "240 ms into a second from " << from;

    const double stopped = clip->x();
    tween->pause();
    tween->kill();
    // A kill drops the pause too, so a later resume must not bring the tween back.
    tween->resume();
    frames(5);
    EXPECT_NEAR(clip->x(), stopped, 1e-9);
    EXPECT_FALSE(tween->active());
    EXPECT_EQ(animator().getAnimationsNumber(), 0);
}

TEST_F(AnimatorTest, KillStopsWhereItIsWithTheEndAndLinksOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool doEndFunction, doLink;
    };
    for (const Case c : {Case{"plain", false, false}, Case{"with the end function", true, false},
                         Case{"with the links", false, true}, Case{"with both", true, true}}) {
        auto clip = shape();
        auto other = shape();
        auto next = animator().create(other, 1000, {{"x", 50}});
        int ended = 0;
        auto tween = animator().add(clip, 1000, {{"x", 100}},
                                    {.endFunction = [&](const Params&) { ++ended; }, .link = {next}});
        frames(5);
        tween->kill(c.doEndFunction, c.doLink);
        // Unlike an end that is reached in time, a kill does not jump to the target, not even when
        // it calls the end function.
        EXPECT_NEAR(clip->x(), 20, 1e-9) << c.name;
        EXPECT_EQ(ended, c.doEndFunction ? 1 : 0) << c.name;
        EXPECT_EQ(next->active(), c.doLink) << c.name;
        EXPECT_FALSE(tween->active()) << c.name;
        // Where the links were asked for, this tween is still running and would be carried into
        // the next case.
        next->kill();
    }
    // A tween that was never enlisted can be killed with both flags set and stays inactive.
    auto never = animator().create(shape(), 100, {{"x", 1}});
    never->kill(true, true);
    EXPECT_FALSE(never->active());
}

TEST_F(AnimatorTest, APausedLinkIsPausedAgainOnceEnlisted) {
    auto clip = shape();
    auto next = animator().create(clip, 100, {{"x", 0}}, {.id = "back"});
    next->pause();
    animator().add(clip, 100, {{"x", 100}}, {.link = {next}});
    frames(4);
    // The two adjacent literals join into one string, so the id follows the message without a
    // space.
    EXPECT_EQ(log.with("<> link is paused"), std::vector<std::string>{"<> link is paused"
                                                                      "back"});
    // active() is true for a paused tween, while getAnimationsNumber() leaves it out. The two can
    // therefore disagree.
    EXPECT_TRUE(next->active());
    EXPECT_EQ(animator().getAnimationsNumber(), 0);
    next->resume();
    frames(4);
    EXPECT_EQ(clip->x(), 0);
}

TEST_F(AnimatorTest, CallbacksMayChangeTheListWhileAFrameWalksIt) {
    struct Case {
        const char* name;
        // What the first tween's per-frame function does on its first call; the sibling runs
        // alongside.
        std::function<void(AnimationObject& self, const AnimationPtr& sibling,
                           std::shared_ptr<rt::Shape>& target)>
            act;
        bool selfListed, siblingListed;
        int extra; // tweens it added
    };
    const std::vector<Case> cases = {
        {"kills itself", [](auto& self, auto&, auto&) { self.kill(); }, false, true, 0},
        {"kills its sibling", [](auto&, auto& sibling, auto&) { sibling->kill(); }, true, false, 0},
        {"lets its object go", [](auto&, auto&, auto& target) { target.reset(); }, false, true, 0},
        {"adds a tween",
         [this](auto&, auto&, auto&) {
             added = shape();
             animator().add(added, 1000, {{"x", 1}});
         },
         true, true, 1},
    };
    for (const auto& c : cases) {
        auto target = shape();
        auto siblingTarget = shape();
        bool done = false;
        // Both pointers are declared before the callback that captures them by reference. They are
        // still empty when that lambda is made and must be filled before the first frame runs it.
        AnimationPtr sibling;
        AnimationPtr self;
        self = animator().add(target, 1000, {{"x", 100}}, {.onFrame = [&] {
                                  // The function is called on every step; without the guard the
                                  // adding case would add another tween on the second frame.
                                  if (done) return;
                                  done = true;
                                  c.act(*self, sibling, target);
                              }});
        sibling = animator().add(siblingTarget, 1000, {{"x", 100}});
        frames(2);
        EXPECT_EQ(self->active(), c.selfListed) << c.name;
        EXPECT_EQ(sibling->active(), c.siblingListed) << c.name;
        EXPECT_EQ(animator().getAnimationsNumber(), int(c.selfListed) + int(c.siblingListed) + c.extra)
            << c.name;
        if (c.siblingListed) {
            // Two frames of 40 ms out of 1000 give 8, whatever the first tween did to the list in
            // between.
            EXPECT_NEAR(siblingTarget->x(), 8, 1e-9) << c.name << ": the sibling kept its pace";
        }
        // The cases share one animator, so the list has to be empty again before the next count. A
        // tween of 1000 ms runs out within 30 frames, which are 1200 ms.
        self->kill();
        sibling->kill();
        while (animator().getAnimationsNumber() > 0) frames(30); // what a case added runs out
    }
}

TEST_F(AnimatorTest, AnAnimatorHearsFramesOnlyWhileItHasWork) {
    EXPECT_FALSE(animator().isListening());
    auto clip = shape();
    auto tween = animator().add(clip, 100, {{"x", 10}});
    EXPECT_TRUE(animator().isListening());
    // The tween runs out by itself within these 160 ms, and that alone is enough to stop the
    // listening.
    frames(4);
    EXPECT_FALSE(animator().isListening());
    EXPECT_FALSE(tween->active());
}

TEST_F(AnimatorTest, TheKitsAnimatorIsASecondEngineWithItsOwnList) {
    auto& kit = more_games::Z_Animator::summon();
    ASSERT_NE(static_cast<Animator*>(&kit), Animator::main());
    EXPECT_EQ(&kit, more_games::Z_Animator::main());
    auto clip = shape();
    auto kitTween = kit.add(clip, 100, {{"x", 10}});
    // The kit's engine makes its own kind of tween, although it is added through the same call.
    EXPECT_NE(dynamic_cast<more_games::Z_AnimationObject*>(kitTween.get()), nullptr);
    EXPECT_EQ(kit.getAnimationsNumber(), 1);
    EXPECT_EQ(animator().getAnimationsNumber(), 0);
    EXPECT_FALSE(animator().isListening());
    frames(4);
    EXPECT_EQ(clip->x(), 10);
    EXPECT_EQ(kit.getAnimationsNumber(), 0);

    kitTween->test();
    animator().create(clip, 1, {}, {.id = "mine"})->test();
    // Both tweens were asked to test themselves, but a single line appears, so the kit's tween
    // writes none with this mark.
    EXPECT_EQ(log.with("<<<"), std::vector<std::string>{"<<<[object AnimationObject] mine"});
    Animator::setMain(&kit);
    // The main animator cannot be replaced once there is one: the call leaves it as it is and logs
    // a line naming the animator that was refused.
    EXPECT_EQ(Animator::main(), &animator());
    EXPECT_EQ(log.lines.back(), "I'm the one that cannot be set![object Z_Animator] spoke.");
}

} // namespace
} // namespace omriktest
