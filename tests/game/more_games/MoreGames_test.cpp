// The more-games panel built from a feed served on the loopback: its layout on the stage, the
// banner's rotation, the events in order, opening and closing twice, and feeds that are broken.
#include "KitFixture.h"

#include "more_games/GameBox.h"
#include "more_games/Z_Banner.h"
#include "more_games/Z_SlideList.h"
#include "runtime/display/Bitmap.h"

#include <algorithm>

namespace kittest {
namespace {

using more_games::GameBox;
using more_games::MoreGames;

// A test serves a feed with serveStandard(), builds the kit, preloads the panel and waits for
// ready(). Banners 1 and 3 and all five icons have pictures; banner 2 has none. com.b.game counts
// as installed, which moves its tile behind the others.
class MoreGamesTest : public KitTest {
  protected:
    MoreGamesTest() : KitTest({.installed = {"com.b.game"}}) {}

    void SetUp() override {
        KitTest::SetUp();
        servePicture("/banner-1.png", 903, 192, 0xff0000ff);
        servePicture("/banner-3.png", 903, 192, 0x0000ffff);
        for (const char* icon : {"/a.png", "/b.png", "/c.png", "/d.png", "/e.png"})
            servePicture(icon, 140, 140, 0x00ff00ff);
    }

    // Static, because serveStandard() calls it in a default argument, where no object is
    // available. The server's address is unknown here for the same reason, hence the placeholders
    // for the pictures.
    static Feed standardFeed() {
        Feed feed;
        feed.banners = {{.image = "BANNER1", .link = "https://shop.example/one", .apk = "com.one"},
                        {.image = "BANNER2", .link = "https://shop.example/two", .apk = "com.two"},
                        {.image = "BANNER3", .link = "market://details?id=com.three", .apk = "com.three"}};
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (const char* n : names)
            feed.games.push_back({.image = std::string("ICON/") + n + ".png",
                                  .link = std::string("https://store.example/") + n,
                                  .apk = std::string("com.") + n + ".game",
                                  .name = std::string("Game ") + n});
        // Games c and d differ only in the case of the value, and only c may get the ribbon.
        feed.games[2].new_tag = "true";
        feed.games[3].new_tag = "TRUE";
        return feed;
    }
    // The feed with the server's addresses in place of the placeholders.
    void serveStandard(Feed feed = standardFeed()) {
        // "ICON/a.png" loses its first four characters and becomes the server's address of
        // "/a.png". BANNER2 turns into a path with no picture behind it. An image that is no
        // placeholder stays as the test wrote it.
        auto fix = [this](std::string& image) {
            if (image == "BANNER1") image = url("/banner-1.png");
            if (image == "BANNER2") image = url("/unreachable-2.png");
            if (image == "BANNER3") image = url("/banner-3.png");
            if (image.starts_with("ICON")) image = url(image.substr(4));
        };
        for (auto& e : feed.banners) fix(e.image);
        for (auto& e : feed.games) fix(e.image);
        serveFeed(feed);
    }
    std::shared_ptr<MoreGames> panel() const { return kit->moreGames; }
    bool ready() {
        return until([this] { return panel()->isReady(); });
    }
    // The order is that of the tiles in the list, which differs from the feed's when a game is
    // installed.
    std::vector<std::string> tileApks() const {
        std::vector<std::string> out;
        for (auto& box : panel()->slideList->gameList) out.push_back(box->apk);
        return out;
    }
};

TEST_F(MoreGamesTest, BuiltFromTheFeedItIsLaidOutForTheScreen) {
    serveStandard();
    build();
    kit->preloadMoreGames(1280, 720);
    ASSERT_TRUE(ready());
    auto& p = *panel();
    EXPECT_NEAR(p.baseScale, 720.0 / 631, 1e-9);
    EXPECT_EQ(p.baseHeight, 533);
    EXPECT_EQ(p.whiteHeight, 457);
    EXPECT_EQ(p.$height, 493);
    // The panel is 903 x 493 before scaling and stands centred on the screen: (1280 - 903 *
    // 1.14105) / 2 = 124.82 and (720 - 493 * 1.14105) / 2 = 78.73.
    EXPECT_NEAR(p.baseX, 124.82, 0.01);
    EXPECT_NEAR(p.baseY, 78.73, 0.01);
    EXPECT_EQ(p.slideList->$height, 305);
    EXPECT_EQ(
        count(
            "#CrossPromotion# Game sizes-> width:1280 x height:720 >> ratio to scale MG:1.1410459587955626"),
        1);

    // Closed: at scale 0 at the bottom centre, the layer transparent.
    EXPECT_EQ(p.container->scaleX(), 0);
    EXPECT_EQ(p.container->x(), 640);
    EXPECT_EQ(p.container->y(), 720);
    EXPECT_EQ(p.overlay->alpha(), 0);

    ASSERT_EQ(p.numChildren(), 2);
    EXPECT_EQ(p.getChildAt(0), p.overlay);
    EXPECT_EQ(p.getChildAt(1), p.container);
    ASSERT_EQ(p.container->numChildren(), 5);
    EXPECT_EQ(p.container->getChildAt(0), p.background);
    EXPECT_EQ(p.container->getChildAt(1), p.outline);
    EXPECT_EQ(p.container->getChildAt(2), p.banner);
    EXPECT_EQ(p.container->getChildAt(3), p.slideList);
    EXPECT_EQ(p.container->getChildAt(4), p.closeButton);
    EXPECT_EQ(p.slideList->y(), 192);

    // The installed game goes last, alone in the second row at x = gx.
    EXPECT_EQ(tileApks(), (std::vector<std::string>{"com.a.game", "com.c.game", "com.d.game", "com.e.game",
                                                    "com.b.game"}));
    auto installed = p.slideList->gameList.back();
    EXPECT_TRUE(installed->isInstalled());
    EXPECT_NEAR(installed->x(), 28.6, 1e-9);
    // Four tiles fill the first row. The fifth starts below a gap of 30, a row of 290 and another
    // gap of 30, so y = 350.
    EXPECT_EQ(installed->y(), 30 + 290 + 30);
    EXPECT_EQ(installed->toString(), "[Game: com.b.game true Game b]");
    // The action is the number of installed games as text: one of the five here.
    EXPECT_EQ(hitsOf("Installed games number"), (std::vector<std::string>{"Installed games number|1|event"}));

    // Each tile: icon at (25, 14.5), ribbon child 3 and shown only for exactly "true".
    for (auto& box : p.slideList->gameList) {
        SCOPED_TRACE(box->apk);
        ASSERT_EQ(box->numChildren(), 5);
        EXPECT_EQ(box->getChildAt(1), box->image);
        EXPECT_EQ(box->getChildAt(3), box->new_ribbon);
        EXPECT_EQ(box->image->x(), 25);
        EXPECT_EQ(box->image->y(), 14.5);
        // A picture that arrived is a Bitmap and the default icon is not, so the cast tells them
        // apart.
        EXPECT_NE(dynamic_cast<rt::Bitmap*>(box->image.get()), nullptr) << "its own icon arrived";
        EXPECT_EQ(box->new_ribbon->visible(), box->apk == "com.c.game");
        EXPECT_EQ(box->new_ribbon->x(), -4);
    }
    // Every tile's view went out once, with its feed position, before anything was shown (in the
    // order the icons arrived).
    auto views = hitsOf("panel-more-games-icon");
    // The icons arrive in no fixed order, so the hits are sorted before they are compared.
    std::sort(views.begin(), views.end());
    // com.b.game is tracked as icon-p1, its place in the feed counted from 0, although its tile
    // stands last in the list.
    EXPECT_EQ(views, (std::vector<std::string>{
                         "panel-more-games-icon|com.a.game/view/icon-p0|From:air.com.shop.game",
                         "panel-more-games-icon|com.b.game/view/icon-p1|From:air.com.shop.game",
                         "panel-more-games-icon|com.c.game/view/icon-p2|From:air.com.shop.game",
                         "panel-more-games-icon|com.d.game/view/icon-p3|From:air.com.shop.game",
                         "panel-more-games-icon|com.e.game/view/icon-p4|From:air.com.shop.game"}));
    // All three event names are recorded, so this also shows that the panel has raised no
    // event_available.
    EXPECT_EQ(events, (std::vector<std::string>{"moreGames:event_loaded"}));
}

TEST_F(MoreGamesTest, OpensAndClosesTwiceWithItsEventsInOrder) {
    serveStandard();
    build();
    // A show before the panel is built is refused: it returns false, logs one line and adds
    // nothing to root.
    EXPECT_FALSE(kit->showMoreGames(root)) << "not built yet";
    EXPECT_EQ(count("#CrossPromotion# More games not ready"), 1);
    EXPECT_EQ(root->numChildren(), 0);
    kit->preloadMoreGames(1280, 720);
    ASSERT_TRUE(ready());
    auto& p = *panel();
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_TRUE(kit->showMoreGames(root));
        EXPECT_EQ(p.parent(), root.get());
        EXPECT_TRUE(p.isActive());
        EXPECT_TRUE(p.banner->active);
        // The first opening grows from the bottom centre, later ones from the centre.
        EXPECT_EQ(p.container->y(), trip == 0 ? 720 : 360);
        // The opening is animated; after 18 frames the scale, position and overlay have reached
        // their final values.
        seconds(0.6);
        EXPECT_NEAR(p.container->scaleX(), p.baseScale, 1e-9);
        EXPECT_NEAR(p.container->x(), p.baseX, 1e-9);
        EXPECT_NEAR(p.overlay->alpha(), 0.8, 1e-9);
        // The close button: a tap on it.
        auto box = p.closeButton->getBounds();
        tapAt(box.x + box.width / 2, box.y + box.height / 2);
        // The banner stops being active at the tap itself, while the panel keeps its parent until
        // the closing animation is over.
        EXPECT_FALSE(p.banner->active);
        seconds(0.3);
        EXPECT_EQ(p.parent(), nullptr);
        EXPECT_FALSE(p.isActive());
    }
    EXPECT_EQ(count("#CrossPromotion# Opening MoreGames :>"), 2);
    EXPECT_EQ(count("#CrossPromotion# More Games Closed <:"), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"moreGames:event_loaded", "moreGames:event_close",
                                                "moreGames:event_close"}));
    // Two quick closes: two "event_close".
    kit->closeMoreGames();
    // The panel is already closed at this point, and the first of these closes is still running
    // when the second is called; each of them ends in its own event.
    kit->closeMoreGames();
    seconds(0.3);
    // Two closes from the trips and two from the calls above.
    EXPECT_EQ(std::count(events.begin(), events.end(), "moreGames:event_close"), 4);
}

