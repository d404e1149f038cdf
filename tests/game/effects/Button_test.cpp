/*
 * Drives clips bound to the button behaviour through mouse events and checks the scale, frame and
 * click sound that result. Symbols come from a small inline library, and the wiring under test
 * takes place when a clip reaches the stage, so the moment of addChild decides whose handlers run
 * first. Table-style tests dispatch events straight to a clip, while the tests about handler order
 * go through the engine's pointer. Sounds are counted from the audio recorder, which accumulates
 * within a test until it is cleared. The last test checks the game's real library instead of the
 * inline one.
 */
#include "cls/utils/Button.h"

#include "EffectsFixture.h"
#include "runtime/assets/Library.h"

using cls::utils::Button;
using effects_test::EffectsTest;

namespace {

// Three kinds of button clip, as the art draws them, and a screen holding one.
const char* kButtons = R"({
  "symbols": {
    "one_frame_btn": {"behaviour": "Button", "children": [
      {"name": "bg", "shape": [{"rect": [-50, -50, 100, 100], "fill": "#33aa33"}]}]},
    "two_frame_btn": {"behaviour": "Button", "frames": 2, "children": [
      {"name": "bg", "frames": 1, "shape": [{"rect": [-50, -50, 100, 100], "fill": "#33aa33"}]},
      {"name": "bg", "frames": 2, "shape": [{"rect": [-50, -50, 100, 100], "fill": "#227722"}]}]},
    "sound_btn": {"behaviour": "Button", "frames": 2, "labels": {"stop": 2}, "children": [
      {"name": "on", "frames": 1, "shape": [{"circle": [0, 0, 50], "fill": "#33aa33"}]},
      {"name": "off", "frames": 2, "shape": [{"circle": [0, 0, 50], "fill": "#aa3333"}]}]},
    "three_frame_btn": {"behaviour": "Button", "frames": 3, "children": [
      {"name": "bg", "shape": [{"rect": [-50, -50, 100, 100], "fill": "#3333aa"}]}]},
    "screen": {"children": [
      {"name": "bg", "shape": [{"rect": [0, 0, 1280, 800], "fill": "#eeeeee"}]},
      {"name": "play_btn", "symbol": "one_frame_btn", "x": 640, "y": 400}]}
  }
})";

enum class Ev { Over, Out, Press, Release, Click };

const char* typeOf(Ev e) {
    switch (e) {
    case Ev::Over:
        return "mouseOver";
    case Ev::Out:
        return "mouseOut";
    case Ev::Press:
        return "mouseDown";
    case Ev::Release:
        return "mouseUp";
    case Ev::Click:
        return "click";
    }
    // Reached only for a value outside the enum; the switch has no default and each enumerator
    // returns above.
    return "";
}

// Keeps a library of its own, so these tests see just the inline symbols. The button behaviour is
// bound before the symbols load and before a clip is created from them.
class ButtonTest : public EffectsTest {
  protected:
    rt::Library lib;
    void SetUp() override {
        EffectsTest::SetUp();
        Button::bindTo(lib);
        ASSERT_TRUE(lib.loadText(kButtons, "buttons_test.json"));
    }
    rt::MovieClipPtr place(const char* symbol) {
        auto clip = lib.createClip(symbol);
        clip->setPosition(640, 400);
        stage().addChild(clip);
        return clip;
    }
    // Dispatches to the clip directly, with no hit test and no implied events, so a case can press
    // without a mouseOver first. The clip's own x and y serve as the event position.
    static void send(rt::MovieClip& clip, Ev e) {
        rt::MouseEvent event(typeOf(e), clip.x(), clip.y());
        clip.dispatchEvent(event);
    }
};

// One event and the state expected right after it. Steps build on each other, since one clip goes
// through the whole list.
struct Step {
    Ev event;
    double scale;
    int frame;
};

struct FeedbackCase {
    const char* name;
    const char* symbol;
    std::vector<Step> steps;
    const char* sound; // the click sound heard, or null for none
};

} // namespace

