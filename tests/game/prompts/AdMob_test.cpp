// The ad-network wrapper: in the game it is made and never started, so nothing is requested; once
// started (as only a test does) every request is a child's, and the events log and act as the
// wrapper's table says.
#include "cls/ane/AdMobClass.h"
#include "cls/data/AppConfig.h"
#include "cls/utils/AppInfo.h"
#include "runtime/ads/headless/AdRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace cls::ane {
struct AdMobClassAccess {
    static void start(AdMobClass& wrapper) { wrapper.initAdMob(); }
};
} // namespace cls::ane

namespace {

using cls::ane::AdMobClass;
using cls::data::AppConfig;

class AdMob : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        rt::Ads::setClient(recorder);
    }
    // A wrapper started as the ad service would start it on a phone.
    std::shared_ptr<AdMobClass> started(std::function<void()> first = {}, std::function<void()> second = {}) {
        cls::utils::AppInfo::OS = "ANDROID";
        auto wrapper = rt::make<AdMobClass>(std::move(first), std::move(second));
        cls::ane::AdMobClassAccess::start(*wrapper);
        return wrapper;
    }
    std::shared_ptr<rt::headless::AdRecorder> recorder = std::make_shared<rt::headless::AdRecorder>();
};

TEST_F(AdMob, TheGameMakesTheWrapperAndRequestsNothing) {
    launchToTitle(); // the title calls toggleBanner(false) as it starts
    seconds(1);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(AppConfig::adMobStatus);
    EXPECT_EQ(AdMobClass::ADMOB_Publisher_ID, "");
    EXPECT_FALSE(AdMobClass::ADMOB_Application_ID.empty());
    EXPECT_FALSE(AdMobClass::ADMOB_RewardedVideo_ID.has_value());

    for (bool on : {true, false}) AdMobClass::toggleBanner(on);
    AdMobClass::destroyBanner();
    AdMobClass::showInterstitialAd();
    AdMobClass::loadBannerAd(true);
    AdMobClass::loadInterstitialAd();
    AdMobClass::loadRewardedVideoAd();
    EXPECT_TRUE(recorder->calls().empty()) << ::testing::PrintToString(recorder->callNames());
    EXPECT_EQ(linesStarting("[ADMOB]:"),
              (std::vector<std::string>{"[ADMOB]:  AdMob isn't initialized, so no banner!",
                                        "[ADMOB]:  AdMob isn't initialized, so no interstitial!",
                                        "[ADMOB]:  AdMob isn't initialized, so no rewarded video!"}));
    EXPECT_FALSE(AdMobClass::bannerShowRequest());
}

TEST_F(AdMob, StartingSetsUpBothAdsAndAsksForAnInterstitialForAChild) {
    std::vector<int> order;
    auto wrapper = started([&] { order.push_back(1); }, [&] { order.push_back(2); });
    EXPECT_TRUE(AppConfig::adMobStatus);
    EXPECT_FALSE(AdMobClass::adIsVisible);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(recorder->callNames(),
              (std::vector<std::string>{"initialise", "setUpBanner", "setUpInterstitial", "loadInterstitial",
                                        "setEvents"}));
    EXPECT_EQ(recorder->calls()[0].unitId, AdMobClass::ADMOB_Application_ID);
    EXPECT_EQ(recorder->calls()[1].unitId, AdMobClass::ADMOB_Banner_ID);
    EXPECT_EQ(recorder->calls()[3].unitId, AdMobClass::ADMOB_Interstitial_ID);
    EXPECT_EQ(linesStarting("[ADMOB]:"),
              (std::vector<std::string>{"[ADMOB]:  initializing AdMob...",
                                        "[ADMOB]:  AdMob vrecorder Initialized!"}));

    AdMobClass::loadBannerAd(true);
    AdMobClass::loadRewardedVideoAd(true);
    EXPECT_TRUE(AdMobClass::bannerShowRequest());
    auto requests = recorder->requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        EXPECT_TRUE(r.childDirected) << r.name;
        EXPECT_TRUE(r.underAgeOfConsent) << r.name;
    }

    // A second start changes nothing.
    cls::ane::AdMobClassAccess::start(*wrapper);
    EXPECT_EQ(linesStarting("[ADMOB]:").back(), "[ADMOB]:  AdMob is already initialized.");
    EXPECT_EQ(recorder->requests().size(), 3u);
}

