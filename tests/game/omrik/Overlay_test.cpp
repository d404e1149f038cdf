// The dimming overlay: its fades, and the presses it swallows while shown and lets through once
// it starts to hide, as a child's finger meets them through the stage's hit test.
#include "OmrikFixture.h"

#include "omrik/force/elements/Overlay.h"
#include "omrik/will/Structure.h"

#include "runtime/app/PointerInput.h"

namespace omriktest {
namespace {

using omrik::force::elements::Overlay;
using omrik::will::Structure;

class OverlayTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // Replaces the default stage of FrameTest. The pointer is built on this stage by
        // reference, so the stage has to be in place first.
        stage = rt::make<rt::Stage>(1280, 720);
        pointer = std::make_unique<rt::PointerInput>(*stage);
        structure = rt::make<Structure>(800, 600);
        stage->addChild(structure);
        button = structure->createCoreClip();
        button->graphics().beginFill(0xff0000);
        // Spans x 600 to 680 and y 300 to 380, so the tap at (640, 340) lands in its middle
        // whenever nothing covers it.
        button->graphics().drawRect(600, 300, 80, 80);
        structure->pillar->addChild(button);
        button->addEventListener(rt::EventType::MouseDown, [this](rt::Event&) { ++buttonPresses; });
        stage->addEventListener(rt::EventType::MouseDown, [this](rt::Event&) { ++stagePresses; });
        overlay = rt::make<Overlay>(structure->pillar);
        overlay->addEventListener(Overlay::CLICKED, [this](rt::Event&) { ++clicked; });
        overlay->addEventListener(Overlay::SHOW_FINISHED, [this](rt::Event&) { ++shown; });
        overlay->addEventListener(Overlay::HIDE_FINISED, [this](rt::Event&) { ++hidden; });
    }
    void initOverlay() {
        // The layer is 1280 x 720 and is then placed at the stage's centre. Its bounds still start
        // at x 0, so it reaches to both sides of its own origin.
        overlay->init(*structure->pillar, 1280, 720);
        overlay->setPosition(640, 360);
    }
    void tap() {
        pointer->press({640, 340});
        pointer->release({640, 340});
    }
    // A frame here is 33.3 ms, so 8 frames make 267 ms, 15 make 500 ms and 16 make 533 ms, the
    // first count clearly past a 500 ms fade.
    static void frames30(int n) { frames(n, 1000.0 / 30); }

    std::shared_ptr<Structure> structure;
    omrik::force::gist::CoreMovieClipPtr button;
    std::shared_ptr<Overlay> overlay;
    std::unique_ptr<rt::PointerInput> pointer;
    int buttonPresses = 0, stagePresses = 0, clicked = 0, shown = 0, hidden = 0;
};

TEST_F(OverlayTest, InitDrawsAHiddenTransparentLayerOnTop) {
    overlay->show();
    overlay->hide();
    EXPECT_FALSE(overlay->available);
    EXPECT_EQ(overlay->parent(), nullptr) << "nothing before init";

    initOverlay();
    EXPECT_TRUE(overlay->available);
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(overlay->theOverlay->alpha(), 0);
    EXPECT_EQ(overlay->parent(), structure->pillar.get());
    EXPECT_EQ(structure->pillar->getChildIndex(*overlay), structure->pillar->numChildren() - 1);
    auto box = overlay->getBounds();
    EXPECT_DOUBLE_EQ(box.x, 0);
    EXPECT_DOUBLE_EQ(box.width, 1280);
    structure->pillar->invalidate();
    EXPECT_DOUBLE_EQ(overlay->x(), 640) << "it never places itself by ratio";
    tap();
    EXPECT_EQ(buttonPresses, 1) << "a hidden overlay takes nothing";
}

