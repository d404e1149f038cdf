/*
 * Keeps eventList_ in step with the listeners on the clip and with those enlisted on other
 * objects. The dispatcher's callbacks listenerAdded and listenerRemoved maintain the clip's own
 * records, enlistEvent and removeEnlistedEvent the others. Removal goes through takeOff after the
 * records have left the list, because taking a listener off can call back into listenerRemoved.
 * The destructor handles only listeners on other objects and writes no log line for targets that
 * have gone.
 */
#include "omrik/force/gist/ListenerRecordingClip.h"

#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace omrik::force::gist {
namespace {

// By key; a recording target forgets its own record of it as it leaves.
void removeFrom(rt::EventDispatcher& target, const base::EventBase& record) {
    target.removeEventListener(record.type, record.listener, record.useCapture);
}

} // namespace

ListenerRecordingClip::~ListenerRecordingClip() {
    for (auto& record : eventList_) {
        if (record.own) continue; // they go with this object
        auto target = record.target.lock();
        // A record made by connection alone has no key, so only the disconnect below applies to
        // it.
        if (target && !record.listener.empty()) removeFrom(*target, record);
        record.connection.disconnect();
    }
}

rt::ListenerKey ListenerRecordingClip::addEventListener(std::string_view type, rt::ListenerKey key,
                                                        Handler handler, rt::ListenOptions options) {
    rt::MovieClip::addEventListener(type, key, std::move(handler), options);
    return key;
}

rt::ListenerKey ListenerRecordingClip::addEventListener(std::string_view type, Handler handler,
                                                        rt::ListenOptions options) {
    // A fresh key per call: the same handler added twice makes two listeners, each removed by its
    // own key.
    return addEventListener(type, rt::ListenerKey::unique(), std::move(handler), options);
}

void ListenerRecordingClip::listenerAdded(std::string_view type, const rt::ListenerKey& key,
                                          const rt::ListenOptions& options, rt::Connection connection) {
    // Listeners that left without a word (the dispatcher's remove-all) lose their records here.
    std::erase_if(eventList_, [](const base::EventBase& r) { return r.own && !r.connection.connected(); });
    base::EventBase record;
    // The target stays empty and own marks the record instead, because a listener may be added in
    // a constructor, as PillarClip does, before a shared_ptr to the clip exists.
    record.init({}, std::string(type), key, options.capture, options.priority);
    record.own = true;
    record.connection = std::move(connection);
    eventList_.push_back(std::move(record));
}

void ListenerRecordingClip::listenerRemoved(std::string_view type, const rt::ListenerKey& key, bool capture) {
    // Finding nothing is normal: removeAllEventListeners empties the list before it takes the
    // listeners off.
    auto it = std::find_if(eventList_.begin(), eventList_.end(), [&](const base::EventBase& r) {
        return r.own && r.type == type && r.listener == key && r.useCapture == capture;
    });
    if (it != eventList_.end()) eventList_.erase(it);
}

void ListenerRecordingClip::enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target,
                                        std::string_view type, rt::ListenerKey listener, bool useCapture,
                                        int priority, bool useWeakReference) {
    base::EventBase record;
    record.init(target, std::string(type), std::move(listener), useCapture, priority, useWeakReference);
    record.own = target.get() == this;
    eventList_.push_back(std::move(record));
}

void ListenerRecordingClip::enlistEvent(const std::shared_ptr<rt::EventDispatcher>& target,
                                        std::string_view type, rt::Connection connection,
                                        bool useWeakReference) {
    base::EventBase record;
    // The key stays empty, so removeEnlistedEvent does not find this record by a real key; the
    // connection is what takes the listener off.
    record.init(target, std::string(type), {}, false, 0, useWeakReference);
    record.connection = std::move(connection);
    record.own = target.get() == this;
    eventList_.push_back(std::move(record));
}

bool ListenerRecordingClip::removeEnlistedEvent(rt::EventDispatcher& target, std::string_view type,
                                                const rt::ListenerKey& key, bool useCapture) {
    // A key is registered once however often it was enlisted: every record of it goes.
    std::vector<base::EventBase> taken, kept;
    for (auto& r : eventList_) {
        // A target that has gone locks to null and never matches. If the list holds move, up,
        // move, up after two presses, the call for move takes two records and keeps the two for
        // up.
        bool match = !r.own && r.target.lock().get() == &target && r.type == type && r.listener == key &&
                     r.useCapture == useCapture;
        (match ? taken : kept).push_back(std::move(r));
    }
    eventList_ = std::move(kept);
    for (auto& record : taken) takeOff(record);
    return !taken.empty();
}

void ListenerRecordingClip::takeOff(base::EventBase& record) {
    if (record.own) {
        // The key is the fallback for an own listener that was enlisted without its connection.
        if (!record.connection.disconnect() && !record.listener.empty())
            rt::MovieClip::removeEventListener(record.type, record.listener, record.useCapture);
        return;
    }
    auto target = record.target.lock();
    if (!target) {
        rt::Log::line("Ignore this error:" + wit::utils::stackText());
        return;
    }
    if (!record.listener.empty()) removeFrom(*target, record);
    record.connection.disconnect();
}

void ListenerRecordingClip::removeAllEventListeners() {
    // Handlers removed here may be running; the list is taken first so nothing re-enters it.
    auto records = std::move(eventList_);
    // Listeners that handlers add while the loop runs are recorded in the emptied list and survive
    // this call.
    eventList_.clear();
    for (auto& record : records) takeOff(record);
}

void ListenerRecordingClip::clearChildren() {
    while (numChildren() > 0) {
        auto child = getChildAt(0);
        // Done before the removal, so the child's recorded listeners do not hear it. Grandchildren
        // keep theirs.
        if (auto* clip = kin(*child)) clip->removeAllEventListeners();
        removeChild(*child);
    }
}

void ListenerRecordingClip::clearChildrenEvents() {
    // A copy, so a change to the child list during the loop cannot disturb it.
    auto snapshot = children();
    for (auto& child : snapshot)
        if (auto* clip = kin(*child)) clip->removeAllEventListeners();
}

} // namespace omrik::force::gist
