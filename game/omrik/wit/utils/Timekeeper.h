#pragma once
// The frame timer: one instance per runtime (summon()), shared by the framework and the cross-promotion kit,
// that ticks every live countdown once per frame with the milliseconds since its previous frame.
// It hears frames only while a timer is live. A timer enlisted while others run is charged, on its
// first tick, with the whole time since the previous frame.
//
// Ownership: the timekeeper holds its live timers; a killed or completed one is let go.
// Re-entrancy: a callback may add or kill timers, itself included; a frame ticks a snapshot and
// skips timers killed meanwhile, and a timer added during a frame first ticks on the next.
#include "omrik/wit/utils/FrameLoop.h"
#include "omrik/wit/utils/Summoned.h"
#include "omrik/wit/utils/TimerObject.h"

#include <vector>

namespace omrik::wit::utils {

class Timekeeper : public Summoned<Timekeeper> {
  public:
    // These need summon() first.
    static void add(double duration, int count = 1, TimerOptions options = {});
    static void enlist(const TimerPtr& timer);
    // Does nothing for a timer that is not live.
    static void kill(const TimerObject& timer);

    static int count();
    static bool isAlive();
    static bool isLive(const TimerObject& timer);

  private:
    friend class Summoned<Timekeeper>;
    Timekeeper() = default;
    void tick();

    std::vector<TimerPtr> timers_;
    double lastTime_ = 0;
    FrameLoop loop_{[this] { tick(); }};
};

} // namespace omrik::wit::utils
