#pragma once
// The ad-network client: banner, interstitial and rewarded-video ads.
//
// Every request is an AdRequest, and an AdRequest can only say one thing: the ad is for a child
// (child-directed treatment, a user under the age of consent). There is no field for any other
// targeting, so no caller can ask for more.
//
// Main thread only. Events arrive through the AdEvents handed to setEvents, on the main thread.
// Until a client is installed in the current runtime (Ads::setClient) the null client answers: it
// requests nothing, reports nothing loaded and sends no event.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

struct AdRequest {
    static AdRequest forChildren() { return {}; }
    bool childDirected() const { return true; }
    bool underAgeOfConsent() const { return true; }

  private:
    AdRequest() = default;
};

enum class AdType { Banner, Interstitial, RewardedVideo };
// "banner", "interstitial", "rewardedVideo": the client's own names.
std::string_view toString(AdType type);

enum class BannerSize { Smart };
enum class BannerOrientation { Portrait, Landscape };

// Every handler is optional.
struct AdEvents {
    std::function<void(AdType)> loaded;
    std::function<void(AdType, int errorCode)> failed;
    std::function<void(AdType)> closed;
    std::function<void(AdType)> opened;
    std::function<void(AdType)> leftApp;
    std::function<void(int width, int height)> bannerSizeMeasured;
    std::function<void()> videoBeginPlaying;
    std::function<void()> videoEndPlaying;
    std::function<void(const std::string& rewardType, double amount)> rewardDelivered;
    std::function<void(const std::string& metadata)> metadataChanged;
};

class AdClient {
  public:
    virtual ~AdClient() = default;

    // The application's identifier on the ad network; false when the client cannot start.
    virtual bool initialise(std::string_view applicationId) = 0;
    virtual std::string version() const = 0;
    virtual void setEvents(AdEvents events) = 0;

    virtual void setUpBanner(std::string_view unitId, BannerSize size, BannerOrientation orientation) = 0;
    virtual void loadBanner(const AdRequest& request) = 0;
    virtual void setBannerVisible(bool visible) = 0;
    virtual void disposeBanner() = 0;

    virtual void setUpInterstitial(std::string_view unitId) = 0;
    virtual void loadInterstitial(const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;

    virtual void loadRewardedVideo(std::string_view unitId, const AdRequest& request) = 0;
    virtual bool isRewardedVideoReady() const = 0;
    virtual void showRewardedVideo() = 0;
};

class Ads {
  public:
    // Never null: the null client when nothing is installed.
    static AdClient& client();
    // Shared so that a recorder can be read by whoever installed it; null puts the null client back.
    static void setClient(std::shared_ptr<AdClient> client);
};

} // namespace rt