TEST_F(MoreGamesTest, TheBannerRotatesEveryTenSecondsWithTheDefaultForAMissingPicture) {
    serveStandard();
    build();
    kit->preloadMoreGames(1280, 720);
    ASSERT_TRUE(ready());
    auto& banner = *panel()->banner;
    std::vector<std::string> seen;
    // Notes the current link and marks it "(default)" when the banner shows something other than a
    // loaded picture.
    auto note = [&] {
        auto shown = banner.shown();
        auto* bitmap = dynamic_cast<rt::Bitmap*>(shown.get());
        seen.push_back(banner.currentURL + (bitmap ? "" : " (default)"));
    };
    // Taken before the panel opens, so the first banner appears in `seen` but not among the
    // tracked views.
    note();
    ASSERT_TRUE(kit->showMoreGames(root));
    for (int i = 0; i < 4; ++i) {
        auto before = banner.shown();
        // Each turn takes ten seconds, about 300 frames, far below the game time that until()
        // allows.
        ASSERT_TRUE(until([&] { return banner.shown() != before; }));
        note();
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"https://shop.example/one", "https://shop.example/two (default)",
                                        "market://details?id=com.three", "https://shop.example/one",
                                        "https://shop.example/two (default)"}));
    // Shown while open: tracked; the first, shown before opening, was not.
    auto views = hitsOf("panel-more-games-banner");
    // Five banners were noted but only four views tracked. Banner hits count from 1, so the second
    // in the feed is banner-2, unlike the tiles, which count from 0.
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0], "panel-more-games-banner|com.two/view/banner-2|From:air.com.shop.game");
    EXPECT_EQ(views[1], "panel-more-games-banner|com.three/view/banner-3|From:air.com.shop.game");
    EXPECT_EQ(count("TRACK BANNER CHANGE"), 4);

    // A press on the banner opens its link and tracks the click.
    auto box = banner.getBounds();
    // The last change brought banner 2 round again. These 0.6 s are far less than its ten seconds,
    // so it is still the one being pressed.
    seconds(0.6);
    tapAt(box.x + 100, box.y + 50);
    EXPECT_EQ(links().back(), "https://shop.example/two");
    EXPECT_EQ(hitsOf("panel-more-games-banner").back(),
              "panel-more-games-banner|com.two/click/banner-2|From:air.com.shop.game");
    kit->closeMoreGames();
    seconds(0.3);
}

