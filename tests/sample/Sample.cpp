// A tiny sample of the runtime: the fixture library's title screen with a clip that plays frames
// and labels, a frame script, buttons that grow under the pointer and shrink when pressed, and
// doors that slide open on a tween. Runs in a window, or headless with --script FILE.
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/Tween.h"

#include <cstdio>
#include <string>

namespace {

// Hover growth and press feedback, as the game's buttons have it.
void buttonBehaviour(rt::MovieClip& clip) {
    // A two-frame button uses its second frame as the pressed picture, so it must rest on a frame
    // instead of playing through both.
    clip.stop();
    clip.setButtonMode(true);
    // The handlers capture a plain pointer, since a shared one held by the clip's own listeners
    // would keep the clip alive.
    rt::MovieClip* raw = &clip;
    clip.addEventListener(rt::EventType::MouseOver, [raw](rt::Event&) {
        rt::Tween::set(raw->self(), {{"scale", 1.05}});
    });
    clip.addEventListener(rt::EventType::MouseOut, [raw](rt::Event&) {
        rt::Tween::set(raw->self(), {{"scale", 1.0}});
        // A press released outside the button may bring no click, so leaving also restores the
        // first frame. A clip whose current label is "stop" stays where it is.
        if (raw->totalFrames() == 2 && raw->currentLabel() != "stop") raw->gotoAndStop(1);
    });
    clip.addEventListener(rt::EventType::MouseDown, [raw](rt::Event&) {
        // Other clips shrink from their present scale: 1.05 under the pointer becomes 0.95.
        // Leaving and clicking set 1.0 outright, so presses do not add up.
        if (raw->totalFrames() == 2)
            raw->gotoAndStop(2);
        else
            rt::Tween::set(raw->self(), {{"scale", raw->scaleX() - 0.1}});
    });
    clip.addEventListener(rt::EventType::Click, [raw](rt::Event&) {
        rt::Log::line("[SAMPLE]: click " + raw->name());
        rt::Tween::set(raw->self(), {{"scale", 1.0}});
        if (raw->totalFrames() == 2 && raw->currentLabel() != "stop") raw->gotoAndStop(1);
    });
}

} // namespace

// Returns 2 if the engine does not start, 1 if the library, the title clip or the script fails,
// and 0 otherwise.
int main(int argc, char** argv) {
    std::string script;
    // Stopping one short of the end means a last "--script" with no file after it is ignored, and
    // the sample opens its window.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--script") script = argv[i + 1];

    rt::Runtime runtime({.backend = script.empty() ? rt::BackendKind::Window : rt::BackendKind::Headless,
                         .soundFolder = SHOP_GENERATED_DIR "/sounds",
                         .fontFolder = SHOP_FONT_DIR,
                         .title = "Runtime sample"});
    rt::Engine engine(runtime);
    if (std::string error = engine.start(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    rt::Library library;
    library.bindBehaviour("Button", buttonBehaviour);
    // A draw below 0.5 jumps to "closed"; otherwise the clip starts again at frame 1 and draws
    // anew when it next reaches frame 11.
    library.bindFrameScript("eyes", 11, [](rt::MovieClip& eyes) {
        bool blink = rt::Random::next() < 0.5;
        rt::Log::line(std::string("[SAMPLE]: eyes ") + (blink ? "close" : "stay open"));
        blink ? eyes.gotoAndPlay("closed") : eyes.gotoAndPlay(1);
    });
    if (!library.loadFolder(SHOP_TEST_FIXTURES "/library")) return 1;
    auto title = library.createClip("title_screen");
    if (!title) return 1;
    engine.stage().addChild(title);
    // Without "bg" or "doors" the sample simply runs with no door tween. The cast is unchecked, so
    // "bg" has to be a container.
    auto doors = title->getChildByName("bg")
                     ? std::static_pointer_cast<rt::Container>(title->getChildByName("bg"))
                           ->childAs<rt::Container>("doors")
                     : nullptr;
    if (doors) {
        // Both moves are relative to where the library placed the doors. They share delay and
        // length, so one completion line, at about three seconds, speaks for both.
        rt::Tween::to(doors->getChildByName("door1"), 2.0, {{"x", rt::by(-100)}}, {.delay = 1.0});
        rt::Tween::to(doors->getChildByName("door2"), 2.0, {{"x", rt::by(100)}},
                      {.delay = 1.0, .onComplete = [] { rt::Log::line("[SAMPLE]: doors open"); }});
    }
    if (!script.empty()) {
        rt::ScriptRunner runner(engine);
        return runner.runFile(script) ? 0 : 1;
    }
    engine.run();
    return 0;
}
