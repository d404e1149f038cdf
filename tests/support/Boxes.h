#pragma once
// A named container filled with one rectangle: the smallest object that has a box, takes hits
// and can hold children, for tests that build a tree by hand.
#include "runtime/display/Container.h"

#include <string>

namespace testsupport {

inline rt::ContainerPtr filledBox(const std::string& name, double x, double y, double w, double h,
                                  unsigned colour = 0xff0000) {
    auto c = rt::make<rt::Container>();
    c->setName(name);
    c->setPosition(x, y);
    c->graphics().beginFill(colour);
    c->graphics().drawRect(0, 0, w, h);
    c->graphics().endFill();
    return c;
}

} // namespace testsupport