TEST_F(MoreGamesTest, StartedOftenItBuildsOnceAndAClosedPromiseShowsNothingLater) {
    serveStandard();
    build();
    kit->preloadMoreGames(1280, 720, true, root);
    kit->preloadMoreGames(1280, 720, true, root);
    kit->closeMoreGames(); // the child gave up before the panel was ready
    ASSERT_TRUE(ready());
    seconds(1);
    // One request for two preloads: the second call finds the panel already started and doesn't
    // fetch the feed again.
    EXPECT_EQ(server.requestCount("/feed.xml"), 1);
    EXPECT_EQ(panel()->numChildren(), 2) << "one overlay";
    EXPECT_EQ(panel()->parent(), nullptr) << "closed before it was ready: not shown";
    EXPECT_EQ(count("#CrossPromotion# Opening MoreGames :>"), 0);

    // Asked again with show: it opens at once.
    kit->preloadMoreGames(1280, 720, true, root);
    // Right after this preload the panel has no parent yet; the showMoreGames() call that follows
    // puts it on root at once.
    EXPECT_EQ(panel()->parent(), nullptr);
    kit->showMoreGames(root);
    EXPECT_EQ(panel()->parent(), root.get());
    kit->closeMoreGames();
    seconds(0.3);
}

TEST_F(MoreGamesTest, APromisedShowOpensThePanelOnceBuilt) {
    serveStandard();
    build();
    // Nothing in this test calls showMoreGames(): the flag and the container given here are what
    // open the panel, and it is on root as soon as ready() returns.
    kit->preloadMoreGames(1280, 720, true, root);
    ASSERT_TRUE(ready());
    EXPECT_EQ(panel()->parent(), root.get());
    EXPECT_TRUE(panel()->isActive());
    kit->closeMoreGames();
    seconds(0.3);
}

