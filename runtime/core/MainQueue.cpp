/*
 * Each runtime has one queue, guarded by a mutex that is held only to append, swap or test. The
 * static functions at the end forward to the current runtime's queue.
 */
#include "runtime/core/MainQueue.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/detail/MainQueueState.h"

namespace rt {
namespace detail {

void MainQueueState::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
}

void MainQueueState::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Runs unlocked, so a task may itself post; that task lands in pending_, not in this batch.
    for (auto& task : batch) task();
}

bool MainQueueState::empty() {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

// Drops tasks without running them, and returns only once it has seen the queue empty.
void MainQueueState::clear() {
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            batch.swap(pending_);
        }
        // Outside the lock: what a task holds may post while it dies.
        batch.clear();
    }
}

} // namespace detail

void MainQueue::post(std::function<void()> task) { Runtime::current().mainQueue().post(std::move(task)); }
void MainQueue::drain() { Runtime::current().mainQueue().drain(); }
bool MainQueue::empty() { return Runtime::current().mainQueue().empty(); }

} // namespace rt
