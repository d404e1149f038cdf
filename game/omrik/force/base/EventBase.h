#pragma once
// One recorded listener of a framework clip: where it is registered, under which key and by which
// connection, so the clip can take it off again. A record names its target weakly: it never keeps
// an object alive, and one whose object has gone is dropped when the clip clears its records.
#include "runtime/events/Connection.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>

namespace omrik::force::base {

struct EventBase {
    void init(std::weak_ptr<rt::EventDispatcher> target, std::string type, rt::ListenerKey listener,
              bool useCapture = false, int priority = 0, bool useWeakReference = false) {
        this->target = std::move(target);
        this->type = std::move(type);
        this->listener = std::move(listener);
        this->useCapture = useCapture;
        this->priority = priority;
        this->useWeakReference = useWeakReference;
    }

    // Empty for a listener on the recording clip itself (see own).
    std::weak_ptr<rt::EventDispatcher> target;
    std::string type;
    // Empty when the listener was recorded by its connection alone.
    rt::ListenerKey listener;
    // The registration, when the recorder has it: disconnecting it is safe whatever became of
    // the target.
    rt::Connection connection;
    bool useCapture = false;
    int priority = 0;
    // Informational: whether the listener was registered so that it keeps nothing alive.
    bool useWeakReference = false;
    // The listener is on the recording clip, which outlives its records.
    bool own = false;
};

} // namespace omrik::force::base