TEST_F(MoreGamesTest, DestroyedWhileItsPicturesLoadItShowsNothingLater) {
    serveStandard();
    // This replaces the picture SetUp served at the same path, so the icon of game a never
    // arrives.
    server.serve("/a.png", {.mode = test::ServeMode::Hang});
    build();
    kit->preloadMoreGames(1280, 720, true, root);
    // The banner pointer is null until the panel has been built that far, hence the check before
    // isReady(). Once the banner is ready, the panel is half built with an icon still outstanding,
    // and that is when it is destroyed.
    ASSERT_TRUE(until([this] { return panel()->banner && panel()->banner->isReady(); }));
    kit->destroyMoreGames();
    seconds(4);
    EXPECT_FALSE(panel()->isReady());
    EXPECT_EQ(panel()->parent(), nullptr);
    EXPECT_EQ(panel()->numChildren(), 0);
    // A tile's view is tracked when its icon arrives, so with one icon hanging there can't be
    // five.
    EXPECT_TRUE(hitsOf("panel-more-games-icon").size() < 5);
    EXPECT_FALSE(panel()->visible());
}

TEST_F(MoreGamesTest, IconsThatFailTakeTheDefaultIcon) {
    // Three ways to fail: an answer that can't be read as a picture, a refusal, and a server that
    // never answers.
    const test::Fixture cases[] = {
        {.body = "GIF89a..", .contentType = "image/gif"}, // not a picture we read
        {.mode = test::ServeMode::NotFound},
        {.mode = test::ServeMode::Hang},
    };
    serveStandard();
    build();
    // Games a, c and e lose their icons.
    server.serve("/a.png", cases[0]);
    // The answers are replaced before the preload, so the kit meets the failures on its first
    // request for each icon.
    server.serve("/c.png", cases[1]);
    server.serve("/e.png", cases[2]);
    kit->preloadMoreGames(1280, 720);
    // Game e's download ends only at the time limit from SetUp, 5000 ms by default, so this wait
    // can take that long in real time.
    ASSERT_TRUE(ready());
    for (auto& box : panel()->slideList->gameList) {
        bool failed = box->apk == "com.a.game" || box->apk == "com.c.game" || box->apk == "com.e.game";
        EXPECT_EQ(dynamic_cast<rt::Bitmap*>(box->image.get()) == nullptr, failed) << box->apk;
    }
}

