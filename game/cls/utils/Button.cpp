/*
 * Attaches mouse feedback to library clips through listeners stored under fixed keys. bindTo
 * registers attach as the behaviour; attach stops the clip and calls addHandlers at once or when
 * the clip reaches the stage. Each listener then changes scale or frame, and removeHandlers drops
 * them by the same keys when the clip leaves.
 */
#include "cls/utils/Button.h"

#include "cls/sound/MusicSound.h"
#include "runtime/tween/Tween.h"

namespace cls::utils {
namespace {

// Listener keys are per object; one owner tag serves every button.
const char kOwner = 0;
// Adding and removing must use the same owner and name, since lambdas cannot be compared to find a
// listener again.
rt::ListenerKey key(const char* name) { return rt::ListenerKey(&kOwner, name); }

void setScale(rt::MovieClip& clip, double sx, double sy) {
    rt::Tween::set(clip.self(), {{"scaleX", sx}, {"scaleY", sy}});
}

bool twoFrames(const rt::MovieClip& clip) { return clip.totalFrames() == 2; }
bool onStopFrame(const rt::MovieClip& clip) { return clip.currentFrameLabel() == "stop"; }

void onOver(rt::MovieClip& clip, rt::Event& e) {
    e.stopImmediatePropagation();
    setScale(clip, 1.05, 1.05);
}

void onOut(rt::MovieClip& clip, rt::Event& e) {
    e.stopImmediatePropagation();
    setScale(clip, 1, 1);
    // Leaving while pressed brings no click on this clip, so the pressed frame is undone here.
    if (twoFrames(clip) && !onStopFrame(clip)) clip.gotoAndStop(1);
}

void onPress(rt::MovieClip& clip, rt::Event& e) {
    e.stopImmediatePropagation();
    if (twoFrames(clip)) {
        // The move comes first because onStopFrame reads the label of the current frame.
        clip.gotoAndStop(2);
        if (onStopFrame(clip)) setScale(clip, 0.9, 0.9);
    } else {
        // The step is relative: a hovered clip goes from 1.05 to 0.95, one at rest from 1 to 0.9.
        setScale(clip, clip.scaleX() - 0.1, clip.scaleY() - 0.1);
    }
}

// Resets only the scale; a two-frame clip stays on frame 2 until the click or the mouse leaving.
void onRelease(rt::MovieClip& clip) { setScale(clip, 1, 1); }

void onClick(rt::MovieClip& clip) {
    if (twoFrames(clip)) {
        sound::MusicSound::btnClickSound2();
        if (!onStopFrame(clip))
            clip.gotoAndStop(1);
        else
            setScale(clip, 1, 1);
    } else {
        sound::MusicSound::btnClickSound();
        setScale(clip, 1, 1);
    }
}

void removeHandlers(rt::MovieClip& clip) {
    clip.removeEventListener(rt::EventType::Click, key("click"));
    clip.removeEventListener(rt::EventType::MouseDown, key("press"));
    clip.removeEventListener(rt::EventType::MouseUp, key("release"));
    clip.removeEventListener(rt::EventType::MouseOut, key("out"));
    clip.removeEventListener(rt::EventType::MouseOver, key("over"));
    clip.removeEventListener(rt::EventType::RemovedFromStage, key("removed"));
}

void addHandlers(rt::MovieClip& clip) {
    // The clip owns its listeners, so a raw pointer to it stays valid inside them.
    rt::MovieClip* c = &clip;
    // With this listener gone, a later return to the stage does not register the handlers again.
    clip.removeEventListener(rt::EventType::AddedToStage, key("added"));
    clip.setButtonMode(true);
    clip.addEventListener(rt::EventType::Click, key("click"), [c](rt::Event&) { onClick(*c); });
    clip.addEventListener(rt::EventType::MouseDown, key("press"), [c](rt::Event& e) { onPress(*c, e); });
    clip.addEventListener(rt::EventType::MouseUp, key("release"), [c](rt::Event&) { onRelease(*c); });
    clip.addEventListener(rt::EventType::MouseOut, key("out"), [c](rt::Event& e) { onOut(*c, e); });
    clip.addEventListener(rt::EventType::MouseOver, key("over"), [c](rt::Event& e) { onOver(*c, e); });
    clip.addEventListener(rt::EventType::RemovedFromStage, key("removed"),
                          [c](rt::Event&) { removeHandlers(*c); });
}

} // namespace

void Button::bindTo(rt::Library& library) { library.bindBehaviour(kBehaviour, &Button::attach); }

void Button::attach(rt::MovieClip& clip) {
    // The two frames serve as normal and pressed looks, so the clip must not play through them.
    clip.stop();
    rt::MovieClip* c = &clip;
    // A clip already on the stage has had its added event, so waiting for it would leave the
    // button without handlers.
    if (clip.stage())
        addHandlers(clip);
    else
        clip.addEventListener(rt::EventType::AddedToStage, key("added"),
                              [c](rt::Event&) { addHandlers(*c); });
}

} // namespace cls::utils
