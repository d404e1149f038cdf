#pragma once
// Work handed to the main thread, queued in the current runtime. Any thread may post while that
// runtime lives (the mixer's notices from SDL's audio thread go straight to the queue of the runtime
// that started it); only the frame loop drains, between frames, in posting order.
#include <functional>

namespace rt {

class MainQueue {
  public:
    static void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted while draining wait for the next drain.
    static void drain();
    static bool empty();
};

} // namespace rt
