#pragma once
// The events' shared state of one runtime: the per-frame broadcast list and the serial that makes
// unique listener keys (see EventDispatcher.h).
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {
class EventDispatcher;
}

namespace rt::detail {

struct FrameListener {
    EventDispatcher* dispatcher;
    // Expires with the dispatcher, so the broadcast never calls a dead object.
    std::weak_ptr<bool> alive;
};

struct EventsState {
    // In the order the dispatchers first listened for the per-frame event.
    std::vector<FrameListener> frameListeners;
    std::uint64_t nextSerial = 1;
};

} // namespace rt::detail
