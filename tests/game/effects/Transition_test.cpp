/*
 * Screen changes are played through a shutter in two halves: show() lowers it, its callback swaps
 * the screens, and resume() puts up a second clip that lifts it. The tests follow the running
 * clips, their place on the stage and the log lines that mark each step. The started flag and the
 * clips are static, so they are reset around each test. Once a transition has been started,
 * resume() goes on uncovering new screens without another show().
 */
#include "cls/utils/Transition.h"

#include "EffectsFixture.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "support/Screenshot.h"

using cls::utils::Transition;
using effects_test::EffectsTest;

namespace {

// These are compared as whole lines, so spacing counts: the destroy line has no space after the
// colon, unlike the others.
const std::string kStarted = "[TRANSITION]: Transition started!";
const std::string kRemove = "[TRANSITION]: Remove transition!";
const std::string kContinue = "[TRANSITION]: Transition continue!";
const std::string kDestroy = "[TRANSITION]:Destroy transition!";
const std::string kNotStarted = "[TRANSITION]: Transition wasn't started and will not resume!";

rt::ContainerPtr screenOf(unsigned rgb) {
    auto s = rt::make<rt::Container>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, 1280, 800);
    return s;
}

class TransitionTest : public EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        // A started flag left by an earlier test would make resume() uncover, and the start-up
        // test would then depend on the order of the tests.
        Transition::reset();
    }
    void TearDown() override {
        Transition::reset();
        EffectsTest::TearDown();
    }

    // Like a screen's start: the uncovering half begins as soon as it is on the stage.
    void startScreen(const rt::ContainerPtr& s) {
        // Index 0 puts the screen beneath any shutter clip already running; added on top, it would
        // hide the transition.
        stage().addChildAt(s, 0);
        Transition::resume();
    }

    // Frames until the predicate holds; -1 when it did not within the limit.
    int framesUntil(const std::function<bool()>& done, int limit = 200) {
        // A frame runs before the first check, so the answer is at least 1 even when the condition
        // already held. At 30 frames a second the limit of 200 is under seven seconds.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    std::vector<std::string> transitionLines() const { return linesStarting("[TRANSITION]:"); }
};

} // namespace

TEST_F(TransitionTest, ScreensOfTheStartUpShowNoTransition) {
    startScreen(screenOf(0x336699));
    startScreen(screenOf(0x996633));
    frames(3);
    // Each screen's resume() logs a refusal and adds no clip, since no show() came first; it does
    // not set the flag either.
    EXPECT_EQ(transitionLines(), (std::vector<std::string>{kNotStarted, kNotStarted}));
    EXPECT_TRUE(Transition::runningClips().empty());
    EXPECT_FALSE(Transition::startedStatus);
}

TEST_F(TransitionTest, FirstCoveringHalfSwapsTheScreenUnderCoverAndTheNextOneUncovers) {
    auto hub = screenOf(0x44aa44);
    auto level = screenOf(0xaa4444);
    stage().addChild(hub);

    // The callback runs in the middle of a frame, so the state is noted here and checked once the
    // frame is over.
    struct AtSwap {
        bool coveringGone = false, started = false;
        std::string uncoverLabel;
        bool onTop = false;
    } atSwap;
    int swaps = 0;
    Transition::show([&] {
        ++swaps;
        atSwap.started = Transition::startedStatus;
        atSwap.coveringGone = Transition::runningClips().empty();
        stage().removeChild(*hub);
        startScreen(level);
        auto clips = Transition::runningClips();
        // With any other number of clips the label stays empty and the later check fails, instead
        // of the index reading past the end.
        if (clips.size() == 1) {
            atSwap.uncoverLabel = clips[0]->currentLabel();
            atSwap.onTop = stage().getChildIndex(*clips[0]) == stage().numChildren() - 1;
        }
    });
    ASSERT_EQ(Transition::runningClips().size(), 1u);
    // Keeping the pointer allows the check below that the covering clip has left the stage after
    // it was dropped from the running list.
    auto covering = Transition::runningClips()[0];
    EXPECT_EQ(covering->currentFrame(), 1);
    EXPECT_EQ(stage().getChildIndex(*covering), stage().numChildren() - 1);
    EXPECT_EQ(transitionLines(), std::vector<std::string>{kStarted});

    // About a second of covering at 30 frames a second.
    int covered = framesUntil([&] { return swaps > 0; });
    // One second is 30 frames; three either way leave room for where the clip's end falls.
    EXPECT_GE(covered, 27);
    EXPECT_LE(covered, 33);
    EXPECT_EQ(covering->parent(), nullptr);
    EXPECT_TRUE(atSwap.started);
    EXPECT_TRUE(atSwap.coveringGone);
    // The new screen's uncovering clip is up, still covering, before this frame is drawn.
    EXPECT_EQ(atSwap.uncoverLabel, "continue");
    EXPECT_TRUE(atSwap.onTop);

    int uncovered = framesUntil([&] { return Transition::runningClips().empty(); });
    EXPECT_GE(uncovered, 27);
    EXPECT_LE(uncovered, 33);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(level->parent(), &stage());
    // Both shutter clips and the old screen are gone, leaving just the new one.
    EXPECT_EQ(stage().numChildren(), 1);
    // show() logs the start, the end of covering logs the removal, resume() inside the callback
    // logs the continuation, and the end of uncovering logs the destruction.
    EXPECT_EQ(transitionLines(), (std::vector<std::string>{kStarted, kRemove, kContinue, kDestroy}));
}

