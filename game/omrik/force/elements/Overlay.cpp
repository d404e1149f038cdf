/*
 * Fades a rectangle in and out and blocks input while it is up. init must come first: it builds
 * the rectangle and sets available, without which show and hide do nothing. show starts swallowing
 * input before its fade and hide stops before its own; both then go through fade, which kills a
 * running animation first. The fade changes theOverlay's alpha, while visibility is set on the
 * overlay itself.
 */
#include "omrik/force/elements/Overlay.h"

#include "omrik/wit/animations/Animator.h"

namespace omrik::force::elements {
namespace {

using wit::animations::Animator;
using wit::animations::Easing;

// Built from the overlay's address and a name, so the same key can be made again for the removal
// without storing it.
rt::ListenerKey pressKey(const Overlay* o) { return rt::ListenerKey(o, "swallowPress"); }
rt::ListenerKey clickKey(const Overlay* o) { return rt::ListenerKey(o, "swallowClick"); }

} // namespace

Overlay::Overlay(const wit::CorePtr& core) : base::Background(core) {
    // This also keeps PillarClip's stage listener from registering the redraw later, since it
    // passes on the stored flag.
    setResizeable(false);
    constantProportions = false;
}

void Overlay::init(rt::Container& parent, double w, double h, double a, unsigned c) {
    theOverlay = rt::make<rt::MovieClip>();
    theOverlay->setName("theOverlay");
    theOverlay->graphics().beginFill(c);
    // Centred on the origin: 800 x 600 runs from (-400, -300) to (400, 300).
    theOverlay->graphics().drawRect(-w / 2, -h / 2, w, h);
    theOverlay->graphics().endFill();
    theOverlay->setAlpha(0);
    overlay_alpha = a;
    addChild(theOverlay);
    setVisible(false);
    available = true;
    parent.addChild(self());
}

void Overlay::show() {
    if (!available) return;
    setVisible(true);
    registerEvents();
    fade(overlay_alpha, show_time, Easing::normal, [](Overlay& o) { o.fireEvent(SHOW_FINISHED); });
}

void Overlay::hide() {
    if (!available) return;
    unregisterEvents();
    fade(0, hide_time, Easing::easeIn, [](Overlay& o) {
        o.setVisible(false);
        o.fireEvent(HIDE_FINISED);
    });
}

void Overlay::registerEvents() {
    // Capture listeners on the overlay hear a press on the rectangle before the rectangle does.
    addEventListener(rt::EventType::MouseDown, pressKey(this),
                     [this](rt::Event& e) {
                         e.stopImmediatePropagation();
                         if (clickable) fireEvent(CLICKED);
                     },
                     {.capture = true, .priority = 1000});
    addEventListener(rt::EventType::Click, clickKey(this),
                     [](rt::Event& e) {
                         e.stopImmediatePropagation();
                         e.preventDefault();
                     },
                     {.capture = true, .priority = 1000});
}

void Overlay::unregisterEvents() {
    // The capture flag must match the registration, or the listener is not found.
    removeEventListener(rt::EventType::MouseDown, pressKey(this), true);
    removeEventListener(rt::EventType::Click, clickKey(this), true);
}

void Overlay::beginVisible() {
    stopFade();
    if (theOverlay) theOverlay->setAlpha(1);
    setVisible(true);
}

void Overlay::fade(double to, int ms, wit::animations::EaseFunction ease,
                   std::function<void(Overlay&)> done) {
    stopFade();
    // Weak, so a pending fade does not keep the overlay alive; if the overlay has gone, done is
    // skipped.
    std::weak_ptr<Overlay> weak = std::static_pointer_cast<Overlay>(self());
    fade_ = Animator::summon().add(theOverlay, ms, {{"alpha", to}},
                                   {.ease = std::move(ease), .endFunction = [weak, done](const wit::Params&) {
                                        if (auto o = weak.lock()) done(*o);
                                    }});
}

void Overlay::stopFade() {
    // fade_ stays set after a fade ends, so kill can also meet a finished animation.
    if (fade_) fade_->kill();
    fade_.reset();
}

} // namespace omrik::force::elements
