#include "omrik/force/gist/ListenerRecordingClip.h"

#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace omrik::force::gist {
namespace {

// By key; a recording target forgets the listener too.
void removeFrom(rt::EventDispatcher& target, const base::EventBase& record) {
    if (auto* recording = dynamic_cast<ListenerRecordingClip*>(&target))
        recording->removeEventListener(record.type, record.listener, record.useCapture);
    else
        target.removeEventListener(record.type, record.listener, record.useCapture);
}

} // namespace

ListenerRecordingClip::~ListenerRecordingClip() {
    for (auto& record : eventList_) {
        if (record.own) continue; // they go with this object
        auto target = record.target.lock();
        if (target && !record.listener.empty()) removeFrom(*target, record);
        record.connection.disconnect();
    }
}

rt::ListenerKey ListenerRecordingClip::addEventListener(std::string_view type, rt::ListenerKey key,
                                                        Handler handler, rt::ListenOptions options) {
    auto connection = rt::MovieClip::addEventListener(type, key, std::move(handler), options);
    std::erase_if(eventList_, [](const base::EventBase& r) { return r.own && !r.connection.connected(); });
    // Adding a listener that is already there changes nothing, and is recorded once.
    bool recorded = std::any_of(eventList_.begin(), eventList_.end(), [&](const base::EventBase& r) {
        return r.own && r.type == type && r.listener == key && r.useCapture == options.capture;
    });
    if (recorded) return key;
    base::EventBase record;
    record.init({}, std::string(type), key, options.capture, options.priority);
    record.own = true;
    record.connection = std::move(connection);
    eventList_.push_back(std::move(record));
    return key;
}

rt::ListenerKey ListenerRecordingClip::addEventListener(std::string_view type, Handler handler,
                                                        rt::ListenOptions options) {
    return addEventListener(type, rt::ListenerKey::unique(), std::move(handler), options);
}

bool ListenerRecordingClip::removeEventListener(std::string_view type, const rt::ListenerKey& key,
                                                bool capture) {
    bool removed = rt::MovieClip::removeEventListener(type, key, capture);
    auto it = std::find_if(eventList_.begin(), eventList_.end(), [&](const base::EventBase& r) {
        return r.own && r.type == type && r.listener == key && r.useCapture == capture;
    });
    if (it != eventList_.end()) eventList_.erase(it);
    return removed;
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
    eventList_.clear();
    for (auto& record : records) takeOff(record);
}

void ListenerRecordingClip::clearChildren() {
    while (numChildren() > 0) {
        auto child = getChildAt(0);
        if (auto* clip = kin(*child)) clip->removeAllEventListeners();
        removeChild(*child);
    }
}

void ListenerRecordingClip::clearChildrenEvents() {
    auto snapshot = children();
    for (auto& child : snapshot)
        if (auto* clip = kin(*child)) clip->removeAllEventListeners();
}

} // namespace omrik::force::gist
