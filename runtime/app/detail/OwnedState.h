#pragma once
// The services that code above the runtime keeps in one runtime (see PerRuntime.h), in the order
// they were made.
#include <memory>
#include <utility>
#include <vector>

namespace rt::detail {

struct OwnedState {
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services;

    // Newest first; each leaves the list before it is destroyed.
    void clear() {
        while (!services.empty()) {
            auto last = std::move(services.back().second);
            services.pop_back();
            last.reset();
        }
    }
};

} // namespace rt::detail
