/*
 * Works on the time held by the current runtime.
 */
#include "runtime/core/Clock.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/detail/ClockState.h"

namespace rt {

double Clock::nowMs() { return Runtime::current().clock().nowMs; }
void Clock::advance(double ms) {
    // Zero, negative and NaN steps change nothing, so time cannot run backwards here.
    if (ms > 0) Runtime::current().clock().nowMs += ms;
}
void Clock::reset() { Runtime::current().clock().nowMs = 0.0; }

} // namespace rt
