/*
 * Keeps each dispatcher's listeners in one priority-ordered list per event type and delivers
 * events from copies of those lists. Taking a listener out also marks it removed, and that mark is
 * what a running dispatch and an outstanding Connection go by. A dispatch collects its path
 * through eventParent(), then calls invoke() on the nodes for capture, target and bubble. The
 * per-frame broadcast gives each live dispatcher on the runtime's shared list a dispatch of its
 * own. Working buffers live in the current runtime's EventsState, so dispatching and making unique
 * keys need a current Runtime.
 */
#include "runtime/events/EventDispatcher.h"

#include "runtime/app/Runtime.h"
#include "runtime/events/detail/EventsState.h"

#include <algorithm>

namespace rt {
namespace {

using detail::FrameListener;

std::vector<FrameListener>& frameListeners() { return Runtime::current().events().frameListeners; }

} // namespace

ListenerKey ListenerKey::unique() {
    ListenerKey key;
    // The counter starts at 1 and other keys keep serial 0, so a unique key can't equal a default
    // or a named one.
    key.serial_ = Runtime::current().events().nextSerial++;
    return key;
}

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    // Connections and in-flight snapshots may hold listeners past this point.
    removeAllEventListeners();
}

Connection EventDispatcher::addEventListener(std::string_view type, ListenerKey key, Handler handler,
                                             ListenOptions options) {
    auto& list = listeners_[std::string(type)];
    // On a match the new handler, priority and once flag are dropped and the first registration
    // stands. The same key may still be registered twice, once per phase.
    for (auto& e : list)
        if (e->key == key && e->capture == options.capture) return Connection(e);
    auto entry = std::make_shared<detail::Listener>(detail::Listener{this, std::string(type), std::move(key),
                                                                     std::move(handler), options.capture,
                                                                     options.priority, options.once});
    Connection connection(entry);
    // Higher priority first; equal priorities keep registration order.
    auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<detail::Listener>& e) {
        // The strict comparison puts an equal priority behind its peers: with priorities 5, 0, 0
        // in the list, a new 3 goes before the first 0 and a new 0 goes at the end.
        return e->priority < options.priority;
    });
    list.insert(at, entry);
    // The flag stays set after the last per-frame listener goes, until a broadcast compacts the
    // list. Listening again before then keeps the old place and adds no second entry.
    if (type == EventType::EnterFrame && !inFrameList_) {
        inFrameList_ = true;
        frameListeners().push_back({this, alive_});
    }
    // Told last, when the list and the frame registration are complete, so an override may remove
    // the listener again. The key comes from the entry because the parameter was moved from.
    listenerAdded(type, entry->key, options, Connection(entry));
    return connection;
}

Connection EventDispatcher::addEventListener(std::string_view type, Handler handler, ListenOptions options) {
    return addEventListener(type, ListenerKey::unique(), std::move(handler), options);
}

bool EventDispatcher::removeListener(detail::Listener& listener) {
    auto it = listeners_.find(listener.type);
    if (it == listeners_.end()) return false;
    auto& list = it->second;
    // Matched by address, not by key, so a stale handle can't take off a later listener registered
    // under the same key.
    auto e = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &listener; });
    if (e == list.end()) return false;
    erase(list, e);
    return true;
}

void EventDispatcher::erase(EntryList& list, EntryList::iterator at) {
    // Held: the subclass is told after the list has let go of it.
    auto gone = *at;
    // Set before the subclass is told, so that a dispatch still holding this entry in its snapshot
    // skips it.
    gone->removed = true;
    list.erase(at);
    listenerRemoved(gone->type, gone->key, gone->capture);
}

bool EventDispatcher::removeEventListener(std::string_view type, const ListenerKey& key, bool capture) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->key == key && (*e)->capture == capture) {
            // The erase invalidates the iterator, so the loop must end here. Nothing more could
            // match, as adding refuses a duplicate key for the same phase.
            erase(list, e);
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, list] : listeners_)
        for (auto& e : list) e->removed = true;
    listeners_.clear();
}

const EventDispatcher::EntryList* EventDispatcher::listFor(std::string_view type) const {
    auto it = listeners_.find(type);
    // Removing the last listener leaves an empty list in the map, which counts as not listening.
    if (it == listeners_.end() || it->second.empty()) return nullptr;
    return &it->second;
}

bool EventDispatcher::hasEventListener(std::string_view type) const { return listFor(type) != nullptr; }

