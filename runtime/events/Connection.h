#pragma once
// Handles to registered listeners.
//
// Connection: what adding a listener returns. Move-only; dropping it leaves the listener in place.
// ScopedConnection: disconnects when it dies or is assigned over.
// ConnectionBag: the connections a screen or dialog wired; disconnects all of them at once (when
// told, and when it dies), so unwiring never has to mirror the wiring.
//
// A handle holds its listener weakly: once the listener is removed (by any means) or its dispatcher
// has died, disconnecting does nothing and connected() answers false.
#include <memory>
#include <vector>

namespace rt {

class EventDispatcher;

namespace detail {
struct Listener;
}

class Connection {
  public:
    Connection() = default;
    Connection(Connection&& other) noexcept = default;
    Connection& operator=(Connection&& other) noexcept = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Removes the listener; false when it was already gone.
    bool disconnect();
    bool connected() const;
    explicit operator bool() const { return connected(); }

  private:
    friend class EventDispatcher;
    explicit Connection(std::weak_ptr<detail::Listener> listener) : listener_(std::move(listener)) {}
    std::weak_ptr<detail::Listener> listener_;
};

class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection_(std::move(connection)) {}
    ~ScopedConnection() { connection_.disconnect(); }
    ScopedConnection(ScopedConnection&& other) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.disconnect();
            connection_ = std::move(other.connection_);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool disconnect() { return connection_.disconnect(); }
    bool connected() const { return connection_.connected(); }
    // Gives the connection up without disconnecting it.
    Connection release() { return std::move(connection_); }

  private:
    Connection connection_;
};

class ConnectionBag {
  public:
    ConnectionBag() = default;
    ~ConnectionBag() { disconnectAll(); }
    ConnectionBag(ConnectionBag&&) noexcept = default;
    ConnectionBag& operator=(ConnectionBag&& other) noexcept {
        if (this != &other) {
            disconnectAll();
            connections_ = std::move(other.connections_);
        }
        return *this;
    }
    ConnectionBag(const ConnectionBag&) = delete;
    ConnectionBag& operator=(const ConnectionBag&) = delete;

    void add(Connection connection);
    ConnectionBag& operator+=(Connection connection) {
        add(std::move(connection));
        return *this;
    }
    // Safe from inside one of the bag's own listeners.
    void disconnectAll();
    // Listeners of this bag still registered.
    std::size_t connectedCount() const;

  private:
    std::vector<Connection> connections_;
};

} // namespace rt