TEST_F(TransitionTest, OnceStartedEveryScreenStartUncoversEvenWithoutACoveringHalf) {
    Transition::show([&] { startScreen(screenOf(0x4444aa)); });
    framesUntil([&] { return Transition::runningClips().empty(); });
    // Dropping the first transition's lines leaves the log to the second screen start alone.
    lines.clear();

    // From the title's play button to the hub: no covering half, yet the hub uncovers.
    startScreen(screenOf(0x44aa44));
    ASSERT_EQ(Transition::runningClips().size(), 1u);
    framesUntil([&] { return Transition::runningClips().empty(); });
    EXPECT_EQ(transitionLines(), (std::vector<std::string>{kContinue, kDestroy}));
    // The flag outlives the finished transition, and that is why the hub uncovered without a
    // show() of its own.
    EXPECT_TRUE(Transition::startedStatus);
}

TEST_F(TransitionTest, HalvesOnTopOfOneAnotherEachFinishOnTheirOwn) {
    // The first callback resumes and the second does not, so three clips run in all: two covering
    // and one uncovering.
    int first = 0, second = 0;
    Transition::show([&] {
        ++first;
        Transition::resume();
    });
    // The ten-frame gap keeps the halves apart: the first covering ends near frame 30, the second
    // near 40, and the uncovering begun by the first near 60. The expected log lines follow that
    // order.
    frames(10);
    Transition::show([&] { ++second; });
    ASSERT_EQ(Transition::runningClips().size(), 2u);
    // The newer half lies above the older one.
    auto clips = Transition::runningClips();
    EXPECT_GT(stage().getChildIndex(*clips[1]), stage().getChildIndex(*clips[0]));

    framesUntil([&] { return Transition::runningClips().empty(); });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(transitionLines(),
              (std::vector<std::string>{kStarted, kStarted, kRemove, kContinue, kRemove, kDestroy}));
}

TEST_F(TransitionTest, TheShutterCoversTheWholeStageFromEnd1ToContinue) {
    auto clip = library().createClip(Transition::kSymbol);
    ASSERT_NE(clip, nullptr);
    // Zero stands for a label not found; the check after the loop then fails, as it needs all
    // three in rising order with end1 past frame 1.
    int end1 = 0, cont = 0, end2 = 0;
    for (const auto& l : clip->labels()) {
        if (l.name == "end1") end1 = l.frame;
        if (l.name == "continue") cont = l.frame;
        if (l.name == "end2") end2 = l.frame;
    }
    ASSERT_TRUE(end1 > 1 && cont > end1 && end2 > cont) << end1 << " " << cont << " " << end2;
    stage().addChild(clip);
    const rt::Rect all{0, 0, 1280, 800};
    // Both helpers move the clip to the frame they test, so the checks can come in any order.
    auto covers = [&](int frame) {
        clip->gotoAndStop(frame);
        rt::Rect b = clip->getChildByName("shutter")->getBounds();
        return b.x <= all.x && b.y <= all.y && b.right() >= all.right() && b.bottom() >= all.bottom();
    };
    auto clear = [&](int frame) {
        clip->gotoAndStop(frame);
        // This takes the bounds of the whole clip, not just the shutter, so no part of it may
        // touch the stage.
        return !clip->getBounds().intersects(all);
    };
    EXPECT_TRUE(covers(end1));
    EXPECT_TRUE(covers(cont));
    EXPECT_TRUE(clear(1));
    EXPECT_TRUE(clear(end2));
    // Half-way down the shutter is neither covering nor clear, which shows that it really travels
    // between the two states.
    EXPECT_FALSE(covers(end1 / 2));
    EXPECT_FALSE(clear(end1 / 2));
}

TEST_F(TransitionTest, ScreenshotsHalfWayDownAndHalfWayUp) {
    auto hub = screenOf(0x2e7d32);
    stage().addChild(hub);
    Transition::show([&] {
        stage().removeChild(*hub);
        startScreen(screenOf(0x1565c0));
    });
    // Covering takes about 30 frames, so after 13 the shutter hides the top sample at y = 30 but
    // has not reached the one at y = 760.
    frames(13);
    auto down = testsupport::saveScreenshot(engine, "effects", "transition_halfway_down.png");
    ASSERT_TRUE(down);
    // The shutter's slats above, the old screen below.
    EXPECT_FALSE(testsupport::near(testsupport::rgbAt(*down, 60, 30), 0x2e7d32));
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*down, 60, 760), 0x2e7d32));

    framesUntil([&] { return !Transition::runningClips().empty() && Transition::startedStatus; });
    frames(15);
    auto up = testsupport::saveScreenshot(engine, "effects", "transition_halfway_up.png");
    ASSERT_TRUE(up);
    // Rolling up over the new screen: the shutter still hangs in the upper part.
    EXPECT_FALSE(testsupport::near(testsupport::rgbAt(*up, 60, 30), 0x1565c0));
    // The new screen's colour at the bottom shows both that the swap took place and that the
    // shutter has already lifted from there.
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*up, 60, 760), 0x1565c0));
}
