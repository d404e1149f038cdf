/*
 * Finds the ad client of the current runtime and falls back to one shared client that does
 * nothing, so callers need no null check. The installed pointer lives in the runtime's own state,
 * so setting a client in one runtime leaves the others as they were.
 */
#include "runtime/ads/AdClient.h"

#include "runtime/ads/detail/AdsState.h"
#include "runtime/app/Runtime.h"

namespace rt {
namespace {

// No ad network on this platform: nothing is requested and nothing ever loads.
class NullAdClient final : public AdClient {
  public:
    bool initialise(std::string_view) override { return false; }
    std::string version() const override { return "none"; }
    void setEvents(AdEvents) override {}
    void setUpBanner(std::string_view, BannerSize, BannerOrientation) override {}
    void loadBanner(const AdRequest&) override {}
    void setBannerVisible(bool) override {}
    void disposeBanner() override {}
    void setUpInterstitial(std::string_view) override {}
    void loadInterstitial(const AdRequest&) override {}
    bool isInterstitialLoaded() const override { return false; }
    void showInterstitial() override {}
    void loadRewardedVideo(std::string_view, const AdRequest&) override {}
    bool isRewardedVideoReady() const override { return false; }
    void showRewardedVideo() override {}
};

// Returned by reference because setClient assigns through it.
std::shared_ptr<AdClient>& installed() { return Runtime::current().ads().client; }

} // namespace

std::string_view toString(AdType type) {
    switch (type) {
    case AdType::Banner:
        return "banner";
    case AdType::Interstitial:
        return "interstitial";
    case AdType::RewardedVideo:
        return "rewardedVideo";
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new ad type is left out.
    return "banner";
}

AdClient& Ads::client() {
    // Stateless, so one serves every runtime.
    static NullAdClient none;
    auto& c = installed();
    // The reference does not share ownership: once setClient replaces the client, it stays valid
    // only if someone else still holds that client.
    return c ? *c : none;
}

void Ads::setClient(std::shared_ptr<AdClient> client) { installed() = std::move(client); }

} // namespace rt
