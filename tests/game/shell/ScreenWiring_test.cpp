// What every screen and dialog shares: its listeners go with it, and its owned callbacks never
// outlive it.
#include "cls/Placeholder.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// A screen that wires its art, itself and an object that outlives it (the stage), as screens do.
class WiredScreen : public cls::Placeholder {
  public:
    explicit WiredScreen(rt::Stage& stage) : Placeholder("WiredScreen", {}), stage_(stage) {
        addChild(button);
    }

    rt::ContainerPtr button = rt::make<rt::Container>();
    std::vector<std::string> heard;
    using Placeholder::owner;

  protected:
    void start() override {
        listen(*button, rt::EventType::Click, [this](rt::Event&) { heard.push_back("button"); });
        listen(*button, rt::EventType::MouseDown, "press", [this](rt::Event&) { heard.push_back("press"); });
        listen(*this, rt::EventType::Click, [this](rt::Event&) { heard.push_back("screen"); });
        listen(stage_, rt::EventType::KeyDown, [this](rt::Event&) { heard.push_back("key"); });
    }

  public:
    // What a screen's step starts: a tween and a delayed call of its own, neither stopped by it.
    void startMoving() {
        tweenTo(button, 1, {{"x", 100}}, {.onComplete = [this] { heard.push_back("tween done"); }});
        tweenSet(button, {{"y", 50}}, {.delay = 0.5, .onStart = [this] { heard.push_back("set"); }});
        delayedCall(0.5, [this] { heard.push_back("delayed call"); });
    }
    void listenOnce() {
        listen(*button, rt::EventType::Click, [this](rt::Event&) { heard.push_back("once"); },
               {.once = true});
        listen(*button, rt::EventType::Click, "named", [this](rt::Event&) { heard.push_back("named once"); },
               {.once = true});
    }

  private:
    rt::Stage& stage_;
};

class ScreenWiringTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        holder = rt::make<rt::Container>();
        engine.stage().addChild(holder);
    }
    void TearDown() override {
        engine.stage().removeChildren();
        GameTest::TearDown();
    }
    void poke(WiredScreen& s) {
        rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
        s.button->dispatchEvent(click);
        rt::MouseEvent press(std::string(rt::EventType::MouseDown), 0, 0);
        s.button->dispatchEvent(press);
        rt::KeyboardEvent key(std::string(rt::EventType::KeyDown), rt::KeyCode::Back);
        engine.stage().dispatchEvent(key);
    }
    rt::ContainerPtr holder;
};

TEST_F(ScreenWiringTest, LeavingUnwiresEverythingTheScreenWiredAndOnlyItsOwnLeavingCounts) {
    auto screen = rt::make<WiredScreen>(engine.stage());
    holder->addChild(screen);
    poke(*screen);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"button", "screen", "press", "key"}));

    // A child of the screen leaving is not the screen leaving.
    auto child = rt::make<rt::Container>();
    screen->addChild(child);
    screen->removeChild(*child);
    screen->heard.clear();
    poke(*screen);
    EXPECT_EQ(screen->heard.size(), 4u);

    holder->removeChild(*screen);
    screen->heard.clear();
    poke(*screen);
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_FALSE(engine.stage().hasEventListener(rt::EventType::KeyDown));
    EXPECT_FALSE(screen->button->hasEventListener(rt::EventType::Click));
}

TEST_F(ScreenWiringTest, AScreenThatDiesUnwiresWhatItWiredOutsideItself) {
    {
        auto screen = rt::make<WiredScreen>(engine.stage());
        holder->addChild(screen);
        ASSERT_TRUE(engine.stage().hasEventListener(rt::EventType::KeyDown));
        // Torn down with its parent, never removed on its own.
        holder.reset();
        engine.stage().removeChildren();
    }
    rt::KeyboardEvent key(std::string(rt::EventType::KeyDown), rt::KeyCode::Back);
    engine.stage().dispatchEvent(key); // would call into the dead screen
    EXPECT_FALSE(engine.stage().hasEventListener(rt::EventType::KeyDown));
}

TEST_F(ScreenWiringTest, LeavingStopsTheScreensOwnTweensAndDelayedCallsButNoOneElses) {
    auto screen = rt::make<WiredScreen>(engine.stage());
    holder->addChild(screen);
    screen->startMoving();
    // Someone else's tween of the same art goes on.
    auto other = rt::make<rt::Container>();
    int othersRan = 0;
    rt::Tween::to(screen->button, 1, {{"alpha", 0.5}},
                  {.onComplete = [&othersRan] { ++othersRan; }, .owner = std::weak_ptr<const void>(other)});
    seconds(0.25);
    screen->heard.clear();

    // Taken off and still alive (the manager keeps it to the next frame): nothing of its own runs.
    holder->removeChild(*screen);
    seconds(2);
    EXPECT_TRUE(screen->heard.empty());
    EXPECT_LT(screen->button->x(), 100);
    EXPECT_EQ(screen->button->y(), 0);
    EXPECT_EQ(othersRan, 1);
    EXPECT_DOUBLE_EQ(screen->button->alpha(), 0.5);

    // The same while it stays on: all three run.
    auto staying = rt::make<WiredScreen>(engine.stage());
    holder->addChild(staying);
    staying->startMoving();
    seconds(2);
    EXPECT_EQ(staying->heard, (std::vector<std::string>{"set", "delayed call", "tween done"}));
}

TEST_F(ScreenWiringTest, AOneShotListenerHearsOneClickNamedOrNot) {
    auto screen = rt::make<WiredScreen>(engine.stage());
    holder->addChild(screen);
    screen->listenOnce();
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
    screen->button->dispatchEvent(click);
    screen->button->dispatchEvent(click);
    EXPECT_EQ(screen->heard,
              (std::vector<std::string>{"button", "once", "named once", "screen", "button", "screen"}));

    // Under its name it can be wired again once it has fired.
    screen->heard.clear();
    screen->listenOnce();
    screen->button->dispatchEvent(click);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"button", "once", "named once", "screen"}));
}

TEST_F(ScreenWiringTest, ADelayedCallWhoseScreenLeftAndDiedNeverRuns) {
    int ran = 0;
    {
        auto screen = rt::make<WiredScreen>(engine.stage());
        holder->addChild(screen);
        rt::Tween::delayedCall(
            0.5, [&ran, s = screen.get()] { ran += s->heard.empty() ? 1 : 2; }, screen->owner());
        rt::Tween::to(screen->button, 1, {{"x", 100}},
                      {.onComplete = [&ran] { ran += 10; }, .owner = screen->owner()});
        holder->removeChild(*screen);
    }
    seconds(2);
    EXPECT_EQ(ran, 0);
}

} // namespace
