#pragma once
// The kit's animator: an engine of the framework's kind with a singleton, a tween list and a frame
// loop of its own, running Z_AnimationObject tweens. Kit code only.
#include "more_games/Z_AnimationObject.h"
#include "omrik/wit/animations/Animator.h"

namespace more_games {

class Z_Animator : public omrik::wit::animations::Animator, public omrik::wit::utils::Summoned<Z_Animator> {
  public:
    using Summoned<Z_Animator>::summon;
    using Summoned<Z_Animator>::main;
    std::string toString() const override { return "[object Z_Animator]"; }

  protected:
    friend class omrik::wit::utils::Summoned<Z_Animator>;
    Z_Animator() = default;
    omrik::wit::animations::AnimationPtr
    makeTween(std::shared_ptr<rt::Animatable> object, double animationTime,
              omrik::wit::animations::Properties targets,
              omrik::wit::animations::AnimationOptions options) override {
        return std::make_shared<Z_AnimationObject>(std::move(object), animationTime, std::move(targets),
                                                   std::move(options));
    }
};

} // namespace more_games
