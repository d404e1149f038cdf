#pragma once
// Work handed to the main thread. Any thread may post (audio callbacks come from SDL's mixer
// thread); only the frame loop drains, between frames, in posting order.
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
