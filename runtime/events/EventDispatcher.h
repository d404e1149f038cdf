#pragma once
// Listener registry and dispatch.
//
// Identity: a listener is named by a ListenerKey (an owner pointer and a name, or a fresh unique
// key). Adding a key that is already registered for the same type and phase is a no-op (the
// connection returned is the registered listener's); removing by key works; hasEventListener
// answers per type.
//
// Connections: adding returns a Connection (Connection.h) that removes the listener when told; hold
// it in a ScopedConnection or a ConnectionBag to remove it when the holder goes. A listener added
// with `once` is removed just before its first call.
//
// Re-entrancy: dispatch works on snapshots. The path (target and its ancestors) is fixed and held
// alive when dispatch begins, so removing the target, or the object being dispatched to, from a
// handler is safe. A listener removed during a dispatch is not called afterwards; a listener added
// during a dispatch is first called by the next dispatch.
//
// Order on one node: higher priority first, then registration order.
//
// Joining and leaving: listenerAdded and listenerRemoved tell a subclass of every listener that
// joins or leaves this object's list, whatever call did it (an add through any reference, a
// removal by key, a connection's disconnect, a once-listener taken off before its call); a re-add
// of a registered key is no join. removeAllEventListeners and the dispatcher's death tell nothing.
// They run inside the call that changed the list.
//
// A handler that captures a shared_ptr to the object it is registered on keeps that object alive
// for ever (a cycle): capture a raw or weak pointer instead. A handler registered on another object
// that captures a raw pointer must be disconnected before that pointer dies (a ConnectionBag).
//
// The per-frame event reaches every dispatcher that listens for it, on the display or not, in the
// order they first registered for it (broadcastEnterFrame). That list, and the serial behind
// ListenerKey::unique(), belong to the current runtime.
#include "runtime/events/Connection.h"
#include "runtime/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class ListenerKey {
  public:
    ListenerKey() = default;
    ListenerKey(const void* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
    // A key that equals no other.
    static ListenerKey unique();

    bool operator==(const ListenerKey& other) const = default;
    bool empty() const { return owner_ == nullptr && name_.empty() && serial_ == 0; }
    const std::string& name() const { return name_; }

  private:
    const void* owner_ = nullptr;
    std::string name_;
    std::uint64_t serial_ = 0;
};

// Designated initialisers in this order: capture, priority, once.
struct ListenOptions {
    bool capture = false;
    int priority = 0;
    // Removed just before its first call.
    bool once = false;
};

namespace detail {
// One registered listener. Owned by its dispatcher's list (and, during a dispatch, by the snapshot
// being walked); connections hold it weakly. `removed` is set once it leaves the list, also when
// the dispatcher dies, so `dispatcher` is valid whenever `removed` is false.
struct Listener {
    EventDispatcher* dispatcher;
    std::string type;
    ListenerKey key;
    std::function<void(Event&)> handler;
    bool capture;
    int priority;
    bool once;
    bool removed = false;
};
} // namespace detail

class EventDispatcher {
  public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Connection addEventListener(std::string_view type, ListenerKey key, Handler handler,
                                ListenOptions options = {});
    // Under a fresh unique key.
    Connection addEventListener(std::string_view type, Handler handler, ListenOptions options = {});
    // Returns whether a listener was removed.
    bool removeEventListener(std::string_view type, const ListenerKey& key, bool capture = false);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;
    // Whether this object or one of its ancestors listens for the type.
    bool willTrigger(std::string_view type) const;

    // Returns false when a handler cancelled the default action.
    bool dispatchEvent(Event& event);

    // Sends the per-frame event to every listener of it.
    static void broadcastEnterFrame();

  protected:
    // The next node up for capture and bubbling; display objects answer their parent.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // A strong reference that keeps this object alive during a dispatch, where one exists.
    virtual std::shared_ptr<const void> retainForDispatch() const { return nullptr; }
    // See "Joining and leaving" above. The connection is one more handle to the listener that joined.
    virtual void listenerAdded(std::string_view /*type*/, const ListenerKey& /*key*/,
                               const ListenOptions& /*options*/, Connection /*connection*/) {}
    virtual void listenerRemoved(std::string_view /*type*/, const ListenerKey& /*key*/, bool /*capture*/) {}

  private:
    friend class Connection;
    using EntryList = std::vector<std::shared_ptr<detail::Listener>>;

    bool removeListener(detail::Listener& listener);
    // Takes the entry at `at` out of its list and tells the subclass.
    void erase(EntryList& list, EntryList::iterator at);

    // Calls this node's listeners for the phase from a snapshot taken into `snapshot`.
    void invoke(Event& event, bool capturePhase, EntryList& snapshot);
    const EntryList* listFor(std::string_view type) const;

    // Looked up by the event's type as it stands, without making a string of it.
    struct TypeHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view type) const { return std::hash<std::string_view>{}(type); }
    };
    std::unordered_map<std::string, EntryList, TypeHash, std::equal_to<>> listeners_;
    // Expires when this object dies, so the per-frame broadcast list never calls a dead object.
    std::shared_ptr<bool> alive_;
    bool inFrameList_ = false;
};

} // namespace rt
