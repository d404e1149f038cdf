/*
 * Message boxes and the loading indicator are opened through static calls and then watched on the
 * stage, in the log and in the recorded sound requests. Both put one clip on top of the stage and
 * close it by a tween after the given seconds; showing again replaces the clip and starts a new
 * time. The message box also closes on a tap. Because the open clip is reached statically, each
 * test class closes what is left before the fixture's own teardown.
 */
#include "cls/utils/Loading.h"
#include "cls/utils/Message.h"

#include "EffectsFixture.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tween.h"

using cls::utils::Loading;
using cls::utils::Message;
using effects_test::EffectsTest;

namespace {

class MessageTest : public EffectsTest {
  protected:
    void TearDown() override {
        // The guard matters for the log as well as the box: a test may already have closed it.
        if (Message::box()) Message::destroy();
        EffectsTest::TearDown();
    }
    rt::TextField* text(const char* name) {
        // The box owns the field, so the raw pointer is good only while that box is open; look it
        // up again after another show. With no box the result is null.
        return Message::box() ? Message::box()->childAs<rt::TextField>(name).get() : nullptr;
    }
    double defaultMessageY() {
        // A fresh clip gives the field's position as the library has it, untouched by any shift
        // made on the shown box.
        auto probe = library().createClip(Message::kSymbol);
        return probe->getChildByName("messageTxt")->y();
    }
};

class LoadingTest : public EffectsTest {
  protected:
    void TearDown() override {
        if (Loading::indicator()) Loading::destroy();
        EffectsTest::TearDown();
    }
};

} // namespace

TEST_F(MessageTest, ShowsTitleAndTextOnTopOfTheStageAndClosesAfterItsTime) {
    // With another child already on the stage, being on top means index 1, not merely being the
    // sole child.
    stage().addChild(rt::make<rt::Container>());
    Message::show("Fresh apples today", std::string("Hello!"), true, 2);
    ASSERT_NE(Message::box(), nullptr);
    EXPECT_EQ(Message::box()->parent(), &stage());
    EXPECT_EQ(stage().getChildIndex(*Message::box()), stage().numChildren() - 1);
    EXPECT_EQ(text("titleTxt")->text(), "Hello!");
    EXPECT_TRUE(text("titleTxt")->visible());
    EXPECT_EQ(text("messageTxt")->text(), "Fresh apples today");
    EXPECT_EQ(text("messageTxt")->y(), defaultMessageY());
    EXPECT_TRUE(Message::box()->getChildByName("bg")->visible());

    // The box was given 2 s: it must stand at 1.9 s and be gone at 2.1 s.
    seconds(1.9);
    EXPECT_NE(Message::box(), nullptr);
    seconds(0.2);
    EXPECT_EQ(Message::box(), nullptr);
    EXPECT_EQ(stage().numChildren(), 1);
    EXPECT_EQ(linesStarting("[MESSAGE]:"),
              (std::vector<std::string>{"[MESSAGE]:Showing Message: Fresh apples today",
                                        "[MESSAGE]:Destroy message!"}));
}

TEST_F(MessageTest, WithoutATitleTheTextMovesUpOnThatBoxOnly) {
    Message::show("No title here", std::nullopt, false);
    EXPECT_FALSE(text("titleTxt")->visible());
    EXPECT_FALSE(Message::box()->getChildByName("bg")->visible());
    EXPECT_EQ(text("messageTxt")->y(), defaultMessageY() - Message::kNoTitleShift);

    // An empty title is a title: the field shows, empty, and the text stays.
    Message::show("Empty title", std::string());
    // The second show replaced the box, so these lookups read new fields. The text's unshifted
    // position proves that the earlier move did not carry over.
    EXPECT_TRUE(text("titleTxt")->visible());
    EXPECT_EQ(text("titleTxt")->text(), "");
    EXPECT_EQ(text("messageTxt")->y(), defaultMessageY());
}