bool EventDispatcher::willTrigger(std::string_view type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invoke(Event& event, bool capturePhase, EntryList& snapshot) {
    const EntryList* list = listFor(event.type());
    if (!list) return;
    snapshot.assign(list->begin(), list->end());
    event.currentTarget_ = this;
    for (auto& entry : snapshot) {
        // Checked at each turn, since an earlier handler may have removed this entry after the
        // copy was made.
        if (entry->removed || entry->capture != capturePhase) continue;
        // The snapshot keeps the handler alive through its own removal.
        if (entry->once) removeListener(*entry);
        entry->handler(event);
        if (event.stoppedImmediate_) break;
    }
    snapshot.clear();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    auto& state = Runtime::current().events();
    // Depth is the index of the next unused room: the outermost dispatch takes rooms[0], one
    // started from its handlers takes rooms[1].
    if (state.depth == state.rooms.size()) state.rooms.push_back(std::make_unique<detail::DispatchRoom>());
    detail::DispatchRoom& room = *state.rooms[state.depth];
    ++state.depth;
    // Emptied on every way out, so the nodes it kept alive go with the dispatch.
    struct Leave {
        detail::EventsState& state;
        detail::DispatchRoom& room;
        ~Leave() {
            room.path.clear();
            room.keep.clear();
            room.snapshot.clear();
            // Lowered last: releasing the kept nodes may run destructors, and a dispatch started
            // there must not be given this room while it is being emptied.
            --state.depth;
        }
    } leave{state, room};
    auto& path = room.path;
    auto& keep = room.keep;
    // Fix the path and keep every node on it alive until dispatch ends.
    for (EventDispatcher* d = this; d; d = d->eventParent()) {
        path.push_back(d);
        if (auto strong = d->retainForDispatch()) keep.push_back(std::move(strong));
    }
    event.target_ = this;
    event.stopped_ = false;
    event.stoppedImmediate_ = false;

    event.phase_ = EventPhase::Capturing;
    // Runs from the root down and leaves out index 0, the target. A path of button, panel, stage
    // visits 2 then 1; a target without a parent visits nothing.
    for (std::size_t i = path.size(); i-- > 1;) {
        path[i]->invoke(event, true, room.snapshot);
        if (event.stopped_) break;
    }
    if (!event.stopped_) {
        event.phase_ = EventPhase::AtTarget;
        // At the target both capture and non-capture listeners run, capture ones first.
        invoke(event, true, room.snapshot);
        // A plain stopPropagation() in a capture listener still lets the target's other listeners
        // run; only the immediate form skips them.
        if (!event.stoppedImmediate_) invoke(event, false, room.snapshot);
    }
    if (event.bubbles_ && !event.stopped_) {
        event.phase_ = EventPhase::Bubbling;
        for (std::size_t i = 1; i < path.size(); ++i) {
            path[i]->invoke(event, false, room.snapshot);
            if (event.stopped_) break;
        }
    }
    event.phase_ = EventPhase::None;
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

void EventDispatcher::broadcastEnterFrame() {
    auto& state = Runtime::current().events();
    auto& list = state.frameListeners;
    // A broadcast from inside one (a handler stepping frames) takes a snapshot of its own.
    std::vector<FrameListener> nested;
    auto& snapshot = state.broadcasting ? nested : state.frameSnapshot;
    struct Leave {
        detail::EventsState& state;
        std::vector<FrameListener>& snapshot;
        bool outer;
        // Only the outermost broadcast clears the flag; a nested one doing so would let the next
        // one overwrite the snapshot still being walked.
        ~Leave() {
            snapshot.clear();
            if (outer) state.broadcasting = false;
        }
    } leave{state, snapshot, !state.broadcasting};
    state.broadcasting = true;
    snapshot.assign(list.begin(), list.end());
    for (auto& fl : snapshot) {
        // Tested before the dispatcher pointer is touched, because an earlier handler may have
        // destroyed that object.
        auto alive = fl.alive.lock();
        if (!alive || !fl.dispatcher->hasEventListener(EventType::EnterFrame)) continue;
        auto keep = fl.dispatcher->retainForDispatch();
        // Made anew for each dispatcher, so stopping one delivery doesn't affect the next. It
        // doesn't bubble, but capture listeners on ancestors still run.
        Event event{std::string(EventType::EnterFrame)};
        fl.dispatcher->dispatchEvent(event);
    }
    // Compact: drop the dead and those no longer listening (they re-register when they listen again).
    std::erase_if(list, [](FrameListener& fl) {
        auto alive = fl.alive.lock();
        if (!alive) return true;
        if (!fl.dispatcher->hasEventListener(EventType::EnterFrame)) {
            // Cleared along with the entry; otherwise a later addEventListener would think the
            // dispatcher was still listed and it would get no more frames.
            fl.dispatcher->inFrameList_ = false;
            return true;
        }
        return false;
    });
}

} // namespace rt
