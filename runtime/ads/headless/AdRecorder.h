#pragma once
// An ad client that reaches no network: it keeps the kMaxCalls most recent calls, in order, for
// tests to read, and lets a test play the network's part (fire an event, mark an ad loaded or
// ready).
#include "runtime/ads/AdClient.h"
#include "runtime/core/RecentList.h"

#include <string>
#include <vector>

namespace rt::headless {

class AdRecorder final : public AdClient {
  public:
    static constexpr std::size_t kMaxCalls = 1000;

    struct Call {
        std::string name;   // the AdClient operation: "initialise", "loadBanner", ...
        std::string unitId; // the unit or application identifier, where the call has one
        bool childDirected = false;
        bool underAgeOfConsent = false;
        bool isRequest = false; // an ad was asked for (loadBanner, loadInterstitial, loadRewardedVideo)
        bool flag = false;      // setBannerVisible's argument
    };

    bool initialise(std::string_view applicationId) override;
    std::string version() const override { return "recorder"; }
    void setEvents(AdEvents events) override;
    void setUpBanner(std::string_view unitId, BannerSize size, BannerOrientation orientation) override;
    void loadBanner(const AdRequest& request) override;
    void setBannerVisible(bool visible) override;
    void disposeBanner() override;
    void setUpInterstitial(std::string_view unitId) override;
    void loadInterstitial(const AdRequest& request) override;
    bool isInterstitialLoaded() const override { return interstitialLoaded; }
    void showInterstitial() override;
    void loadRewardedVideo(std::string_view unitId, const AdRequest& request) override;
    bool isRewardedVideoReady() const override { return rewardedVideoReady; }
    void showRewardedVideo() override;

    const std::deque<Call>& calls() const { return calls_.items(); }
    std::vector<std::string> callNames() const;
    // The calls that asked the network for an ad.
    std::vector<Call> requests() const;
    const AdEvents& events() const { return events_; }

    bool interstitialLoaded = false;
    bool rewardedVideoReady = false;

  private:
    void record(std::string name, std::string_view unitId = {}, const AdRequest* request = nullptr,
                bool flag = false);

    RecentList<Call> calls_{kMaxCalls};
    AdEvents events_;
    std::string interstitialUnit_;
};

} // namespace rt::headless
