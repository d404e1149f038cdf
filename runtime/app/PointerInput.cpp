/*
 * Each pointer action stores the position, hit-tests the stage once, settles the hover state and
 * then sends its own event, so mouseOut and mouseOver come before the mouseMove, mouseDown or
 * mouseUp that belongs to them.
 */
#include "runtime/app/PointerInput.h"

namespace rt {

DisplayObjectPtr PointerInput::targetAt(Point p) {
    DisplayObject* hit = stage_.hitTarget(p);
    return hit ? hit->self() : nullptr;
}

void PointerInput::send(const DisplayObjectPtr& target, std::string_view type) {
    if (!target) return;
    MouseEvent e(std::string(type), position_.x, position_.y);
    Point local = target->globalToLocal(position_);
    e.localX = local.x;
    e.localY = local.y;
    target->dispatchEvent(e);
}

void PointerInput::updateHover(const DisplayObjectPtr& target) {
    auto old = hovered_.lock();
    if (old == target) return;
    // Stored before the events go out, so a handler that asks for the hovered object gets the new
    // one. An old target that has left the stage gets no mouseOut.
    hovered_ = target;
    if (old && old->stage()) send(old, EventType::MouseOut);
    if (target) send(target, EventType::MouseOver);
}

void PointerInput::move(Point p) {
    position_ = p;
    auto target = targetAt(p);
    updateHover(target);
    send(target, EventType::MouseMove);
}

void PointerInput::press(Point p) {
    position_ = p;
    down_ = true;
    auto target = targetAt(p);
    updateHover(target);
    pressed_ = target;
    send(target, EventType::MouseDown);
}

void PointerInput::release(Point p) {
    position_ = p;
    down_ = false;
    auto target = targetAt(p);
    updateHover(target);
    send(target, EventType::MouseUp);
    auto pressed = pressed_.lock();
    // Forgotten before the click is sent, so one press yields at most one click.
    pressed_.reset();
    // Hit again: the mouseUp handlers may have moved things.
    if (pressed && pressed == target && pressed->stage()) send(target, EventType::Click);
}

} // namespace rt
