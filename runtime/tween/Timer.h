#pragma once
// A repeating timer on the tween engine's clock: ticks every interval (milliseconds of engine time,
// at least 1), `repeatCount` times (0: until stopped), then completes and stops. An update that spans
// several intervals ticks once for each. Not stopped by the engine's killAll: its owner stops it.
// Destroying the Timer stops it; callbacks may stop, reset or destroy the timer that is ticking. The
// engine must outlive the Timer; a moved-from Timer may only be assigned to or destroyed.
#include "runtime/tween/TweenEngine.h"

#include <functional>
#include <memory>

namespace rt {

class Timer {
  public:
    explicit Timer(double intervalMs, int repeatCount = 0, TweenEngine& engine = TweenEngine::main());
    ~Timer();
    Timer(Timer&& other) noexcept = default;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setOnTick(std::function<void()> fn);
    void setOnComplete(std::function<void()> fn);

    // Counts a fresh interval from now. A timer that completed starts a new run from count 0.
    void start();
    // Keeps the count; the time into the current interval is dropped.
    void stop();
    // Stops and sets the count to 0.
    void reset();

    bool isRunning() const;
    // Ticks so far in this run.
    int currentCount() const;
    double intervalMs() const;
    // Takes effect from the next tick.
    void setIntervalMs(double ms);
    int repeatCount() const;
    void setRepeatCount(int count);

  private:
    std::shared_ptr<detail::TimerState> state_;
    TweenEngine* engine_;
};

} // namespace rt
