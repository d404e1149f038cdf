#pragma once
// The ad-network wrapper: banner, interstitial and rewarded-video ads behind static operations, on
// the runtime's ad client (rt::Ads). The game creates it once at start-up and never starts the ad
// service, so AppConfig::adMobStatus stays false: the load operations only log that the service is
// not initialised, toggleBanner and destroyBanner do nothing and no ad is ever requested.
//
// Every request is built for a child (rt::AdRequest::forChildren); nothing else is targeted.
// Lines go to the debug output, not through the log: "[ADMOB]:" and two blanks before the text.
#include "runtime/ads/AdClient.h"
#include "runtime/display/Container.h"

#include <functional>
#include <optional>
#include <string>

namespace cls::ane {

class AdMobClass : public rt::Container {
  public:
    // Both callbacks are optional; they run, in order, at the end of the service's start.
    explicit AdMobClass(std::function<void()> initFirstFunction = {},
                        std::function<void()> initSecondFunction = {});

    inline static std::string ADMOB_Publisher_ID;
    inline static std::string ADMOB_Application_ID;
    inline static std::string ADMOB_Banner_ID;
    inline static std::string ADMOB_Interstitial_ID;
    // Never set.
    inline static std::optional<std::string> ADMOB_InterstitialVideo_ID;
    inline static std::optional<std::string> ADMOB_RewardedVideo_ID;
    inline static std::optional<std::string> ADMOB_NativeAdvanced_ID;
    inline static std::optional<std::string> ADMOB_NativeAdvancedVideo_ID;
    inline static bool adIsVisible = true;

    static void loadBannerAd(bool show);
    static void loadInterstitialAd(bool show = false);
    static void loadRewardedVideoAd(bool show = false);
    static void toggleBanner(bool status);
    static void destroyBanner();
    static void showInterstitialAd();
    static void showRewardedVideoAd();
    static void log(const std::string& msg);

    // The last show argument given to each load operation.
    static bool bannerShowRequest() { return showBanner_; }
    static bool interstitialShowRequest() { return showInterstitial_; }
    static bool rewardedVideoShowRequest() { return showRewardedVideo_; }

    // Every static back to its value at program start.
    static void reset();

  private:
    friend struct AdMobClassAccess; // tests start the service the game never starts
    void initAdMob();
    static bool isAndroid();
    static void onLoaded(rt::AdType type);
    static void onFailed(rt::AdType type, int errorCode);
    static void onClosed(rt::AdType type);
    static void onOpened(rt::AdType type);
    static void onLeftApp(rt::AdType type);

    std::function<void()> initFirstFunction_;
    std::function<void()> initSecondFunction_;
    inline static bool showBanner_ = false;
    inline static bool showInterstitial_ = false;
    inline static bool showRewardedVideo_ = false;
};

} // namespace cls::ane