TEST_F(ButtonTest, FeedbackTable) {
    // A press takes 0.1 off the current scale of a one-frame button: 1.05 after an over gives
    // 0.95, while 1 without an over gives 0.9. A two-frame button keeps its scale on the press and
    // shows frame 2 instead; release resets the scale, but the frame returns to 1 only on click or
    // out. The sound button scales like a one-frame button, and its frame 2 survives the out.
    const FeedbackCase cases[] = {
        {"one frame, over then tap",
         "one_frame_btn",
         {{Ev::Over, 1.05, 1}, {Ev::Press, 0.95, 1}, {Ev::Release, 1, 1}, {Ev::Click, 1, 1}},
         "gamebutton_sound"},
        {"one frame, tap without over",
         "one_frame_btn",
         {{Ev::Press, 0.9, 1}, {Ev::Release, 1, 1}, {Ev::Click, 1, 1}},
         "gamebutton_sound"},
        {"one frame, pressed and dragged off",
         "one_frame_btn",
         {{Ev::Over, 1.05, 1}, {Ev::Press, 0.95, 1}, {Ev::Out, 1, 1}},
         nullptr},
        {"two frames, tap",
         "two_frame_btn",
         {{Ev::Over, 1.05, 1}, {Ev::Press, 1.05, 2}, {Ev::Release, 1, 2}, {Ev::Click, 1, 1}},
         "gamebutton2_sound"},
        {"two frames, pressed and dragged off",
         "two_frame_btn",
         {{Ev::Press, 1, 2}, {Ev::Out, 1, 1}},
         nullptr},
        {"three frames scale like one",
         "three_frame_btn",
         {{Ev::Over, 1.05, 1}, {Ev::Press, 0.95, 1}, {Ev::Release, 1, 1}, {Ev::Click, 1, 1}},
         "gamebutton_sound"},
        {"sound button pressed on frame 1", "sound_btn", {{Ev::Press, 0.9, 2}, {Ev::Out, 1, 2}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case keeps the counts below from including the clicks of earlier rows.
        rt::Audio::recorder().clear();
        auto clip = place(c.symbol);
        EXPECT_TRUE(clip->buttonMode());
        EXPECT_FALSE(clip->isPlaying());
        for (const auto& s : c.steps) {
            send(*clip, s.event);
            EXPECT_DOUBLE_EQ(clip->scaleX(), s.scale) << typeOf(s.event);
            EXPECT_DOUBLE_EQ(clip->scaleY(), s.scale) << typeOf(s.event);
            EXPECT_EQ(clip->currentFrame(), s.frame) << typeOf(s.event);
        }
        // Summing both sounds catches a button that plays the other kind's sound as well as its
        // own.
        int heard = soundRequests("gamebutton_sound") + soundRequests("gamebutton2_sound");
        EXPECT_EQ(heard, c.sound ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(soundRequests(c.sound), 1);
        }
        stage().removeChild(*clip);
    }
}

TEST_F(ButtonTest, TheSoundButtonsClickLeavesTheFrameItsScreenChose) {
    // The screen's switch, registered before the button reaches the stage, picks the frame.
    for (bool soundOnAfter : {false, true}) {
        // Not built with place(), which would put the clip on the stage before the listener below
        // is added.
        auto clip = lib.createClip("sound_btn");
        // The raw pointer keeps the clip from owning itself through its own listener.
        clip->addEventListener(rt::EventType::Click,
                               [&, c = clip.get()](rt::Event&) { c->gotoAndStop(soundOnAfter ? 1 : 2); });
        clip->setPosition(640, 400);
        stage().addChild(clip);
        send(*clip, Ev::Press);
        send(*clip, Ev::Release);
        send(*clip, Ev::Click);
        EXPECT_EQ(clip->currentFrame(), soundOnAfter ? 1 : 2);
        EXPECT_EQ(clip->scaleX(), 1);
        stage().removeChild(*clip);
    }
    // One click per pass, counted over both passes because the recorder is not cleared between
    // them.
    EXPECT_EQ(soundRequests("gamebutton2_sound"), 2);
}

TEST_F(ButtonTest, ClicksAreSilentWithSoundOff) {
    cls::data::Repository::soundStatus = false;
    auto one = place("one_frame_btn");
    auto two = place("two_frame_btn");
    // No release is sent, so the click alone has to bring back the scale (0.9 to 1 for the first
    // button) and the frame (2 to 1 for the second).
    for (auto* c : {one.get(), two.get()}) {
        send(*c, Ev::Press);
        send(*c, Ev::Click);
        EXPECT_EQ(c->scaleX(), 1);
    }
    EXPECT_EQ(soundRequests("gamebutton_sound") + soundRequests("gamebutton2_sound"), 0);
    EXPECT_EQ(two->currentFrame(), 1);
}

TEST_F(ButtonTest, PressesStopAtTheButtonClicksGoOn) {
    auto holder = rt::make<rt::Container>();
    // The holder is on the stage before the clip joins it, so adding the clip is the moment the
    // button wires itself, between the early and the late listeners.
    stage().addChild(holder);
    std::vector<std::string> seen;
    auto clip = lib.createClip("one_frame_btn");
    clip->setPosition(640, 400);
    // Handlers the screen wired before the button reached the stage, and one after.
    for (auto type : {"mouseDown", "mouseOver", "mouseOut", "mouseUp", "click"})
        clip->addEventListener(type,
                               [&seen, t = std::string(type)](rt::Event&) { seen.push_back("early " + t); });
    holder->addChild(clip);
    for (auto type : {"mouseDown", "click"})
        clip->addEventListener(type,
                               [&seen, t = std::string(type)](rt::Event&) { seen.push_back("late " + t); });
    for (auto type : {"mouseDown", "mouseOver", "mouseUp", "click"})
        holder->addEventListener(
            type, [&seen, t = std::string(type)](rt::Event&) { seen.push_back("holder " + t); });

    // The real pointer: moving over, pressing, releasing.
    engine.pointer().move({640, 400});
    engine.pointer().press({640, 400});
    engine.pointer().release({640, 400});
    // "late mouseDown" is absent although it sits on the same clip: the button's own handler ends
    // the press there, before later listeners and the holder. Release and click still reach the
    // holder.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"early mouseOver", "early mouseDown", "early mouseUp",
                                        "holder mouseUp", "early click", "late click", "holder click"}));
    EXPECT_EQ(soundRequests("gamebutton_sound"), 1);
}

