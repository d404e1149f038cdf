// The cross-promotion wrapper driven from the main class's hook: the configuration names the feed,
// the wrapper builds the kit, and its three show operations open the kit's panels on the stage,
// behind the busy indicator while the kit loads, in the full-screen layout where the creative
// fills the stage.
#include "OnlineFixture.h"

#include "cls/data/Repository.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Loading.h"
#include "cls/utils/Message.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "support/Screenshot.h"
#include "support/TinyPng.h"

namespace onlinetest {
namespace {

using cls::utils::CrossPromo;

class CrossPromoTest : public OnlineTest {
  protected:
    explicit CrossPromoTest(testsupport::GameTestOptions options = {}) : OnlineTest(options) {}
    // The configuration read and the kit built from it.
    void startKit() {
        // An empty update leaves the element out of the data document, so no update notice can
        // cover the panels under test.
        serveConfig({.update = ""});
        ASSERT_NO_FATAL_FAILURE(startOnline());
        // The wrapper creates the kit only after the data document has been handled, which is
        // later than the return of startOnline().
        ASSERT_TRUE(waitFor([] { return CrossPromo::_addCrossPromotion != nullptr; }));
    }
    // Valid only after startKit() has succeeded; before that the pointer is null.
    more_games::CrossPromotion& kit() { return *CrossPromo::_addCrossPromotion; }
    // True only for a direct child of the stage, so a panel that has been taken off, or sits
    // inside another container, does not count.
    bool onStage(const rt::DisplayObjectPtr& panel) { return panel->parent() == &engine.stage(); }
};

// The first trip asks while the kit is still loading, the second when it is ready. Four calls in
// all must give two openings, because the repeated ones during loading join the one already
// waiting.
TEST_F(CrossPromoTest, TheMoreGamesPanelOpensOnTheStageOnceBuiltAndAgainAtOnce) {
    serveFeed();
    ASSERT_NO_FATAL_FAILURE(startKit());
    // The data document lists two feeds; the entry's activeSWC of 2 picks the link with ID 2,
    // which is /feed.xml and not /other-feed.xml.
    EXPECT_EQ(kit().moreGames->xml_link, url("/feed.xml")) << "the feed the configuration names";
    EXPECT_EQ(kit().currentGameName, "air.com.shopgame.kids");
    EXPECT_NEAR(cls::data::Repository::ration, 1, 1e-9) << "the headless phone is the stage's size";

    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        CrossPromo::showMoreGames();
        if (trip == 0) {
            EXPECT_NE(cls::utils::Loading::indicator(), nullptr) << "waiting for the kit";
            CrossPromo::showMoreGames(); // a second call before it is ready
            CrossPromo::showMoreGames();
        }
        ASSERT_TRUE(waitFor([&] { return kit().moreGames->isActive(); }));
        EXPECT_EQ(cls::utils::Loading::indicator(), nullptr);
        EXPECT_TRUE(onStage(kit().moreGames));
        seconds(0.6);
        // The panel may take a moment to leave the stage, so game time passes before its parent is
        // checked.
        kit().closeMoreGames();
        seconds(0.3);
        EXPECT_FALSE(onStage(kit().moreGames));
    }
    EXPECT_EQ(server.requestCount("/feed.xml"), 1) << "one build however often it was asked for";
    EXPECT_EQ(count("[CROSSPROMO]: Games in inventory: 6"), 1);
    EXPECT_EQ(count("#CrossPromotion# Opening MoreGames :>"), 2);
    EXPECT_EQ(count("moregames closed"), 2);
    EXPECT_EQ(plays("gamebutton_sound"), 2);
    EXPECT_TRUE(linesStarting("[CROSSPROMO]: Fullscreen").empty()) << "a banner of the kit's own size";
}

TEST_F(CrossPromoTest, OfflineOrNotBuiltItRefusesAndSaysSo) {
    serveFeed();
    // Only the title is launched and the configuration is never started, so the kit stays null.
    // The connection flag is then set by hand to reach each refusal separately.
    launchToTitle();
    cls::data::Repository::internetStatus = true;
    CrossPromo::showMoreGames();
    EXPECT_EQ(count("[MESSAGE]:Showing Message: Isn't initialized yet! Please try again!"), 1);
    CrossPromo::showInterstitial();
    CrossPromo::showRandomInterstitial();
    // The two interstitial calls refuse in the log only, while the more-games call also shows a
    // message; the message count therefore stays at 1.
    EXPECT_EQ(count("[CROSSPROMO]:Isn't initialized yet! Please try again later!"), 2);
    EXPECT_EQ(count("[MESSAGE]:Showing Message: Isn't initialized yet! Please try again!"), 1) << "no box";

    cls::data::Repository::internetStatus = false;
    // The kit is still missing here, yet the answer is about the connection, so the connection is
    // checked before the kit.
    CrossPromo::showMoreGames();
    EXPECT_EQ(
        count("[MESSAGE]:Showing Message: No internet connection detected! Please turn ON your internet "
              "connection and try again!"),
        1);
    CrossPromo::showInterstitial();
    EXPECT_EQ(count("[CROSSPROMO]:No internet connection to show ad!"), 1);
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
}

TEST_F(CrossPromoTest, TheInterstitialOpensFromTheFirstAdAndCloses) {
    serveFeed();
    ASSERT_NO_FATAL_FAILURE(startKit());
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        CrossPromo::showInterstitial();
        ASSERT_TRUE(waitFor([&] { return kit().interstitial->isActive(); }));
        EXPECT_TRUE(onStage(kit().interstitial));
        // Holds on both trips: showing the interstitial again starts from the first ad and does
        // not move on to the second.
        EXPECT_EQ(kit().interstitial->lastIndex, 0u);
        seconds(0.6);
        kit().closeInterstitial();
        seconds(0.3);
        EXPECT_FALSE(onStage(kit().interstitial));
    }
    EXPECT_EQ(count("[CROSSPROMO]: Interstitials in inventory: 2"), 1);
    EXPECT_EQ(count("interstitial closed"), 2);
    EXPECT_EQ(server.requestCount("/feed.xml"), 1);
}

