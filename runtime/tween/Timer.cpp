/*
 * Controls a repeating timer through a state object shared with the tween engine. start() hands
 * that state over; stopping only clears its running flag and never calls the engine.
 */
#include "runtime/tween/Timer.h"

#include "runtime/tween/detail/TimerState.h"

#include <algorithm>

namespace rt {

Timer::Timer(double intervalMs, int repeatCount, TweenEngine& engine)
    : state_(std::make_shared<detail::TimerState>()), engine_(&engine) {
    setIntervalMs(intervalMs);
    setRepeatCount(repeatCount);
}

// state_ is null once the timer has been moved from.
Timer::~Timer() {
    if (state_) state_->running = false;
}

// The replaced timer must be stopped first, as the engine may still share its state.
Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        if (state_) state_->running = false;
        state_ = std::move(other.state_);
        engine_ = other.engine_;
    }
    return *this;
}

void Timer::setOnTick(std::function<void()> fn) { state_->onTick = std::move(fn); }
void Timer::setOnComplete(std::function<void()> fn) { state_->onComplete = std::move(fn); }

void Timer::start() {
    if (state_->running) return;
    // Only a finished run starts over: with repeatCount 3, a timer stopped at count 2 keeps it and
    // has one tick left.
    if (state_->repeatCount > 0 && state_->count >= state_->repeatCount) state_->count = 0;
    state_->elapsedMs = 0.0;
    state_->running = true;
    engine_->addTimer(state_);
}

void Timer::stop() { state_->running = false; }

void Timer::reset() {
    state_->running = false;
    state_->count = 0;
    state_->elapsedMs = 0.0;
}

bool Timer::isRunning() const { return state_->running; }
int Timer::currentCount() const { return state_->count; }
double Timer::intervalMs() const { return state_->intervalMs; }
// The argument order matters for NaN: the comparison fails and 1.0 is kept.
void Timer::setIntervalMs(double ms) { state_->intervalMs = std::max(1.0, ms); }
int Timer::repeatCount() const { return state_->repeatCount; }
// A negative count becomes 0, which means repeat until stopped.
void Timer::setRepeatCount(int count) { state_->repeatCount = std::max(0, count); }

} // namespace rt