TEST_F(AdMob, OffAPhoneTheServiceDoesNotStart) {
    cls::utils::AppInfo::OS = "LINUX";
    auto wrapper = rt::make<AdMobClass>();
    cls::ane::AdMobClassAccess::start(*wrapper);
    EXPECT_FALSE(AppConfig::adMobStatus);
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_EQ(linesStarting("[ADMOB]:"),
              (std::vector<std::string>{"[ADMOB]:  AdMob is not supported on this platform."}));
}

TEST_F(AdMob, EventsLogSetTheirFlagsAndShowWhatWasAskedToShow) {
    auto wrapper = started();
    AppConfig::internetStatus = true;
    const auto& events = recorder->events();
    auto since = lines.size();
    auto newLines = [&] {
        std::vector<std::string> out(lines.begin() + static_cast<std::ptrdiff_t>(since), lines.end());
        since = lines.size();
        return out;
    };

    // An interstitial asked for with show on appears as soon as it has loaded.
    AdMobClass::loadInterstitialAd(true);
    recorder->interstitialLoaded = true;
    newLines();
    events.loaded(rt::AdType::Interstitial);
    EXPECT_TRUE(AppConfig::interstitialReceivedStatus);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"[ADMOB]:  onAdLoaded > interstitial",
                                                    "[ADMOB]:  INTERSTITIAL loaded..."}));
    EXPECT_EQ(recorder->callNames().back(), "showInterstitial");

    // Closing it asks for the next one, not shown.
    events.closed(rt::AdType::Interstitial);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"[ADMOB]:  onAdClosed > interstitial",
                                                    "[ADMOB]:  INTERSTITIAL closed..."}));
    EXPECT_EQ(recorder->callNames().back(), "loadInterstitial");
    EXPECT_FALSE(AdMobClass::interstitialShowRequest());

    events.failed(rt::AdType::Interstitial, 3);
    EXPECT_FALSE(AppConfig::interstitialReceivedStatus);
    events.loaded(rt::AdType::Banner);
    EXPECT_TRUE(AppConfig::bannerReceivedStatus);
    events.opened(rt::AdType::RewardedVideo);
    events.leftApp(rt::AdType::Banner);
    events.bannerSizeMeasured(320, 50);
    events.videoBeginPlaying();
    events.videoEndPlaying();
    events.rewardDelivered("coins", 5);
    events.metadataChanged("{}");
    EXPECT_EQ(newLines(), (std::vector<std::string>{
                              "[ADMOB]:  onAdFailed > interstitial -> errCore: 3",
                              "[ADMOB]:  onAdLoaded > banner",
                              "[ADMOB]:  BANNER loaded...",
                              "[ADMOB]:  onAdOpened > rewardedVideo",
                              "[ADMOB]:  REWARDED VIDEO opened...",
                              "[ADMOB]:  onAdLeftApp > banner",
                              "[ADMOB]:  BANNER Ad LeftApp...",
                              "[ADMOB]:  onBannerAdSizeReceived width = 320xheight = 50",
                              "[ADMOB]:  onAdBeginPlayiing",
                              "[ADMOB]:  onAdEndPlayiing",
                              "[ADMOB]:  onDeliverReward Type: coins amount: 5",
                              "[ADMOB]:  onMetadataChanged: {}",
                          }));

    // The banner follows the switch only while online.
    AdMobClass::toggleBanner(true);
    EXPECT_TRUE(recorder->calls().back().flag);
    AppConfig::internetStatus = false;
    auto before = recorder->calls().size();
    AdMobClass::toggleBanner(false);
    AdMobClass::destroyBanner();
    EXPECT_EQ(recorder->calls().size(), before);
}

} // namespace
