#pragma once
// The framework's tween engine: one instance per runtime (summon()), which computes every enlisted tween once
// per frame at the same clock reading, in no particular order. It hears frames only while it has a
// tween to run, so an idle animator does no work at all.
//
// The cross-promotion kit runs a second engine of this kind, with its own list and frame loop; the
// two never share a tween.
//
// Re-entrancy: end functions, per-frame functions and links may enlist, kill or pause any tween.
// A frame walks a snapshot of the list and skips tweens that left it meanwhile; a tween enlisted
// during a frame is first computed on the next one.
#include "omrik/wit/animations/AnimationObject.h"
#include "omrik/wit/utils/FrameLoop.h"
#include "omrik/wit/utils/Summoned.h"

#include <memory>
#include <string>
#include <vector>

namespace omrik::wit::animations {

class Animator : public utils::Summoned<Animator>, public std::enable_shared_from_this<Animator> {
  public:
    virtual ~Animator() = default;
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // The singleton cannot be replaced: this prints who tried and changes nothing.
    static void setMain(const Animator* other);

    // A new tween of `object`, enlisted at once.
    AnimationPtr add(std::shared_ptr<rt::Animatable> object, double animationTime, Properties targets,
                     AnimationOptions options = {});
    // The same, not enlisted.
    AnimationPtr create(std::shared_ptr<rt::Animatable> object, double animationTime, Properties targets,
                        AnimationOptions options = {});
    // Starts the tween, or starts it again from the object's current values.
    AnimationPtr enlist(AnimationPtr tween);
    // Out of the list, then its links are enlisted.
    void remove(AnimationObject& tween);
    // Out of the list only.
    void removeAnimation(AnimationObject& tween);
    void pause(AnimationObject& tween);
    void resume(AnimationObject& tween);
    // Tweens in the list (paused ones are not).
    int getAnimationsNumber() const { return static_cast<int>(list_.size()); }
    bool isListening() const { return loop_.running(); }

    virtual std::string toString() const { return "[object Animator]"; }

  protected:
    friend class utils::Summoned<Animator>;
    Animator() = default;
    virtual AnimationPtr makeTween(std::shared_ptr<rt::Animatable> object, double animationTime,
                                   Properties targets, AnimationOptions options);

  private:
    friend class AnimationObject;
    void tick();
    void forgetPause(AnimationObject& tween);

    std::vector<AnimationPtr> list_;
    std::vector<AnimationPtr> paused_;
    utils::FrameLoop loop_{[this] { tick(); }};
};

} // namespace omrik::wit::animations
