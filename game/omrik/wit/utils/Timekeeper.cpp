/*
 * Drives all listed timers from one frame loop. enlist adds a timer and starts the loop if it is
 * idle, tick hands each timer the time since the last tick, and kill stops the loop when the list
 * becomes empty. The functions work on the keeper of the current runtime, so it must be summoned
 * before timers are added.
 */
#include "omrik/wit/utils/Timekeeper.h"

#include <algorithm>
#include <cassert>

namespace omrik::wit::utils {

void Timekeeper::add(double duration, int count, TimerOptions options) {
    enlist(std::make_shared<TimerObject>(duration, count, std::move(options)));
}

void Timekeeper::enlist(const TimerPtr& timer) {
    Timekeeper* keeper = main();
    assert(keeper && "Timekeeper::summon() first");
    // A timer already listed is not added again, as it would then be ticked twice a frame.
    if (!keeper || !timer || isLive(*timer)) return;
    keeper->timers_.push_back(timer);
    if (!keeper->loop_.running()) {
        // Idle time must not reach the timers: if the loop restarts at 5000 and first ticks at
        // 5016, dt is 16, however long it stood still. While the loop runs, lastTime_ is left
        // alone because the other timers still depend on it.
        keeper->lastTime_ = clockMs();
        keeper->loop_.start();
    }
}

void Timekeeper::kill(const TimerObject& timer) {
    Timekeeper* keeper = main();
    if (!keeper) return;
    auto it = std::find_if(keeper->timers_.begin(), keeper->timers_.end(),
                           [&](const TimerPtr& t) { return t.get() == &timer; });
    if (it == keeper->timers_.end()) return;
    keeper->timers_.erase(it);
    if (keeper->timers_.empty()) keeper->loop_.stop();
}

int Timekeeper::count() { return main() ? static_cast<int>(main()->timers_.size()) : 0; }

bool Timekeeper::isAlive() { return main() && main()->loop_.running(); }

bool Timekeeper::isLive(const TimerObject& timer) {
    if (!main()) return false;
    const auto& timers = main()->timers_;
    return std::any_of(timers.begin(), timers.end(), [&](const TimerPtr& t) { return t.get() == &timer; });
}

void Timekeeper::tick() {
    double now = clockMs();
    double dt = now - lastTime_;
    lastTime_ = now;
    // A timer's tick may add or kill timers, which would invalidate iteration over timers_. The
    // copy also keeps killed timers alive until the pass ends; isLive skips them, and new ones
    // wait for the next tick.
    auto snapshot = timers_;
    for (auto& timer : snapshot)
        if (isLive(*timer)) timer->tick(dt);
}

} // namespace omrik::wit::utils
