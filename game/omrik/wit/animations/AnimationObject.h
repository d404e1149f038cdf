#pragma once
// One tween of the framework's animator: numeric properties of one object towards target values,
// after an optional delay, on one of the Easing curves, then an end function and follow-up tweens.
//
// Timing is in whole milliseconds of the runtime's clock and is computed from the start time on
// every frame, never accumulated, so a slow frame does not slow a tween down. The first computed
// step is at least `mininumDt` past the start (one frame's time for objects on a stage), so it
// always moves.
//
// Ownership: tweens live in shared_ptrs (the animator holds those it runs; a tween holds its
// links). The animated object is held weakly: a tween whose object has gone leaves the animator
// without its end function. A loop of links keeps its tweens alive until one is unlinked.
#include "omrik/wit/Params.h"
#include "omrik/wit/animations/Easing.h"
#include "omrik/wit/utils/FrameLoop.h"

#include "runtime/core/Animatable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace omrik::wit::animations {

class Animator;
class AnimationObject;
using AnimationPtr = std::shared_ptr<AnimationObject>;
using Properties = std::map<std::string, double, std::less<>>;

// What a tween takes from its options; each field lands on the tween under the same name.
struct AnimationOptions {
    int delay = 0; // ms before the tween starts
    EaseFunction ease = Easing::normal;
    ParamsFunction endFunction{};
    Params endParameters{};
    std::function<void()> onFrame{};  // on every computed frame after the start
    std::vector<AnimationPtr> link{}; // enlisted in this order when the tween ends
    std::string id{};                 // names the tween in debug prints
    double ratioGrow = 0.001;         // one quantum, as a share of the distance
    int mininumDt = 20;               // ms; one frame's time instead for an object on a stage
};

class AnimationObject : public std::enable_shared_from_this<AnimationObject> {
  public:
    AnimationObject(std::shared_ptr<rt::Animatable> object, double animationTime, Properties targetProperties,
                    AnimationOptions options = {});
    virtual ~AnimationObject() = default;
    AnimationObject(const AnimationObject&) = delete;
    AnimationObject& operator=(const AnimationObject&) = delete;

    // Once enlisted, the animator moves the tween to its pause list and back; resuming continues
    // where it stopped (the paused time is not counted).
    void pause();
    void resume();
    // Stops where it is: the properties keep their values. With doLink the links start, with
    // doEndFunction the end function runs (links first).
    void kill(bool doEndFunction = false, bool doLink = false);
    // The next frame checks the delay again and restarts the timing from there.
    void reset();

    // Called by the animator.
    void enlist(Animator& animator);
    void compute(double now);
    void doStep(double dt);
    void checkDelay(double now);
    void lastCompute();

    // Prints "<<<", the tween's text form and its id.
    virtual void test() const;
    virtual std::string toString() const { return "[object AnimationObject]"; }

    bool hasStarted() const { return hasStarted_; }
    bool active() const { return active_; }
    bool isPaused() const { return isPaused_; }
    // What is left of the delay, in ms; at or below 0 once it has run out.
    double delay() const { return delay_; }
    double timeStarted() const { return timeStarted_; }
    int ratioSize() const { return ratioSize_; }
    // The animator it was last enlisted with; null before, and once that animator's runtime ended.
    Animator* animator() const { return animator_.lock().get(); }
    const Properties& initialProperties() const { return initialProperties_; }
    const Properties& ratioData() const { return ratioData_; }

    // May be changed between frames: a tween enlisted again runs to the targets and for the
    // duration as they stand then.
    std::weak_ptr<rt::Animatable> object;
    Properties targetProperties;
    int animationTime;
    EaseFunction ease;
    ParamsFunction endFunction;
    Params endParameters;
    std::function<void()> onFrame;
    std::vector<AnimationPtr> link;
    std::string id;
    double ratioGrow;
    int mininumDt;

  private:
    friend class Animator;

    int configuredDelay_;
    double delay_;
    int ratioSize_;
    Properties initialProperties_;
    Properties ratioData_;
    double timeStarted_ = 0;
    double lastTime_ = 0;
    double timePaused_ = 0;
    bool hasStarted_ = false;
    bool active_ = false;
    bool isPaused_ = false;
    bool listed_ = false; // in its animator's list
    // Weak: the animator goes with its runtime, a tween may be kept longer.
    std::weak_ptr<Animator> animator_;
};

} // namespace omrik::wit::animations
