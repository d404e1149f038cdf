#include "runtime/tween/detail/TimerState.h"

namespace rt::detail {

void TimerState::advance(double ms) {
    elapsedMs += ms;
    // A whole interval, up to float noise: 2000 ms built from frames of 1000/60 ms.
    constexpr double kEpsilonMs = 1e-6;
    while (running && elapsedMs >= intervalMs - kEpsilonMs) {
        elapsedMs = elapsedMs > intervalMs ? elapsedMs - intervalMs : 0.0;
        ++count;
        // Copies: a tick may replace the callbacks or drop the Timer.
        if (auto tick = onTick) tick();
        if (running && repeatCount > 0 && count >= repeatCount) {
            running = false;
            if (auto done = onComplete) done();
        }
    }
}

} // namespace rt::detail
