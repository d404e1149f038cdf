/*
 * Drives the ad client through one session: initAdMob() starts it, the load methods request ads,
 * and the event handlers log what happens and act on it. State is shared by statics: AppConfig
 * holds whether the client started and which ad types have arrived, and a show flag set by each
 * load call tells onLoaded() whether to present an interstitial or rewarded video at once. A
 * successful initAdMob() must come first, because load requests before it are only logged and
 * refused.
 */
#include "cls/ane/AdMobClass.h"

#include "cls/data/AppConfig.h"
#include "cls/data/Settings.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/LogPart.h"
#include "runtime/core/Log.h"

namespace cls::ane {
namespace {

using data::AppConfig;

// The word each event line uses for the ad's type.
const char* upper(rt::AdType type) {
    switch (type) {
    case rt::AdType::Banner:
        return "BANNER";
    case rt::AdType::Interstitial:
        return "INTERSTITIAL";
    case rt::AdType::RewardedVideo:
        return "REWARDED VIDEO";
    }
    // Reached only by a value outside the enumerators.
    return "BANNER";
}

std::string typeName(rt::AdType type) { return std::string(rt::toString(type)); }

// Returns the address of the flag itself, so onLoaded() and onFailed() can write to it without a
// switch of their own.
bool* receivedFlag(rt::AdType type) {
    switch (type) {
    case rt::AdType::Banner:
        return &AppConfig::bannerReceivedStatus;
    case rt::AdType::Interstitial:
        return &AppConfig::interstitialReceivedStatus;
    case rt::AdType::RewardedVideo:
        return &AppConfig::rewardedVideoAdReceivedStatus;
    }
    return nullptr;
}

constexpr const char* kNotSupported = "AdMob is not supported on this platform.";

} // namespace

// Copies the ids from the current settings once, so a later change to the settings does not reach
// them. The two functions are kept for the end of initAdMob().
AdMobClass::AdMobClass(std::function<void()> initFirstFunction, std::function<void()> initSecondFunction)
    : initFirstFunction_(std::move(initFirstFunction)), initSecondFunction_(std::move(initSecondFunction)) {
    setName("adMob");
    const auto& settings = data::Settings::current();
    ADMOB_Publisher_ID.clear();
    ADMOB_Application_ID = settings.adMobApplicationId;
    ADMOB_Banner_ID = settings.adMobBannerId;
    ADMOB_Interstitial_ID = settings.adMobInterstitialId;
}

// The optional ids go back to having no value, which is different from an empty string. The flags
// kept in AppConfig are not touched here.
void AdMobClass::reset() {
    ADMOB_Publisher_ID.clear();
    ADMOB_Application_ID.clear();
    ADMOB_Banner_ID.clear();
    ADMOB_Interstitial_ID.clear();
    ADMOB_InterstitialVideo_ID.reset();
    ADMOB_RewardedVideo_ID.reset();
    ADMOB_NativeAdvanced_ID.reset();
    ADMOB_NativeAdvancedVideo_ID.reset();
    adIsVisible = true;
    showBanner_ = showInterstitial_ = showRewardedVideo_ = false;
}

bool AdMobClass::isAndroid() { return utils::AppInfo::OS == "ANDROID"; }

void AdMobClass::log(const std::string& msg) { rt::Log::line("[ADMOB]:  " + msg); }

void AdMobClass::initAdMob() {
    if (!isAndroid()) return log(kNotSupported);
    // A second call stops here, so the events are not wired twice and the two start functions do
    // not run again.
    if (AppConfig::adMobStatus) return log("AdMob is already initialized.");
    adIsVisible = false;
    log("initializing AdMob...");
    rt::AdClient& client = rt::Ads::client();
    // On failure adMobStatus stays false, so a later call may try again, and neither start
    // function runs.
    if (!client.initialise(ADMOB_Application_ID)) return log("AdMob could not be initialized.");
    log("AdMob v" + client.version() + " Initialized!");
    // Must be set before the interstitial is requested below, because loadInterstitialAd() refuses
    // while it is false.
    AppConfig::adMobStatus = true;

    client.setUpBanner(ADMOB_Banner_ID, rt::BannerSize::Smart, rt::BannerOrientation::Portrait);
    client.setUpInterstitial(ADMOB_Interstitial_ID);
    // Fetched ahead without being shown, so that a later showInterstitialAd() finds one ready.
    loadInterstitialAd(false);

    // Designated initialisers must follow the order in which rt::AdEvents declares its fields, so
    // a new handler goes in at its declared place.
    client.setEvents(rt::AdEvents{
        .loaded = &AdMobClass::onLoaded,
        .failed = &AdMobClass::onFailed,
        .closed = &AdMobClass::onClosed,
        .opened = &AdMobClass::onOpened,
        .leftApp = &AdMobClass::onLeftApp,
        .bannerSizeMeasured =
            [](int width, int height) {
                log("onBannerAdSizeReceived width = " + std::to_string(width) +
                    "xheight = " + std::to_string(height));
            },
        .videoBeginPlaying = [] { log("onAdBeginPlayiing"); },
        .videoEndPlaying = [] { log("onAdEndPlayiing"); },
        .rewardDelivered =
            [](const std::string& type, double amount) {
                log("onDeliverReward Type: " + type + " amount: " + utils::LogPart::formatNumber(amount));
            },
        .metadataChanged = [](const std::string& metadata) { log("onMetadataChanged: " + metadata); },
    });

    // Run in this order, after the client is set up and its events are wired, so both may request
    // ads. An empty one is skipped.
    if (initFirstFunction_) initFirstFunction_();
    if (initSecondFunction_) initSecondFunction_();
}

// ---- requests ----

void AdMobClass::loadBannerAd(bool show) {
    if (!AppConfig::adMobStatus) return log("AdMob isn't initialized, so no banner!");
    if (!isAndroid()) return log(kNotSupported);
    showBanner_ = show;
    rt::Ads::client().loadBanner(rt::AdRequest::forChildren());
}

void AdMobClass::loadInterstitialAd(bool show) {
    if (!AppConfig::adMobStatus) return log("AdMob isn't initialized, so no interstitial!");
    if (!isAndroid()) return log(kNotSupported);
    // One flag serves all interstitial requests, so the latest call decides: true followed by
    // false before the ad arrives means it is not shown by itself.
    showInterstitial_ = show;
    rt::Ads::client().loadInterstitial(rt::AdRequest::forChildren());
}

void AdMobClass::loadRewardedVideoAd(bool show) {
    if (!AppConfig::adMobStatus) return log("AdMob isn't initialized, so no rewarded video!");
    if (!isAndroid()) return log(kNotSupported);
    showRewardedVideo_ = show;
    rt::Ads::client().loadRewardedVideo(ADMOB_RewardedVideo_ID.value_or(""), rt::AdRequest::forChildren());
}

void AdMobClass::toggleBanner(bool status) {
    // Does nothing, and logs nothing, while offline or before the client has started.
    if (AppConfig::internetStatus && AppConfig::adMobStatus) rt::Ads::client().setBannerVisible(status);
}

void AdMobClass::destroyBanner() {
    if (AppConfig::internetStatus && AppConfig::adMobStatus) rt::Ads::client().disposeBanner();
}

void AdMobClass::showInterstitialAd() {
    auto& client = rt::Ads::client();
    // Asks the client itself whether an ad is ready instead of relying on the received flag. If a
    // condition fails the call ends quietly, and the caller is not told.
    if (AppConfig::internetStatus && isAndroid() && client.isInterstitialLoaded()) client.showInterstitial();
}

void AdMobClass::showRewardedVideoAd() {
    auto& client = rt::Ads::client();
    if (AppConfig::internetStatus && isAndroid() && client.isRewardedVideoReady()) client.showRewardedVideo();
}

// ---- events ----

void AdMobClass::onLoaded(rt::AdType type) {
    log("onAdLoaded > " + typeName(type));
    log(std::string(upper(type)) + " loaded...");
    *receivedFlag(type) = true;
    // Only a request made with show set to true presents the ad here. The show method repeats its
    // own checks, so if the connection has gone by now the ad is not shown.
    if (type == rt::AdType::Interstitial && showInterstitial_) showInterstitialAd();
    if (type == rt::AdType::RewardedVideo && showRewardedVideo_) showRewardedVideoAd();
}

void AdMobClass::onFailed(rt::AdType type, int errorCode) {
    // The failure is logged with its code and the type's flag is cleared below; no new request is
    // made from here.
    log("onAdFailed > " + typeName(type) + " -> errCore: " + std::to_string(errorCode));
    *receivedFlag(type) = false;
}

void AdMobClass::onClosed(rt::AdType type) {
    log("onAdClosed > " + typeName(type));
    log(std::string(upper(type)) + " closed...");
    // Fetches the next interstitial as soon as one closes. Passing false also clears the show
    // flag, so after loadInterstitialAd(true) one ad appears and its replacement waits for
    // showInterstitialAd().
    if (type == rt::AdType::Interstitial) loadInterstitialAd(false);
}

void AdMobClass::onOpened(rt::AdType type) {
    log("onAdOpened > " + typeName(type));
    log(std::string(upper(type)) + " opened...");
}

void AdMobClass::onLeftApp(rt::AdType type) {
    log("onAdLeftApp > " + typeName(type));
    log(std::string(upper(type)) + " Ad LeftApp...");
}

} // namespace cls::ane
