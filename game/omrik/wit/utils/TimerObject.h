#pragma once
// One countdown of the frame timer: intervals of `initial_delay` milliseconds (or frames), each
// ending on the first tick that takes it below 0. A timer of N intervals (N >= 1) calls
// onIntervalDone N - 1 times and onComplete once, then leaves the timekeeper; a timer of 0
// intervals calls onIntervalDone at the end of every interval and never completes. What an
// interval overshoots is not carried into the next.
#include "omrik/wit/Params.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace omrik::wit::utils {

class Timekeeper;

struct TimerOptions {
    // The length of the intervals after the first; the first is the duration given.
    std::optional<double> initial_delay{};
    bool frame = false; // count frames instead of milliseconds
    ParamsFunction onIntervalDone{};
    Params intervalArguments{};
    ParamsFunction onComplete{};
    Params completeArguments{};
    std::function<void()> onFrame{}; // on every tick
};

class TimerObject : public std::enable_shared_from_this<TimerObject> {
  public:
    explicit TimerObject(double duration, int count = 1, TimerOptions options = {});

    // Called by the timekeeper with the milliseconds since its previous tick.
    void tick(double elapsed);
    // Takes it out of the timekeeper.
    void destroy();
    // Puts it in the timekeeper (the argument is not used).
    void enlist(Timekeeper* timekeeper = nullptr);

    double timeleft() const { return timeleft_; }
    int intervals() const { return intervals_; }
    // Read only: these print a refusal and change nothing.
    void setTimeleft(double value);
    void setIntervals(int value);

    std::string toString() const { return "[object TimerObject]"; }

    double initial_delay;
    bool frame;
    ParamsFunction onIntervalDone;
    Params intervalArguments;
    ParamsFunction onComplete;
    Params completeArguments;
    std::function<void()> onFrame;

  private:
    int intervals_;
    double timeleft_;
};

using TimerPtr = std::shared_ptr<TimerObject>;

} // namespace omrik::wit::utils
