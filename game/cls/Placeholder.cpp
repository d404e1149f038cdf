#include "cls/Placeholder.h"

#include "cls/utils/Tracer.h"

namespace cls {

Placeholder::Placeholder(std::string className, std::vector<Callback> arguments)
    : className_(std::move(className)), arguments_(std::move(arguments)) {
    setName(className_);
    addEventListener(rt::EventType::AddedToStage, rt::ListenerKey(this, "init"), [this](rt::Event&) {
        removeEventListener(rt::EventType::AddedToStage, rt::ListenerKey(this, "init"));
        utils::Tracer::log("[TRACE]:", " Init ", className_);
        start();
    });
}

} // namespace cls
