// The interstitial from a loopback feed: sizing for the screen, pictures loading one after another
// with its events in order, choosing the ad to show, a press on the picture, and empty or
// unusable sections.
#include "KitFixture.h"

#include "runtime/display/Bitmap.h"

namespace kittest {
namespace {

using more_games::Interstitial;

// A test serves its ads, calls build() and a preload, waits for loaded() and then looks at the
// panel. No picture is served at /ad-2.png, so an ad that names it stands for one whose download
// fails.
class InterstitialTest : public KitTest {
  protected:
    // SetUp copies this list into the kit's settings, so an ad whose apk is com.installed counts
    // as one for an app the player already has.
    InterstitialTest() : KitTest({.installed = {"com.installed"}}) {}
    void SetUp() override {
        KitTest::SetUp();
        servePicture("/ad-1.png", 900, 500, 0xff4081ff);
        servePicture("/ad-3.png", 900, 500, 0x7c4dffff);
        servePicture("/tall.png", 500, 900, 0x00bfa5ff);
    }
    void serveAds(std::vector<Entry> ads, std::vector<Entry> portrait = {}) {
        Feed feed;
        feed.interstitials = std::move(ads);
        feed.portrait = std::move(portrait);
        serveFeed(feed);
    }
    // Three ads, the second picture missing.
    void serveThree(const std::string& firstApk = "com.one") {
        serveAds({{.image = url("/ad-1.png"), .link = "https://shop.example/one", .apk = firstApk},
                  {.image = url("/ad-2.png"), .link = "https://shop.example/two", .apk = "com.two"},
                  {.image = url("/ad-3.png"), .link = "https://shop.example/three", .apk = "com.three"}});
    }
    Interstitial& ad() { return *kit->interstitial; }
    // This searches the whole event log, so an event_loaded left from an earlier kit satisfies it
    // at once. A test that builds a second kit must clear `events` first. It gives false when the
    // event doesn't come within the game time until() allows.
    bool loaded() {
        return until([this] {
            return std::find(events.begin(), events.end(), "interstitial:event_loaded") != events.end();
        });
    }
};

TEST_F(InterstitialTest, SizedForTheScreenItNeverGrowsAndReadsItsSection) {
    struct Case {
        double w, h;
        bool portrait;
        double r, x, y;
    };
    // The frame is 900 x 500, or 500 x 900 in portrait, scaled by r and centred. At 800 x 480, r =
    // 0.8 gives 720 x 400, which leaves (800 - 720) / 2 = 40 and (480 - 400) / 2 = 40. At 700 x
    // 700, r = 0.7 gives 630 x 350, so x = 35 and y = 175. On a screen larger than the frame r
    // stays 1.
    const Case cases[] = {
        {1280, 720, false, 1, 190, 110},
        {800, 480, false, 0.8, 40, 40},
        {720, 1280, true, 1, 110, 190},
        {700, 700, false, 0.7, 35, 175}, // as wide as tall: the landscape section
    };
    serveAds({{.image = url("/ad-1.png"), .apk = "com.wide"}},
             {{.image = url("/tall.png"), .apk = "com.tall"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        // The old kit goes before build() makes the next one; assigning over it would have both
        // alive for a moment. Clearing the events keeps loaded() from returning on the previous
        // case's event.
        kit.reset();
        events.clear();
        build();
        kit->preloadInterstitial(c.w, c.h);
        ASSERT_TRUE(loaded());
        EXPECT_EQ(ad().portrait, c.portrait);
        EXPECT_NEAR(ad().baseScale, c.r, 1e-9);
        EXPECT_NEAR(ad().baseX, c.x, 1e-9);
        EXPECT_NEAR(ad().baseY, c.y, 1e-9);
        ASSERT_EQ(ad().length(), 1);
        EXPECT_EQ(ad().ads[0].apk, c.portrait ? "com.tall" : "com.wide");
        // Closed until shown: scale 0 at the bottom centre.
        EXPECT_EQ(ad().container->scaleX(), 0);
        EXPECT_EQ(ad().container->y(), c.h);
    }
    // `lines` is not cleared between the cases, so this count covers all four, and only the 720 x
    // 1280 case may print the line.
    EXPECT_EQ(count("#CrossPromotion# Game sizes-> width:720 x height:1280 >> ratio to scale MG:1 ...... Is "
                    "portrait:true"),
              1);
    // kit still holds the last case's panel here, so the child order is checked on the 700 x 700
    // one.
    ASSERT_EQ(ad().numChildren(), 2);
    EXPECT_EQ(ad().getChildAt(0), ad().overlay);
    EXPECT_EQ(ad().getChildAt(1), ad().container);
    auto& c = *ad().container;
    ASSERT_EQ(c.numChildren(), 4);
    EXPECT_EQ(c.getChildAt(0), ad().imageHolder);
    EXPECT_EQ(c.getChildAt(1), ad().mask);
    EXPECT_EQ(c.getChildAt(2), ad().outline);
    EXPECT_EQ(c.getChildAt(3), ad().closeButton);
    EXPECT_EQ(ad().imageHolder->mask(), ad().mask);
}

TEST_F(InterstitialTest, PicturesLoadInTurnAndTheShownAdSkipsTheMissingOne) {
    serveThree();
    build();
    kit->preloadInterstitial(1280, 720);
    kit->preloadInterstitial(1280, 720); // once is enough
    ASSERT_TRUE(loaded());
    // The comparison is with the full list, so it fixes the order of the two events and shows that
    // the second preload raised none of its own.
    EXPECT_EQ(events,
              (std::vector<std::string>{"interstitial:event_available", "interstitial:event_loaded"}));
    EXPECT_EQ(server.requestCount("/feed.xml"), 1);
    EXPECT_EQ(ad().numChildren(), 2) << "one overlay";
    EXPECT_TRUE(ad().isReady());

    // The second trip shows that a closed panel can be opened again and chooses in the same way.
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_TRUE(kit->showInterstitial(root, 1));
        EXPECT_EQ(ad().lastIndex, 2u) << "the second picture did not load";
        EXPECT_EQ(ad().parent(), root.get());
        EXPECT_TRUE(ad().isActive());
        seconds(0.6);
        EXPECT_NEAR(ad().container->x(), 190, 1e-9);
        EXPECT_NEAR(ad().overlay->alpha(), 0.8, 1e-9);
        auto box = ad().closeButton->getBounds();
        tapAt(box.x + box.width / 2, box.y + box.height / 2);
        // Nine frames of 1/30 s make 300 ms, enough for the 250 ms close; the panel leaves its
        // parent when that ends.
        seconds(0.3);
        EXPECT_EQ(ad().parent(), nullptr);
        EXPECT_FALSE(ad().isActive());
    }
    EXPECT_EQ(count("#CrossPromotion# Openning interstitial:>2"), 2);
    // Hits number the ads from 1, while lastIndex and the log line count from 0: index 2 is
    // tracked as interstitial-3.
    EXPECT_EQ(
        hitsOf("interstitial"),
        (std::vector<std::string>{"interstitial|com.three/view/interstitial-3|From:air.com.shop.game",
                                  "interstitial|com.three/view/interstitial-3|From:air.com.shop.game"}));
    // Past the end it starts again at 0.
    ASSERT_TRUE(kit->showInterstitial(root, 7));
    // The start is not wrapped by remainder: 7 % 3 would give index 1, and from there the missing
    // picture would lead to 2.
    EXPECT_EQ(ad().lastIndex, 0u);
    kit->closeInterstitial();
    seconds(0.3);
    // Two closes came from the button in the loop and one from closeInterstitial().
    EXPECT_EQ(std::count(events.begin(), events.end(), "interstitial:event_close"), 3);
}

// A picture larger than the 900 x 500 frame shrinks to fit it, keeping its aspect, centred; one that
// fits stays as it came; one of the game's whole size (1280 x 720 here) stays whole too, for the
// game's own full-screen layout.
TEST_F(InterstitialTest, APictureLargerThanTheFrameShrinksToFitIt) {
    // The scale is the smaller of 900 / w and 500 / h. For 1200 x 800 that is min(0.75, 0.625) =
    // 0.625, so it shows as 750 x 500 with x = (900 - 750) / 2 = 75. For 1800 x 400 it is 0.5,
    // giving 900 x 200 with y = (500 - 200) / 2 = 150.
    struct Case {
        int w, h;
        double x, y, shownW, shownH; // where it stands in the frame, and its size there
    } cases[] = {
        {900, 500, 0, 0, 900, 500},    {600, 300, 0, 0, 600, 300},   {1200, 800, 75, 0, 750, 500},
        {1800, 400, 0, 150, 900, 200}, {1280, 720, 0, 0, 1280, 720},
    };
    Feed feed;
    // The ads go into the feed in the order of the cases, so a case's index is also the index to
    // show.
    for (const auto& c : cases) {
        const std::string path = "/sized-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        servePicture(path, c.w, c.h, 0x448affff);
        feed.interstitials.push_back({.image = url(path), .link = "https://shop.example/a", .apk = "com.a"});
    }
    serveFeed(feed);
    build();
    kit->preloadInterstitial(1280, 720);
    ASSERT_TRUE(loaded());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        ASSERT_TRUE(kit->showInterstitial(root, i));
        // A picture that failed to load would be passed over for the next ad, and the sizes below
        // would then be compared with the wrong case.
        ASSERT_EQ(ad().lastIndex, static_cast<unsigned>(i));
        const auto& shown = *ad().imageHolder->getChildAt(0);
        EXPECT_NEAR(shown.x(), c.x, 1e-9);
        EXPECT_NEAR(shown.y(), c.y, 1e-9);
        EXPECT_NEAR(shown.width(), c.shownW, 1e-9);
        EXPECT_NEAR(shown.height(), c.shownH, 1e-9);
        kit->closeInterstitial();
        seconds(0.3);
    }
}

TEST_F(InterstitialTest, APressOnThePictureOpensItsLinkTracksAndCloses) {
    serveThree();
    build();
    kit->preloadInterstitial(1280, 720);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(kit->showInterstitial(root, 0));
    seconds(0.6);
    events.clear();
    // The middle of the screen lies well inside the frame, which spans (190, 110) to (1090, 610)
    // at this size.
    tapAt(640, 360);
    EXPECT_EQ(links(), (std::vector<std::string>{"https://shop.example/one"}));
    EXPECT_EQ(hitsOf("interstitial").back(),
              "interstitial|com.one/click/interstitial-1|From:air.com.shop.game");
    // Six frames are 200 ms, just short of the 250 ms close; the three frames after the check
    // bring it to 300 ms, just past it.
    seconds(0.2);
    EXPECT_TRUE(events.empty()) << "the close takes 250 ms";
    seconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial:event_close"}));
}

TEST_F(InterstitialTest, NothingToShowEndsInAClose) {
    struct Case {
        const char* what;
        std::vector<Entry> ads;
        const char* line;
        std::vector<std::string> events;
    };
    // The second case fails in two ways: one address has no picture, the other answers with the
    // feed's XML. event_loaded still comes once both have been tried, but event_available does
    // not.
    const Case cases[] = {
        {"an empty section",
         {},
         "#CrossPromotion# There is no interstitial avaiable",
         {"interstitial:event_close"}},
        {"no picture loads",
         {{.image = url("/gone.png"), .apk = "com.gone"}, {.image = url("/feed.xml"), .apk = "com.xml"}},
         nullptr,
         {"interstitial:event_loaded", "interstitial:event_close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit.reset();
        events.clear();
        lines.clear();
        serveAds(c.ads);
        build();
        kit->preloadInterstitial(1280, 720);
        // loaded() would not do here, since an empty section raises no event_loaded. The half
        // second after it gives any surplus event time to show up in the comparison.
        ASSERT_TRUE(until([&] { return events.size() >= c.events.size(); }));
        seconds(0.5);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(ad().isReady());
        EXPECT_FALSE(kit->showInterstitial(root, 0));
        EXPECT_EQ(count("#CrossPromotion# Interstitials not ready"), 1);
        if (c.line) {
            EXPECT_EQ(count(c.line), 1);
        }
    }
}

// The first ad is ruled out by its installed app and the second by its missing picture, so the
// search finds no candidate although the panel has finished loading.
TEST_F(InterstitialTest, EveryLoadedAdForAnInstalledAppShowsNothingAndCloses) {
    serveAds(
        {{.image = url("/ad-1.png"), .apk = "com.installed"}, {.image = url("/ad-2.png"), .apk = "com.two"}});
    build();
    kit->preloadInterstitial(1280, 720);
    ASSERT_TRUE(loaded());
    events.clear();
    EXPECT_FALSE(kit->showInterstitial(root, 0));
    EXPECT_EQ(count("#CrossPromotion# No valid interstitial"), 1);
    seconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial:event_close"}));
    EXPECT_EQ(ad().parent(), nullptr);
}

TEST_F(InterstitialTest, DestroyedWhileItsPicturesLoadItTakesNothingLater) {
    server.serve("/ad-1.png", {.mode = test::ServeMode::Hang});
    serveThree();
    build();
    kit->preloadInterstitial(1280, 720, true, root);
    // Waiting for the request to reach the server makes sure that the destroy falls while the
    // download is in flight.
    ASSERT_TRUE(until([this] { return server.requestCount("/ad-1.png") > 0; }));
    kit->destoryInterstitial();
    seconds(4);
    EXPECT_FALSE(ad().isReady());
    EXPECT_EQ(ad().parent(), nullptr);
    // Pictures load one after another, so a request for the third would mean that the queue went
    // on after the destroy.
    EXPECT_EQ(server.requestCount("/ad-3.png"), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(InterstitialTest, AShowPromisedBeforeACloseIsDropped) {
    serveThree();
    build();
    kit->preloadInterstitial(1280, 720, true, root, 0);
    // No frame runs between the preload and this close, so the promised show is still pending and
    // the close has to cancel it.
    kit->closeInterstitial();
    ASSERT_TRUE(loaded());
    seconds(0.5);
    EXPECT_EQ(ad().parent(), nullptr);
    EXPECT_EQ(count("#CrossPromotion# Openning interstitial:>0"), 0);
}

TEST_F(InterstitialTest, ARandomStartStaysInsideTheList) {
    serveThree();
    build();
    kit->preloadInterstitial(1280, 720);
    ASSERT_TRUE(loaded());
    for (double fraction : {0.0, 0.5, 0.999}) {
        // The lambda copies fraction because the panel keeps the function after this round's loop
        // variable is gone.
        ad().random = [fraction] { return fraction; };
        ASSERT_TRUE(ad().showR(root));
        // floor(0.99 * fraction * 3): 0, 1 (not loaded, so 2), 2.
        EXPECT_EQ(ad().lastIndex, fraction == 0 ? 0u : 2u);
        // The close gets its full time, so each round starts from a closed panel.
        kit->closeInterstitial();
        seconds(0.3);
    }
}

} // namespace
} // namespace kittest
