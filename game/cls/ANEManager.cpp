#include "cls/ANEManager.h"

#include "cls/utils/Tracer.h"

namespace cls {

ANEManager::ANEManager() {
    setName("aneManager");
    addEventListener(rt::EventType::AddedToStage,
                     [](rt::Event&) {
                         // One part for the tag and the verb, so the line is printed but kept out of the
                         // overlay.
                         utils::Tracer::log("[TRACE]: Init ", "cls::ANEManager");
                     },
                     {.once = true});
}

void ANEManager::initAdMob() {
    _addAdMobClass = rt::make<ane::AdMobClass>();
    addChild(_addAdMobClass);
}

} // namespace cls
