/*
 * Poses the shopper's clip by moving it and its nested parts to frames, looking each part up by
 * name at every call. A carrier number from carrierOf selects the holder, the holder leads to the
 * basket, and the basket to its colours and goods. Nothing is cached, so a lookup sees whatever
 * the current frame holds; a part that is not found comes back null and is skipped.
 */
#include "cls/utils/Shopper.h"

#include <cmath>
#include <string>

namespace cls::utils {

// Exact comparison: 2 gives 2, while 1.5, 3 or NaN give 0.
int Shopper::carrierOf(double selectedItem) { return selectedItem == 1 ? 1 : selectedItem == 2 ? 2 : 0; }

rt::MovieClipPtr Shopper::legs() const {
    return rt::childOf<rt::MovieClip>(rt::childOf<rt::MovieClip>(character_, "walk"), "legs");
}

void Shopper::walk() const {
    if (auto l = legs()) l->gotoAndPlay(1);
}

void Shopper::halt() const {
    if (auto l = legs()) l->gotoAndStop(1);
}

void Shopper::carry(int carrier) const {
    if (character_) character_->gotoAndStop(2 + carrier);
}

rt::MovieClipPtr Shopper::holder(int carrier) const {
    if (carrier == 1) return rt::childOf<rt::MovieClip>(character_, "cos");
    if (carrier == 2) return rt::childOf<rt::MovieClip>(character_, "cart");
    return nullptr;
}

rt::MovieClipPtr Shopper::basket(int carrier) const {
    return rt::childOf<rt::MovieClip>(holder(carrier), "cos");
}

// Passing a null holder or basket on to childOf gives null parts, which the checks leave out. A
// basket without wheels simply finds none of the four names.
template <class Fn> void Shopper::eachRollingPart(int carrier, Fn fn) const {
    auto h = holder(carrier);
    auto b = basket(carrier);
    for (const auto& part :
         {rt::childOf<rt::MovieClip>(h, "legs"), b, rt::childOf<rt::MovieClip>(b, "items")})
        if (part) fn(*part);
    for (int i = 1; i <= 4; ++i)
        if (auto wheel = rt::childOf<rt::MovieClip>(h, "roata" + std::to_string(i))) fn(*wheel);
}

void Shopper::roll(int carrier) const {
    eachRollingPart(carrier, [](rt::MovieClip& part) { part.gotoAndPlay(1); });
}

void Shopper::stopRolling(int carrier) const {
    eachRollingPart(carrier, [](rt::MovieClip& part) { part.gotoAndStop(1); });
}

int Shopper::colours(int carrier) const {
    auto up = rt::childOf<rt::MovieClip>(basket(carrier), "up");
    return up ? up->totalFrames() : 0;
}

void Shopper::paint(int carrier, int colour) const {
    auto b = basket(carrier);
    for (const char* part : {"up", "down"})
        if (auto p = rt::childOf<rt::MovieClip>(b, part)) p->gotoAndStop(colour);
}

void Shopper::dress(double selectedItem, double selectedItemColor) const {
    const int carrier = carrierOf(selectedItem);
    if (!character_ || carrier == 0) return;
    // The frame is set before the basket is looked up, since the holder belongs to the carrier's
    // own frame.
    carry(carrier);
    auto b = basket(carrier);
    if (!b) return;
    const int count = colours(carrier);
    // With 5 colours, 3 is painted, while 0, 6, 2.5 and NaN leave the basket as it is. Without an
    // `up` part the count is 0 and no colour passes.
    if (selectedItemColor >= 1 && selectedItemColor <= count &&
        selectedItemColor == std::floor(selectedItemColor))
        paint(carrier, static_cast<int>(selectedItemColor));
    if (auto items = rt::childOf(b, "items")) items->setVisible(false);
}

} // namespace cls::utils
