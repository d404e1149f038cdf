#pragma once
// The main-thread queue of one runtime (see MainQueue.h). Any thread may post; only the owner's
// main thread drains or clears.
#include <functional>
#include <mutex>
#include <vector>

namespace rt::detail {

class MainQueueState {
  public:
    void post(std::function<void()> task);
    void drain();
    bool empty();
    // Drops every task unrun, also those that dropping the others posts.
    void clear();

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace rt::detail
