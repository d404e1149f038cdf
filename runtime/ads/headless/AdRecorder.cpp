/*
 * Writes each ad operation down as one Call, built in record(), and sends nothing. Loading an ad
 * does not change what isInterstitialLoaded and isRewardedVideoReady answer: the test sets those
 * two public flags itself. The handlers from setEvents are only stored, and a test fires them
 * through events().
 */
#include "runtime/ads/headless/AdRecorder.h"

namespace rt::headless {

// A null request means that the operation asks for no ad; isRequest and both child fields then
// stay false, which says "not applicable" and not "the ad was not for a child".
void AdRecorder::record(std::string name, std::string_view unitId, const AdRequest* request, bool flag) {
    Call call{.name = std::move(name), .unitId = std::string(unitId), .flag = flag};
    if (request) {
        call.isRequest = true;
        call.childDirected = request->childDirected();
        call.underAgeOfConsent = request->underAgeOfConsent();
    }
    calls_.add(std::move(call));
}

bool AdRecorder::initialise(std::string_view applicationId) {
    record("initialise", applicationId);
    return true;
}

void AdRecorder::setEvents(AdEvents events) {
    record("setEvents");
    events_ = std::move(events);
}

void AdRecorder::setUpBanner(std::string_view unitId, BannerSize, BannerOrientation) {
    record("setUpBanner", unitId);
}

// The banner's unit is not remembered from setUpBanner, so this record has an empty unitId.
void AdRecorder::loadBanner(const AdRequest& request) { record("loadBanner", {}, &request); }

void AdRecorder::setBannerVisible(bool visible) { record("setBannerVisible", {}, nullptr, visible); }

void AdRecorder::disposeBanner() { record("disposeBanner"); }

void AdRecorder::setUpInterstitial(std::string_view unitId) {
    // loadInterstitial is given no unit, so it is kept here for that call's record. A load before
    // any set-up records an empty one.
    interstitialUnit_ = std::string(unitId);
    record("setUpInterstitial", unitId);
}

void AdRecorder::loadInterstitial(const AdRequest& request) {
    record("loadInterstitial", interstitialUnit_, &request);
}

void AdRecorder::showInterstitial() { record("showInterstitial"); }

void AdRecorder::loadRewardedVideo(std::string_view unitId, const AdRequest& request) {
    record("loadRewardedVideo", unitId, &request);
}

void AdRecorder::showRewardedVideo() { record("showRewardedVideo"); }

std::vector<std::string> AdRecorder::callNames() const {
    std::vector<std::string> names;
    for (const auto& c : calls()) names.push_back(c.name);
    return names;
}

// Returns copies, so the result stays usable after later calls push old records out of the list.
std::vector<AdRecorder::Call> AdRecorder::requests() const {
    std::vector<Call> out;
    for (const auto& c : calls())
        if (c.isRequest) out.push_back(c);
    return out;
}

} // namespace rt::headless
