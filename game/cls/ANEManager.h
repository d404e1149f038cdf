#pragma once
// Holds the ad-network wrapper, which it creates when asked (the wrapper starts no ad service).
#include "cls/ane/AdMobClass.h"
#include "runtime/display/Container.h"

#include <memory>

namespace cls {

class ANEManager : public rt::Container {
  public:
    ANEManager();

    // Creates the wrapper as this holder's child.
    void initAdMob();
    // Kept for its callers; it has nothing to undo.
    void removeAdMob() {}

    std::shared_ptr<ane::AdMobClass> _addAdMobClass;
};

} // namespace cls
