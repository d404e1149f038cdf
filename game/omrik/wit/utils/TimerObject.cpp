/*
 * Counts one timer down: the timekeeper calls tick on its frames, tick runs the callbacks, and the
 * end of the last interval takes the timer out again. Joining and leaving both go through the
 * static Timekeeper, so the timer stores no link to it.
 */
#include "omrik/wit/utils/TimerObject.h"

#include "omrik/wit/utils/Timekeeper.h"

#include "runtime/core/Log.h"

namespace omrik::wit::utils {

TimerObject::TimerObject(double duration, int count, TimerOptions options)
    : initial_delay(options.initial_delay.value_or(duration)), frame(options.frame),
      onIntervalDone(std::move(options.onIntervalDone)),
      intervalArguments(std::move(options.intervalArguments)), onComplete(std::move(options.onComplete)),
      completeArguments(std::move(options.completeArguments)), onFrame(std::move(options.onFrame)),
      intervals_(count), timeleft_(duration) {}

void TimerObject::tick(double elapsed) {
    // Keeps the timer alive to the end of the call, since a callback may kill it and drop the last
    // other reference.
    auto keep = weak_from_this().lock();
    timeleft_ -= frame ? 1 : elapsed;
    if (onFrame) {
        // A copy, so that the function may replace onFrame while it runs.
        auto fn = onFrame;
        fn();
    }
    // Exactly 0 is not yet the end: a frame timer of 2 goes 1, 0, -1 and ends on its third tick.
    if (timeleft_ >= 0) return;
    if (intervals_ == 1) {
        if (onComplete) {
            auto fn = onComplete;
            fn(Params(completeArguments));
        }
        destroy();
        return;
    }
    if (onIntervalDone) {
        auto fn = onIntervalDone;
        fn(Params(intervalArguments));
    }
    // A count of 0 stays 0, so it never meets the test for 1 above and the timer repeats.
    if (intervals_ > 0) --intervals_;
    timeleft_ = initial_delay;
}

void TimerObject::destroy() { Timekeeper::kill(*this); }

// The timer must already be owned by a shared_ptr, or shared_from_this throws.
void TimerObject::enlist(Timekeeper*) { Timekeeper::enlist(shared_from_this()); }

void TimerObject::setTimeleft(double) {
    rt::Log::line("Not in your power to temper with! timeleft@" + toString());
}

void TimerObject::setIntervals(int) {
    rt::Log::line("Not in your power to temper with! intervals@" + toString());
}

} // namespace omrik::wit::utils
