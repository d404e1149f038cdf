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

struct Listener;

struct FrameListener {
    EventDispatcher* dispatcher;
    // Expires with the dispatcher, so the broadcast never calls a dead object.
    std::weak_ptr<bool> alive;
};

// Working room of one dispatch: its path, the nodes kept alive on it and the snapshot of the
// listeners being called. Kept between dispatches (emptied, not freed), one per depth of nested
// dispatch, so a steady frame allocates nothing; owned through pointers so that a deeper dispatch
// growing the list never moves the room an outer one is using.
struct DispatchRoom {
    std::vector<EventDispatcher*> path;
    std::vector<std::shared_ptr<const void>> keep;
    std::vector<std::shared_ptr<Listener>> snapshot;
};

struct EventsState {
    // In the order the dispatchers first listened for the per-frame event.
    std::vector<FrameListener> frameListeners;
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<DispatchRoom>> rooms; // [depth]
    std::size_t depth = 0;                            // dispatches under way
    std::vector<FrameListener> frameSnapshot;
    bool broadcasting = false;
};

} // namespace rt::detail
