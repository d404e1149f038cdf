#pragma once
// A tween of the kit's animator: the framework's tween, except that it prints nothing when
// tested. Its options are the declared fields only, like the framework's. Kit code only.
#include "omrik/wit/animations/AnimationObject.h"

namespace more_games {

class Z_AnimationObject : public omrik::wit::animations::AnimationObject {
  public:
    using AnimationObject::AnimationObject;
    void test() const override {}
    std::string toString() const override { return "[object Z_AnimationObject]"; }
};

} // namespace more_games