// Had the button wired itself first, its handler would have stopped the press and screenPresses
// would stay 0.
TEST_F(ButtonTest, AScreensOwnStartWiresItsHandlersBeforeItsButtonsDo) {
    auto screen = lib.createClip("screen");
    auto play = screen->childAs<rt::MovieClip>("play_btn");
    ASSERT_NE(play, nullptr);
    int screenPresses = 0;
    screen->addEventListener(rt::EventType::AddedToStage, [&](rt::Event&) {
        play->addEventListener(rt::EventType::MouseDown, [&](rt::Event&) { ++screenPresses; });
    });
    stage().addChild(screen);
    engine.pointer().press({640, 400});
    EXPECT_EQ(screenPresses, 1);
    // 0.95 and not 0.9: the pointer's press, with no move before it, also brought the over that
    // raises the scale to 1.05.
    EXPECT_DOUBLE_EQ(play->scaleX(), 0.95);
}

// Leaving the stage removes the button's listeners, including the one for the removal itself, and
// a second addChild does not wire them again. The silent click shows this, as the scale would be 1
// after a click either way.
TEST_F(ButtonTest, AButtonAddedAgainKeepsOnlyItsHandPointer) {
    auto clip = place("one_frame_btn");
    stage().removeChild(*clip);
    EXPECT_FALSE(clip->hasEventListener(rt::EventType::MouseDown));
    EXPECT_FALSE(clip->hasEventListener(rt::EventType::RemovedFromStage));
    stage().addChild(clip);
    send(*clip, Ev::Press);
    send(*clip, Ev::Click);
    EXPECT_EQ(clip->scaleX(), 1);
    EXPECT_TRUE(clip->buttonMode());
    EXPECT_EQ(soundRequests("gamebutton_sound"), 0);
}

TEST_F(EffectsTest, TheGameLibraryBindsTheButtonBehaviourAndEveryFrameScript) {
    // Each problem becomes a failure with its own text, so one run lists them all.
    for (const auto& problem : library().bindingProblems()) ADD_FAILURE() << problem;
    EXPECT_TRUE(library().bindingProblems().empty());
}
