#pragma once
// The ad-network wrapper. The game creates it at start-up and starts no ad service through it; its
// banner, interstitial and rewarded-video operations arrive with the ad-network client.
#include "runtime/display/Container.h"

namespace cls::ane {

class AdMobClass : public rt::Container {
  public:
    AdMobClass() { setName("adMob"); }
};

} // namespace cls::ane