TEST_F(MoreGamesTest, BrokenFeedsLeaveThePanelWaitingWithoutHarm) {
    struct Case {
        const char* what;
        std::string body;
        const char* line; // expected once at least, or null
    };
    auto noBanners = standardFeed();
    noBanners.banners.clear();
    auto noGames = standardFeed();
    noGames.games.clear();
    // The last case has no games either, but the line expected is the one for banners. A case
    // without a line only checks that the panel stays unready.
    const Case cases[] = {
        {"ill-formed", "<config><more_games><game image='x'></more_games>",
         "#CrossPromotion#!!! XML Load Error:"},
        {"no banners", noBanners.xml(),
         "#CrossPromotion#!!!!! XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at banner tag"},
        {"no games", noGames.xml(), nullptr},
        {"no more_games at all", "<config><banner_config/></config>",
         "#CrossPromotion#!!!!! XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at banner tag"},
    };
    build();
    // Keeps the panel that build() made while others take its place in the kit. The event recorder
    // listens to this one alone, so events of the replacements don't reach `events`.
    auto first = kit->moreGames;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        server.serve("/feed.xml", {.body = c.body, .contentType = "application/xml"});
        // A panel starts only once, so each case gets a fresh one, given its feed address and
        // started by hand in place of a preload.
        kit->moreGames = rt::make<MoreGames>();
        kit->moreGames->xml_link = url("/feed.xml");
        kit->moreGames->start(1280, 720);
        seconds(3);
        // The condition never holds, so this runs 300 ms of game time and its result is ignored.
        // Unlike seconds(), until() waits in real time for a download in flight, so the broken
        // feed has arrived before the checks.
        until([] { return false; }, 300);
        EXPECT_FALSE(kit->moreGames->isReady());
        EXPECT_FALSE(kit->showMoreGames(root));
        if (c.line) {
            EXPECT_FALSE(linesStarting(c.line).empty());
        }
        // Destroyed here because the next case drops the pointer, and TearDown reaches only the
        // panel the kit holds by then.
        kit->moreGames->destroy();
    }
    kit->moreGames = first;
}

TEST_F(MoreGamesTest, OddValuesInTheFeedAreTakenAsText) {
    auto feed = standardFeed();
    feed.games.resize(2);
    // Only "true" brings the ribbon, so any other word leaves it hidden.
    feed.games[0].new_tag = "yes";
    // Entities are needed because Feed::xml() writes names unescaped; the parser turns them back
    // into "A & B <3".
    feed.games[0].name = "A &amp; B &lt;3";
    // An empty apk leaves the attribute out of the feed. Game b would otherwise count as
    // installed, since com.b.game is in the fixture's list.
    feed.games[1].apk = "";
    // An unusable link doesn't keep a tile from being built: the list still has both games.
    feed.games[1].link = "javascript:alert(1)";
    feed.banners.resize(1);
    serveStandard(feed);
    build("");
    kit->preloadMoreGames(1280, 720);
    ASSERT_TRUE(ready());
    auto& list = panel()->slideList->gameList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0]->new_ribbon->visible());
    EXPECT_EQ(list[0]->titleText->text(), "A & B <3");
    EXPECT_FALSE(list[1]->isInstalled()) << "no package: never installed";
    // Tiles are built as their icons arrive; the label is "From:" alone without a game identifier.
    auto views = hitsOf("panel-more-games-icon");
    std::sort(views.begin(), views.end());
    // Without a package the action starts with the slash, and that entry sorts first because '/'
    // comes before 'c'.
    EXPECT_EQ(views, (std::vector<std::string>{"panel-more-games-icon|/view/icon-p1|From:",
                                               "panel-more-games-icon|com.a.game/view/icon-p0|From:"}));
}

} // namespace
} // namespace kittest
