#include "runtime/core/MainQueue.h"

#include <mutex>
#include <vector>

namespace rt {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> pending;
} // namespace

void MainQueue::post(std::function<void()> task) {
    std::lock_guard lock(queueMutex);
    pending.push_back(std::move(task));
}

void MainQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(pending);
    }
    for (auto& task : batch) task();
}

bool MainQueue::empty() {
    std::lock_guard lock(queueMutex);
    return pending.empty();
}

} // namespace rt