TEST_F(OverlayTest, ShownItFadesInAndSwallowsPresses) {
    initOverlay();
    overlay->show();
    EXPECT_TRUE(overlay->visible());
    frames30(8);
    // 267 of 500 ms towards 0.8 gives about 0.427.
    EXPECT_NEAR(overlay->theOverlay->alpha(), 0.8 * 267 / 500, 0.002) << "linear";
    // The clock now stands at the full duration, yet the finish is expected only on the frame
    // after it.
    frames30(7); // 500 ms
    EXPECT_EQ(shown, 0);
    frames30(1);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(overlay->theOverlay->alpha(), 0.8);

    struct Case {
        bool clickable;
        int clicked;
    };
    // The clickable flag decides only whether CLICKED goes out. The press is swallowed in both
    // cases, so the button and the stage count stay at 0.
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        overlay->clickable = c.clickable;
        clicked = buttonPresses = stagePresses = 0;
        tap();
        EXPECT_EQ(clicked, c.clicked) << c.clickable;
        EXPECT_EQ(buttonPresses, 0) << c.clickable;
        EXPECT_EQ(stagePresses, 0) << c.clickable << ": nothing above hears it either";
    }
}

TEST_F(OverlayTest, HidingLetsPressesThroughAtOnceAndFadesOut) {
    initOverlay();
    overlay->show();
    frames30(16);
    overlay->hide();
    // The overlay is still the topmost clip, so the press lands on it and travels up to the stage.
    // The button is a sibling beneath it, not a parent, and hears nothing.
    tap();
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(stagePresses, 1) << "no longer swallowed";
    EXPECT_EQ(buttonPresses, 0) << "still covered while it fades";
    frames30(8);
    double t = 267.0 / 500;
    // With t = 0.534 the cube is about 0.152, which leaves an alpha of about 0.678, still close to
    // the full 0.8.
    EXPECT_NEAR(overlay->theOverlay->alpha(), 0.8 - 0.8 * t * t * t, 0.002) << "cubic ease-in";
    EXPECT_TRUE(overlay->visible());
    frames30(8);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(overlay->visible());
    EXPECT_EQ(overlay->theOverlay->alpha(), 0);
    tap();
    EXPECT_EQ(buttonPresses, 1);

    // Shown again, it swallows again.
    overlay->show();
    frames30(16);
    EXPECT_EQ(shown, 2);
    tap();
    EXPECT_EQ(buttonPresses, 1);
}

TEST_F(OverlayTest, AShowDuringAHideEndsShown) {
    initOverlay();
    overlay->show();
    frames30(16);
    overlay->hide();
    frames30(5);
    overlay->show();
    // The hide was 167 ms in when the show came. Another 667 ms is long enough for either fade to
    // end, so a hidden count of 0 means the show replaced the hide and did not just outrun it.
    frames30(20);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(overlay->visible());
    EXPECT_DOUBLE_EQ(overlay->theOverlay->alpha(), 0.8);
    tap();
    EXPECT_EQ(stagePresses, 0);
}

TEST_F(OverlayTest, BeginVisibleCoversAtOnceWithoutSwallowingAndDestroyRemovesIt) {
    initOverlay();
    overlay->beginVisible();
    EXPECT_TRUE(overlay->visible());
    // Full black, not the 0.8 that show() fades to, and set without a tween: the animator isn't
    // even listening for frames.
    EXPECT_EQ(overlay->theOverlay->alpha(), 1);
    EXPECT_FALSE(Animator::main()->isListening());
    tap();
    EXPECT_EQ(stagePresses, 1);
    EXPECT_EQ(buttonPresses, 0);

    overlay->show();
    overlay->destroy();
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_TRUE(overlay->eventList().empty());
    // The tween started by show() is still listed after destroy. It has to run out here, or the
    // check in FrameTest's TearDown would report it as left running.
    frames30(20); // the fade runs out on a clip off the display
    EXPECT_EQ(shown, 0) << "its listeners went with destroy";
    tap();
    EXPECT_EQ(buttonPresses, 1);
}

} // namespace
} // namespace omriktest