// Shown on its first picture and closed by the child, it does not come back when the last picture
// has been tried.
TEST_F(CrossPromoTest, AnInterstitialClosedWhileItsPicturesLoadIsNotShownAgain) {
    // The hanging picture has to be set after serveFeed(), which serves a working one at the same
    // path.
    serveFeed();
    server.serve("/ad-2.png", {.mode = test::ServeMode::Hang}); // fails after the kit's time-out
    ASSERT_NO_FATAL_FAILURE(startKit());
    // Two requests made before the kit is ready must still lead to a single opening, which the
    // last check counts.
    CrossPromo::showRandomInterstitial();
    CrossPromo::showInterstitial();
    ASSERT_TRUE(waitFor([&] { return kit().interstitial->isActive(); }));
    seconds(0.6);
    kit().closeInterstitial();
    seconds(0.3);
    // The failure of the second picture is the last event of the load, and the moment at which a
    // pending request could open the panel again. The extra second afterwards gives such a
    // reopening time to show.
    ASSERT_TRUE(
        waitFor([&] { return !linesStarting("[RUNTIME]: download failed " + url("/ad-2.png")).empty(); }));
    seconds(1);
    EXPECT_FALSE(kit().interstitial->isActive());
    EXPECT_FALSE(onStage(kit().interstitial));
    EXPECT_EQ(linesStarting("#CrossPromotion# Openning interstitial:>").size(), 1u);
}

TEST_F(CrossPromoTest, AStageWideCreativeGetsTheFullScreenLayout) {
    // A banner as wide as the stage selects the full-screen panel. The creative for the
    // interstitial is replaced after serveFeed(), which would otherwise put back its 900 by 500
    // one.
    serveFeed(1280, 300); // 800 / 2 - 100 high
    server.serve("/ad-1.png",
                 {.body = testsupport::makePng(1280, 800, 0x7E57C2FF), .contentType = "image/png"});
    ASSERT_NO_FATAL_FAILURE(startKit());
    CrossPromo::showMoreGames();
    ASSERT_TRUE(waitFor([&] { return kit().moreGames->isActive(); }));
    EXPECT_EQ(count("[CROSSPROMO]: Fullscreen more games presented!"), 1);
    auto& panel = *kit().moreGames;
    EXPECT_FALSE(panel.background->visible());
    EXPECT_FALSE(panel.outline->visible());
    auto& tiles = panel.slideList->gameList;
    // Guards the index 4 below, which would read past the end of a shorter list.
    ASSERT_GE(tiles.size(), 5u);
    // Rows are 320 apart from a start of 30, so the second would be at 350; the full-screen layout
    // lifts it to 300 and leaves the first row at 30.
    EXPECT_EQ(tiles[4]->y(), 30 + 320 - 50) << "the second row rises 50";
    EXPECT_EQ(tiles[0]->y(), 30);
    EXPECT_EQ(panel.slideList->parent()->scaleX(), 1.2);
    kit().closeMoreGames();
    seconds(0.3);

    CrossPromo::showInterstitial();
    ASSERT_TRUE(waitFor([&] { return kit().interstitial->isActive(); }));
    EXPECT_EQ(count("[CROSSPROMO]: Fullscreen Interstitial presented!"), 1);
    EXPECT_EQ(kit().interstitial->imageHolder->x(), -190);
    // Here the outline is hidden through its alpha, whereas the more-games panel switches off
    // visible, so the two need different checks.
    EXPECT_EQ(kit().interstitial->outline->alpha(), 0);
    kit().closeInterstitial();
    seconds(0.3);
}

class CrossPromoPictureTest : public CrossPromoTest {
  protected:
    // Drawing is switched on because the test reads pixels from a screenshot.
    CrossPromoPictureTest() : CrossPromoTest({.draw = true}) {}
};

TEST_F(CrossPromoPictureTest, ThePanelOverTheTitle) {
    serveFeed();
    ASSERT_NO_FATAL_FAILURE(startKit());
    seconds(9); // the title's doors open and its play button shows
    CrossPromo::showMoreGames();
    ASSERT_TRUE(waitFor([&] { return kit().moreGames->isActive(); }));
    seconds(0.7);
    auto picture = testsupport::saveScreenshot(engine, "online", "crosspromo_over_title.png");
    ASSERT_TRUE(picture);
    auto& panel = *kit().moreGames;
    // Points are given in the container's own coordinates and converted, so the samples follow the
    // panel wherever it is placed or scaled.
    auto white = panel.container->localToGlobal({450, static_cast<double>(panel.$height)});
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*picture, white.x, white.y), 0xFFFFFF, 8));
    auto banner = panel.container->localToGlobal({450, 96});
    // The expected colour is that of the served banner without its alpha byte. The sample at y 96
    // is half of the default banner height of 192, and the tolerance allows for blending and
    // scaling.
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*picture, banner.x, banner.y), 0x29B6F6, 12));
    kit().closeMoreGames();
    seconds(0.3);
}

} // namespace
} // namespace onlinetest
