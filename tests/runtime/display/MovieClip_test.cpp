/*
 * Drives clips through a four-frame timeline and checks which frame, label and children they show.
 * sampleTimeline returns a fresh timeline on each call, so a test may alter its own. A playing
 * clip moves on when the stage it sits on advances, while the goto calls take effect at once, with
 * or without a stage. The first advance shows frame 1, so the third one shows frame 3.
 */
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using namespace rt;

namespace {

// Four frames, labels "a" (1) and "b" (3); a "hand" spanning frames 1-4 moving from x 0 to 30, a
// "badge" only on frames 3-4.
std::shared_ptr<Timeline> sampleTimeline() {
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 4;
    t->labels = {{1, "a"}, {3, "b"}};
    Placement hand;
    hand.name = "hand";
    // A factory rather than an object, so each clip can build its own hand.
    hand.make = [] { return make<MovieClip>(); };
    hand.firstFrame = 1;
    hand.lastFrame = 4;
    // The tween spreads 0 to 30 over three steps, so x is 10 at frame 2.
    hand.keys = {Keyframe{.frame = 1, .x = 0, .tween = true}, Keyframe{.frame = 4, .x = 30}};
    Placement badge;
    badge.name = "badge";
    badge.make = [] { return make<Shape>(); };
    badge.firstFrame = 3;
    badge.lastFrame = 4;
    badge.keys = {Keyframe{.frame = 3, .x = 5, .y = 6}};
    t->placements = {hand, badge};
    return t;
}

} // namespace

TEST(MovieClip, PlaysLoopsAndMovesChildrenKeepingThem) {
    auto stage = make<Stage>();
    auto clip = make<MovieClip>(sampleTimeline());
    stage->addChild(clip);
    // Frame 1's children exist before the first advance.
    auto hand = clip->getChildByName("hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(clip->getChildByName("badge"), nullptr);
    stage->advanceFrame(); // first stage frame shows frame 1
    EXPECT_EQ(clip->currentFrame(), 1);
    stage->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(hand->x(), 10);
    stage->advanceFrame();
    EXPECT_EQ(clip->currentLabel(), "b");
    ASSERT_TRUE(clip->getChildByName("badge"));
    EXPECT_EQ(clip->getChildByName("badge")->y(), 6);
    stage->advanceFrame();
    stage->advanceFrame(); // past the last frame: frame 1 again
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->getChildByName("hand"), hand); // spans every frame: the same child
    // badge spans frames 3-4, so looping back to frame 1 drops it.
    EXPECT_EQ(clip->getChildByName("badge"), nullptr);
    EXPECT_EQ(clip->getChildIndex(*hand), 0);
}

TEST(MovieClip, GoToBuildsAtOnceAndLabelsWork) {
    auto clip = make<MovieClip>(sampleTimeline());
    clip->gotoAndStop("b");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->getChildByName("badge"));
    EXPECT_EQ(clip->currentFrameLabel(), "b");
    clip->gotoAndStop(4);
    // currentLabel looks back to the latest label at or before the frame, here "b" from frame 3;
    // currentFrameLabel answers for the exact frame.
    EXPECT_EQ(clip->currentLabel(), "b");
    EXPECT_EQ(clip->currentFrameLabel(), "");
    clip->gotoAndStop("missing"); // logged, ignored
    EXPECT_EQ(clip->currentFrame(), 4);
    // A number past the end is cut to the last frame, 4, and the clip still starts playing.
    clip->gotoAndPlay(99);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_TRUE(clip->isPlaying());
}

TEST(MovieClip, FrameScriptsRunOnEnteringNotOnGoToTheSameFrame) {
    auto stage = make<Stage>();
    auto clip = make<MovieClip>(sampleTimeline());
    stage->addChild(clip);
    int ran1 = 0, ran3 = 0;
    // The clip already stands on frame 1, yet the first advance counts as entering it and runs
    // this script.
    clip->addFrameScript(1, [&](MovieClip&) { ++ran1; });
    clip->addFrameScript(3, [&](MovieClip& c) {
        ++ran3;
        c.stop();
    });
    stage->advanceFrame();
    EXPECT_EQ(ran1, 1);
    stage->advanceFrame();
    stage->advanceFrame();
    EXPECT_EQ(ran3, 1);
    stage->advanceFrame(); // stopped by its script
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(3);
    EXPECT_EQ(ran3, 1);
    // Going to a different frame runs its script at once, without a stage advance.
    clip->gotoAndPlay(1);
    EXPECT_EQ(ran1, 2);
}

TEST(MovieClip, PlayOnceStopsAtTheEnd) {
    auto t = sampleTimeline();
    t->playOnce = true;
    auto stage = make<Stage>();
    auto clip = make<MovieClip>(t);
    stage->addChild(clip);
    // Ten advances go well past the end; a looping clip would stand on frame 2 by then.
    for (int i = 0; i < 10; ++i) stage->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(MovieClip, OffStageClipsDoNotAdvance) {
    auto stage = make<Stage>();
    auto clip = make<MovieClip>(sampleTimeline());
    for (int i = 0; i < 3; ++i) stage->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClip, ScriptRemovingItsClipFromTheStageIsSafe) {
    auto stage = make<Stage>();
    auto clip = make<MovieClip>(sampleTimeline());
    stage->addChild(clip);
    // The removal happens while the stage is advancing this clip. The third advance then passes it
    // by, which leaves it on frame 2.
    clip->addFrameScript(2, [&](MovieClip& c) { stage->removeChild(c); });
    for (int i = 0; i < 3; ++i) stage->advanceFrame();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(clip->currentFrame(), 2);
}
