/*
 * Assigns each static of AppConfig the value its in-class initialiser gives it; the two lists are
 * kept in step by hand.
 */
#include "cls/data/AppConfig.h"

namespace cls::data {

void AppConfig::reset() {
    STAGE_REF = nullptr;
    STAGE_WIDTH = STAGE_HEIGHT = std::numeric_limits<double>::quiet_NaN();
    internetStatus = false;
    adMobStatus = false;
    privacyOneTimeClickedStatus = false;
    preloadingPromptStatus = false;
    currentScreen.clear();
    bannerReceivedStatus = interstitialReceivedStatus = rewardedVideoAdReceivedStatus = false;
}

} // namespace cls::data
