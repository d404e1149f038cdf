#pragma once
// The cross-promotion kit's facade, the only type of the kit the game uses. It builds the whole
// kit at once: the more-games panel and the interstitial (reached through its fields, each with
// the three event names below dispatched on the panel itself), the installed-apps list, the
// analytics wrapper, and a framework structure for the fake loader.
//
// The kit imports nothing of the game. One facade per run: its statics are shared by the panels.
// Its listeners on its panels go with it; panels that outlive it lose their tracking label.
#include "more_games/APKManager.h"
#include "more_games/TrackManager.h"
#include "more_games/Z_Assets.h"
#include "omrik/will/Structure.h"

#include "runtime/display/Stage.h"
#include "runtime/events/Connection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace more_games {

class MoreGames;
class Interstitial;
class FakeLoader;

class CrossPromotion {
  public:
    static constexpr std::string_view EVENT_LOADED = "event_loaded";
    static constexpr std::string_view EVENT_CLOSE = "event_close";
    static constexpr std::string_view EVENT_AVAILABLE = "event_available";

    // The named feed addresses (from Z_Settings); the first is the panels' default.
    static std::string xml_google();
    static std::string xml_amazon();
    static std::string xml_test();
    static std::string xml_dravin();
    static std::string xml_dravin2();
    static std::string xml_yelmar();

    static std::shared_ptr<Z_Assets> assets;
    static std::shared_ptr<APKManager> apk;
    static std::shared_ptr<TrackManager> tracker;

    CrossPromotion(rt::Stage& stage, std::string currentGameName = "", std::string xml_path = "");
    ~CrossPromotion();
    CrossPromotion(const CrossPromotion&) = delete;
    CrossPromotion& operator=(const CrossPromotion&) = delete;

    // Starts the panel once the network is up; with show, opens it on parent once built, unless
    // it is closed in between.
    void preloadMoreGames(double width, double height, bool show = false, rt::ContainerPtr parent = nullptr);
    bool showMoreGames(const rt::ContainerPtr& _parent);
    void closeMoreGames();
    void destroyMoreGames();

    void preloadInterstitial(double width, double height, bool show = false,
                             rt::ContainerPtr parent = nullptr, int index = 0);
    bool showInterstitial(const rt::ContainerPtr& _parent, int _index);
    void closeInterstitial();
    void destoryInterstitial();

    // Once per kit: a loader for `time` seconds, then a random interstitial when one is ready,
    // then _end_function (at once on every later call).
    void fakeLoaderInterstitial(const rt::ContainerPtr& _parent, std::function<void()> _end_function,
                                double time = 4);

    // The kit's singletons and statics gone, so the next facade starts afresh (a new run in the
    // same process, as tests make).
    static void reset();

    // "-12" for ".../banner-12.png", "-21" for "promo-2.1.png", "" without a version.
    static std::string getVersion(std::string_view url);
    // "From:" and the game's identifier: every tracking event carries it.
    std::string label() const { return "From:" + currentGameName; }

    std::shared_ptr<MoreGames> moreGames;
    std::shared_ptr<Interstitial> interstitial;
    omrik::will::StructurePtr structure;
    std::shared_ptr<FakeLoader> fake_loader;
    std::string currentGameName;
    bool has_faked = false;

  private:
    rt::ConnectionBag connections_;
};

} // namespace more_games
