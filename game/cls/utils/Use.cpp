/*
 * Stateless helpers that screens call directly, each finishing its work before it returns.
 * Placement makes the object visible first and then sets x and y through the tween engine, from a
 * target or from given coordinates. Only a refused link goes through Tracer; the position printout
 * goes straight to the debug output.
 */
#include "cls/utils/Use.h"

#include "cls/utils/LogPart.h"
#include "cls/utils/Tracer.h"
#include "runtime/app/Links.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <cstdlib>

namespace cls::utils {

// Signs and decimal points are dropped like any other character, so "-3.5" gives 35.
double Use::getNumber(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::strtod(digits.c_str(), nullptr);
}

// The + 1 makes the upper bound reachable: for 1 to 6, r = 0.99 gives floor(5.94) + 1 = 6.
double Use::randomRange(double low, double high) {
    return std::floor(rt::Random::next() * (high - low + 1)) + low;
}

bool Use::checkEvent(const rt::DisplayObject& object, std::string_view type) {
    return object.hasEventListener(type);
}

void Use::hide(rt::DisplayObject& object) { object.setVisible(false); }

void Use::show(rt::DisplayObject& object) { object.setVisible(true); }

// Every pointer in the list is dereferenced unchecked, so none may be null.
void Use::hideAll(const std::vector<rt::DisplayObjectPtr>& objects) {
    for (const auto& o : objects) hide(*o);
}

void Use::showAll(const std::vector<rt::DisplayObjectPtr>& objects) {
    for (const auto& o : objects) show(*o);
}

void Use::move(const rt::DisplayObjectPtr& object, const rt::DisplayObject* target, double x, double y) {
    object->setVisible(true);
    if (target)
        rt::Tween::set(object, {{"x", target->x()}, {"y", target->y()}});
    else
        rt::Tween::set(object, {{"x", std::trunc(x)}, {"y", std::trunc(y)}});
}

void Use::moveLocalToGlobal(const rt::DisplayObjectPtr& object, const rt::DisplayObject* target, double x,
                            double y) {
    if (!target) return move(object, nullptr, x, y);
    object->setVisible(true);
    // Maps the target's own (0, 0), so the offsets and scales of its parents are included.
    rt::Point p = target->localToGlobal({0, 0});
    rt::Tween::set(object, {{"x", p.x}, {"y", p.y}});
}

rt::Point Use::getGlobalPos(const rt::DisplayObject& object) {
    rt::Point p = object.localToGlobal({0, 0});
    std::string text = "(x=" + LogPart::formatNumber(p.x) + ", y=" + LogPart::formatNumber(p.y) + ")";
    // Straight to the debug output, not through the log.
    rt::Log::line("point1: " + text + " & point2: " + text);
    return p;
}

void Use::buttonStatus(rt::DisplayObject& object, bool children, bool self) {
    // Only a container has the children switch; for other objects that argument has no effect.
    if (auto* c = dynamic_cast<rt::Container*>(&object)) c->setMouseChildren(children);
    object.setMouseEnabled(self);
}

void Use::gotoLink(std::string_view address, std::string_view window) {
    // A returned error means the link was refused. "[ERROR]:" has to be the second part for the
    // overlay to show the line in red.
    if (auto error = rt::Links::open(address, window))
        Tracer::log("[LINK]:", "[ERROR]:", "Error occurred!",
                    "Couldn't navigate to URL! Cause: ", error->name + " " + error->message);
}

} // namespace cls::utils