TEST_F(MessageTest, ASecondBoxReplacesTheFirstAndKeepsItsOwnTime) {
    Message::show("first", std::nullopt, true, 1);
    // Holding the pointer keeps the first box readable after it has been replaced, so its missing
    // parent can be checked.
    auto first = Message::box();
    seconds(0.5);
    Message::show("second", std::nullopt, true, 3);
    EXPECT_EQ(first->parent(), nullptr);
    // The new box is announced before the old one is destroyed, hence this order of lines.
    EXPECT_EQ(linesStarting("[MESSAGE]:"),
              (std::vector<std::string>{"[MESSAGE]:Showing Message: first",
                                        "[MESSAGE]:Showing Message: second", "[MESSAGE]:Destroy message!"}));
    // The first box's close time passes without touching the second.
    seconds(1);
    // It is now 1.5 s, past the first box's end at 1 s. The second opened at 0.5 s with 3 s to
    // run, so it closes at 3.5 s, before the 3.6 s reached next.
    EXPECT_NE(Message::box(), nullptr);
    seconds(2.1);
    EXPECT_EQ(Message::box(), nullptr);
}

TEST_F(MessageTest, ATapClosesItWithTheClickSound) {
    Message::show("tap me");
    frames(1);
    engine.pointer().press({640, 400});
    engine.pointer().release({640, 400});
    EXPECT_EQ(Message::box(), nullptr);
    EXPECT_EQ(soundRequests("gamebutton2_sound"), 1);
    EXPECT_EQ(linesStarting("[MESSAGE]:").back(), "[MESSAGE]:Destroy message!");
}

TEST_F(MessageTest, AScreensStopAllCancelsTheAutoCloseButNotTheBox) {
    Message::show("stays", std::nullopt, true, 1);
    // The automatic close is itself a tween and dies with the others, while the click listener
    // does not depend on tweens and still closes the box.
    rt::Tween::killAll();
    seconds(2);
    EXPECT_NE(Message::box(), nullptr);
    engine.pointer().press({640, 400});
    engine.pointer().release({640, 400});
    EXPECT_EQ(Message::box(), nullptr);
}

TEST_F(LoadingTest, LoadingShownTwiceLeavesOneIndicatorGoneAfterTheSecondTime) {
    Loading::show(2);
    auto first = Loading::indicator();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stage().getChildIndex(*first), stage().numChildren() - 1);
    seconds(1);
    Loading::show(3);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(stage().numChildren(), 1);
    // This reaches 3.5 s, well past the first indicator's end at 2 s. The second was shown at 1 s
    // for 3 s, so it goes at 4 s and is absent at 4.1 s.
    seconds(2.5);
    EXPECT_NE(Loading::indicator(), nullptr);
    seconds(0.6);
    EXPECT_EQ(Loading::indicator(), nullptr);
    EXPECT_EQ(stage().numChildren(), 0);
    Loading::destroy();
    // The three destroy lines come from the replacement, the timed end and the explicit call,
    // which logs even with no indicator left.
    EXPECT_EQ(linesStarting("[LOADER]:"),
              (std::vector<std::string>{"[LOADER]:Show Loader!", "[LOADER]:Show Loader!",
                                        "[LOADER]:Destroy loader!", "[LOADER]:Destroy loader!",
                                        "[LOADER]:Destroy loader!"}));
}

TEST_F(LoadingTest, LoadingAfterAStopAllStaysUntilTheNextShowOrDestroy) {
    Loading::show(1);
    rt::Tween::killAll();
    // Two seconds would have ended a one-second indicator, but its closing tween is gone, so it
    // has to be destroyed by hand.
    seconds(2);
    ASSERT_NE(Loading::indicator(), nullptr);
    Loading::destroy();
    EXPECT_EQ(Loading::indicator(), nullptr);
    EXPECT_EQ(stage().numChildren(), 0);
}
