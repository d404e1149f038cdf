#include "runtime/events/Connection.h"

#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

bool Connection::disconnect() {
    auto listener = listener_.lock();
    listener_.reset();
    // A listener not marked removed still has its dispatcher: dying marks them all.
    if (!listener || listener->removed) return false;
    return listener->dispatcher->removeListener(*listener);
}

bool Connection::connected() const {
    auto listener = listener_.lock();
    return listener && !listener->removed;
}

void ConnectionBag::add(Connection connection) {
    std::erase_if(connections_, [](const Connection& c) { return !c.connected(); });
    connections_.push_back(std::move(connection));
}

void ConnectionBag::disconnectAll() {
    // Taken out first: a disconnected handler may add to the bag again.
    auto all = std::move(connections_);
    connections_.clear();
    for (auto& c : all) c.disconnect();
}

std::size_t ConnectionBag::connectedCount() const {
    return static_cast<std::size_t>(std::count_if(connections_.begin(), connections_.end(),
                                                  [](const Connection& c) { return c.connected(); }));
}

} // namespace rt
