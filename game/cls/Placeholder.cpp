#include "cls/Placeholder.h"

#include "cls/utils/Tracer.h"

namespace cls {

Placeholder::Placeholder(std::string className, std::vector<Callback> arguments, bool logsInit)
    : className_(std::move(className)), arguments_(std::move(arguments)) {
    setName(className_);
    addEventListener(rt::EventType::AddedToStage,
                     [this, logsInit](rt::Event&) {
                         if (logsInit) utils::Tracer::log("[TRACE]:", " Init ", className_);
                         start();
                     },
                     {.once = true});
    // "removed" bubbles: only this screen's own removal counts.
    addEventListener(rt::EventType::Removed, [this](rt::Event& e) {
        if (e.target() == this) connections_.disconnectAll();
    });
}

void Placeholder::listen(rt::EventDispatcher& on, std::string_view type,
                         rt::EventDispatcher::Handler handler) {
    connections_ += on.addEventListener(type, std::move(handler));
}

void Placeholder::listen(rt::EventDispatcher& on, std::string_view type, std::string_view name,
                         rt::EventDispatcher::Handler handler) {
    connections_ += on.addEventListener(type, rt::ListenerKey(this, std::string(name)), std::move(handler));
}

bool Placeholder::unlisten(rt::EventDispatcher& on, std::string_view type, std::string_view name) {
    return on.removeEventListener(type, rt::ListenerKey(this, std::string(name)));
}

} // namespace cls
