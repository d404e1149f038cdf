// The facade: what it builds, the version suffix of picture addresses, the installed-apps list,
// the analytics layer, and the fake loader before a random interstitial.
#include "KitFixture.h"

#include "more_games/FakeLoader.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_Assets.h"
#include "omrik/wit/utils/Timekeeper.h"
#include "runtime/analytics/Analytics.h"
#include "runtime/assets/Library.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Shape.h"
#include "support/TestRuntime.h"

namespace kittest {
namespace {

using more_games::CrossPromotion;

// The suffix is the last hyphenated part of the file name, without the extension and without dots.
// An address that has none gives an empty string.
TEST(KitVersion, TheSuffixOfAPictureAddress) {
    struct Case {
        const char* url;
        const char* suffix;
    };
    // The rows pin the edges: "promo-2.1.png" loses only its final extension and then the inner
    // dot, giving "-21"; the hyphen in the folder "dir-7" does not count; and "a-b-3.jpg" keeps
    // only what starts at its last hyphen.
    const Case cases[] = {
        {"http://host/path/banner-12.png", "-12"},
        {"http://host/promo-2.1.png", "-21"},
        {"http://host/banner.png", ""},
        {"a-b", ""},
        {"http://host/dir-7/banner.png", ""},
        {"http://host/a-b-3.jpg", "-3"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CrossPromotion::getVersion(c.url), c.suffix) << c.url;
}

TEST(KitAnalytics, AHitCarriesItsPropertyKindAndTextsOnly) {
    rt::AnalyticsHit event{.kind = rt::AnalyticsHit::Kind::Event,
                           .property = "UA-1",
                           .category = "c",
                           .action = "a",
                           .label = "From:x"};
    // Joining names and values into one ordered list lets a single comparison catch a changed
    // order, a wrong value and any extra field.
    std::vector<std::string> names;
    for (const auto& q : rt::AnalyticsCollector::query(event)) names.push_back(q.name + "=" + q.value);
    EXPECT_EQ(names, (std::vector<std::string>{"v=1", "tid=UA-1", "t=event", "ec=c", "ea=a", "el=From:x"}));
    names.clear();
    // A page view sends its category as "dp", and the empty action and label leave no fields
    // behind.
    for (const auto& q : rt::AnalyticsCollector::query({.kind = rt::AnalyticsHit::Kind::PageView,
                         .property = "UA-1",
                         .category = "panel",
                         .action = "",
                         .label = ""}))
        names.push_back(q.name + "=" + q.value);
    EXPECT_EQ(names, (std::vector<std::string>{"v=1", "tid=UA-1", "t=pageview", "dp=panel"}));
    // The cast gives null for any other kind of client, so this holds only if an empty collector
    // address selects the recorder.
    EXPECT_NE(dynamic_cast<rt::AnalyticsRecorder*>(rt::Analytics::makeClient("").get()), nullptr);
}

// These tests change the settings or the served answers first and then call build(), because the
// kit picks up its extension, collector and feed from them. "com.installed" is the one app that
// counts as installed; every other name stands for a missing one.
class FacadeTest : public KitTest {
  protected:
    FacadeTest() : KitTest({.installed = {"com.installed"}}) {}
};

TEST_F(FacadeTest, BuiltItStartsEverythingAndShowsNothing) {
    build();
    EXPECT_EQ(lines.front(), "### Velk CrossPromotion v1.5 ###");
    EXPECT_EQ(kit->moreGames->xml_link, url("/feed.xml"));
    EXPECT_EQ(kit->interstitial->xml_link, url("/feed.xml"));
    EXPECT_EQ(kit->moreGames->reference, kit.get());
    // The last child is drawn over its siblings, so the kit's structure covers the game.
    EXPECT_EQ(engine.stage().getChildAt(engine.stage().numChildren() - 1), kit->structure) << "on top";
    EXPECT_TRUE(kit->structure->pillar->getBounds().isEmpty()) << "nothing drawn";
    // The label is "From:" followed by the app's id; with an empty id, as in the collector test,
    // only "From:" is left.
    EXPECT_EQ(kit->label(), "From:air.com.shop.game");
    EXPECT_EQ(CrossPromotion::xml_google(), url("") + "/moregames/moregames_config.xml");
    EXPECT_TRUE(hits().empty());
    // Both screens exist after the build but have no parent, so neither is on the display list
    // yet.
    EXPECT_EQ(kit->moreGames->parent(), nullptr);
    EXPECT_EQ(kit->interstitial->parent(), nullptr);
}

TEST_F(FacadeTest, TheInstalledAppsListIsReadOnce) {
    build();
    auto& apk = *CrossPromotion::apk;
    EXPECT_TRUE(apk.isReady());
    EXPECT_TRUE(apk.hasApp("com.installed"));
    EXPECT_FALSE(apk.hasApp("com.other"));
    EXPECT_FALSE(apk.hasApp(""));
    EXPECT_FALSE(apk.run("com.other"));
    EXPECT_TRUE(apk.run("com.installed"));
    // The setting is replaced after the build. The answer must still come from the list read at
    // the start, so the new name stays unknown.
    more_games::Z_Settings::current().installedApps = {"com.later"};
    EXPECT_FALSE(apk.hasApp("com.later")) << "installed after the kit started";
}

// An empty optional says that the extension could not answer, which differs from an answer with no
// apps: isReady() turns false as well.
TEST_F(FacadeTest, WithoutTheExtensionNothingCountsAsInstalled) {
    struct Failing : rt::AppsExtension {
        std::optional<std::vector<std::string>> userApps() override { return std::nullopt; }
        // Launching would succeed here, so the false expected from run() has to come from the
        // kit's own check.
        bool launch(std::string_view) override { return true; }
    };
    more_games::Z_Settings::current().appsExtension = [] { return std::make_shared<Failing>(); };
    build();
    EXPECT_FALSE(CrossPromotion::apk->isReady());
    EXPECT_FALSE(CrossPromotion::apk->hasApp("com.installed"));
    EXPECT_FALSE(CrossPromotion::apk->run("com.installed"));
}

TEST_F(FacadeTest, HitsGoToTheCollectorWhenOneIsSet) {
    server.serve("/collect", {.body = ""});
    // The address is set before build(), so that the kit starts with a client that sends its hits
    // over the network.
    more_games::Z_Settings::current().collectorUrl = url("/collect");
    build("");
    CrossPromotion::tracker->trackGameAccess("panel-more-games-icon", "com.a/view/icon-p0", kit->label());
    // The hit travels as a real request, so the test waits for its arrival before reading the
    // query.
    ASSERT_TRUE(until([this] { return server.requestCount("/collect") == 1; }));
    auto q = server.lastQuery("/collect");
    EXPECT_EQ(q.find("t")->second, "event");
    EXPECT_EQ(q.find("ea")->second, "com.a/view/icon-p0");
    EXPECT_EQ(q.find("el")->second, "From:");
    EXPECT_EQ(q.find("tid")->second, more_games::Z_Settings::current().trackId);
    // The six are v, tid, t, ec, ea and el, the same fields as in the event hit above.
    EXPECT_EQ(q.size(), 6u) << "no device identifier, nothing else";
    CrossPromotion::tracker->trackScreen("more games");
    // Waiting for the second request makes sure that lastQuery() returns the page view and not the
    // earlier event.
    ASSERT_TRUE(until([this] { return server.requestCount("/collect") == 2; }));
    q = server.lastQuery("/collect");
    EXPECT_EQ(q.find("t")->second, "pageview");
    EXPECT_EQ(q.find("dp")->second, "more games");
    EXPECT_EQ(count("-- track screen: more games"), 1);
}

// The loader lasts about four seconds by default: nothing has ended at 3.9 s, and the end function
// has run by 4.1 s.
TEST_F(FacadeTest, TheFakeLoaderRunsOnceThenTheEndFunction) {
    build();
    int ended = 0;
    auto& pillar = *kit->structure->pillar;
    const int before = pillar.numChildren();
    kit->fakeLoaderInterstitial(root, [&] { ++ended; });
    // The flag is already set while the loader runs, not only once it has finished.
    EXPECT_TRUE(kit->has_faked);
    EXPECT_EQ(pillar.numChildren(), before + 2) << "overlay and busy indicator";
    EXPECT_TRUE(kit->fake_loader->overlay->visible());
    seconds(3.9);
    EXPECT_EQ(ended, 0);
    seconds(0.2);
    EXPECT_EQ(ended, 1) << "the interstitial is not ready: the end function at once";
    EXPECT_EQ(pillar.numChildren(), before);

    // Since has_faked is set, this call adds no overlay and runs the end function before it
    // returns, so no time needs to pass.
    kit->fakeLoaderInterstitial(root, [&] { ++ended; });
    EXPECT_EQ(ended, 2) << "a second call ends at once";
    EXPECT_EQ(pillar.numChildren(), before);
}

// The timer and the animator are reached through static calls, so what they hold can outlast the
// runtime they were started in. The test leaves both busy when that runtime ends and checks that
// the next loader still gets its ticks.
TEST_F(FacadeTest, ARuntimeEndedMidTimerAndTweenHoldsUpNoLaterLoader) {
    {
        // Being declared first, the runtime is destroyed last in this block, after the local
        // handle to the shape.
        rt::Runtime earlier(testsupport::testRuntimeOptions());
        auto shape = rt::make<rt::Shape>();
        omrik::wit::utils::Timekeeper::summon();
        // Sixty seconds against the 40 ms that pass below leaves both the timer and the tween
        // unfinished at the closing brace.
        omrik::wit::utils::Timekeeper::add(60000);
        more_games::Z_Animator::summon().add(shape, 60000, {{"x", 100}});
        rt::Clock::advance(40);
        // One frame is sent after the clock has moved, so that both have been running and not
        // merely been queued.
        rt::EventDispatcher::broadcastEnterFrame();
    }
    build();
    int ended = 0;
    kit->fakeLoaderInterstitial(root, [&] { ++ended; });
    seconds(4.1);
    EXPECT_EQ(ended, 1) << "the loader's timer ticks in this runtime";
    EXPECT_FALSE(kit->fake_loader->isRunning());
}

// With the interstitial ready, the end function waits for its close: the child's, or the one that
// follows when every ad is for an installed app.
TEST_F(FacadeTest, AfterTheFakeLoaderAReadyInterstitialEndsWithItsClose) {
    // The second field says whether the interstitial should appear; an ad for an app that is
    // already installed must not.
    struct Case {
        const char* apk;
        bool shown;
    };
    const Case cases[] = {{"com.one", true}, {"com.installed", false}};
    servePicture("/ad-1.png", 900, 500, 0xff4081ff);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apk);
        // The earlier kit is dropped before the new feed is served, so the second case cannot
        // reuse the first one's ad.
        kit.reset();
        Feed feed;
        feed.interstitials = {{.image = url("/ad-1.png"), .apk = c.apk}};
        serveFeed(feed);
        build();
        kit->preloadInterstitial(1280, 800);
        ASSERT_TRUE(until([this] { return kit->interstitial->isReady(); }));
        int ended = 0;
        // The last argument shortens the loader to one second, which is why 1.1 s is enough here
        // instead of 4.1 s.
        kit->fakeLoaderInterstitial(
            root, [&] { ++ended; }, 1);
        seconds(1.1);
        EXPECT_EQ(kit->interstitial->isActive(), c.shown);
        EXPECT_EQ(count("#CrossPromotion# No valid interstitial"), c.shown ? 0 : 1);
        // In both cases the end function is still waiting at this point. Without a valid ad the
        // close follows by itself within the next 0.3 s; with one it takes the call below.
        EXPECT_EQ(ended, 0);
        if (c.shown) kit->closeInterstitial();
        seconds(0.3);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(FacadeTest, OfflineAPreloadWaitsForTheNetwork) {
    more_games::Z_Settings::current().probeIntervalMs = 1000;
    // The root page is what the network probe asks for, so a not-found answer there counts as
    // being offline, although the feed itself is being served.
    server.serve("/", {.mode = test::ServeMode::NotFound});
    serveFeed({});
    build();
    kit->preloadMoreGames(1280, 720);
    // At one probe a second, the three seconds that follow hold several failed probes, and none of
    // them may start the preload.
    seconds(3);
    EXPECT_TRUE(linesStarting("#CrossPromotion# Game sizes").empty()) << "not started offline";
    // From here a later probe succeeds and must release the waiting preload by itself, without a
    // second call; the single "Game sizes" line shows that it ran once.
    server.serve("/", {.body = "ok"});
    ASSERT_TRUE(until([this] { return server.requestCount("/feed.xml") > 0; }));
    EXPECT_EQ(linesStarting("#CrossPromotion# Game sizes").size(), 1u);
}

TEST_F(FacadeTest, EveryPieceOfTheKitsArtIsThere) {
    build();
    auto& assets = *CrossPromotion::assets;
    for (auto name : more_games::Z_Assets::SYMBOLS) {
        SCOPED_TRACE(name);
        auto object = assets.library().create(name);
        ASSERT_TRUE(object);
        // A symbol that exists but draws nothing would pass the check before this one, so its
        // width is tested too.
        EXPECT_GT(object->width(), 0);
    }
    EXPECT_TRUE(assets.library().unresolvedReferences().empty());
    EXPECT_EQ(assets.precache_button_background()->width(), assets.precache_playbutton_background()->width())
        << "the play button sits at the install button's offset";
    // The offset is minus half the width, which centres the button on its origin. It is taken from
    // the install button alone, so the play button is centred only while both widths are equal.
    EXPECT_EQ(assets.pc_btn_background_x, -assets.precache_button_background()->width() / 2);
    EXPECT_NEAR(assets.default_img()->width(), 140, 1);
    EXPECT_NEAR(assets.default_banner()->width(), 903, 1);
    // This comes last so that it also covers complaints logged while the symbols above were being
    // created.
    EXPECT_TRUE(linesStarting("[RUNTIME]: library").empty());
}

} // namespace
} // namespace kittest
