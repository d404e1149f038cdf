#pragma once
// Three small scale effects on display objects, run on the application's tween engine. They last
// until the object's tweens are stopped (every screen stops all tweens when it leaves).
#include "runtime/display/DisplayObject.h"
#include "runtime/tween/TweenHandle.h"

namespace cls::utils {

class Tweens {
  public:
    Tweens() = delete;

    // Shows the object at scale 0 and grows it to 1 in 0.5 s with a small overshoot (back-out).
    static void popUp(const rt::DisplayObjectPtr& object);
    // Stops the object's tweens, then forever: four 0.25 s legs between scale 1.2 and 1 (ending at
    // 1.2), the pop sound, and a 5 s rest.
    static void pulse(const rt::DisplayObjectPtr& object);
    // Shows the object at scale 1, then every 4 s: a 3 s wait, a 0.5 s squeeze to 0.9 wide, a 0.5 s
    // squeeze to 0.9 high, and again from scale 1.
    static void pulseObj(const rt::DisplayObjectPtr& object);

    // The latest pulse; earlier ones run on until the screen stops all tweens.
    static const rt::TweenTimeline& lastPulse() { return pulse_; }
    // Forgets the latest pulse, as a fresh launch has it (see GameStatics).
    static void reset() { pulse_ = {}; }

  private:
    inline static rt::TweenTimeline pulse_;
};

} // namespace cls::utils
