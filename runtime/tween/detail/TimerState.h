#pragma once
// The shared state of one Timer: owned by the Timer and, while it runs, by the engine's timer list.
#include <functional>

namespace rt::detail {

struct TimerState {
    double intervalMs = 1000.0;
    int repeatCount = 0;
    int count = 0;
    double elapsedMs = 0.0;
    bool running = false;
    bool listed = false;
    std::function<void()> onTick;
    std::function<void()> onComplete;

    // Ticks once for every whole interval that `ms` completes.
    void advance(double ms);
};

} // namespace rt::detail
