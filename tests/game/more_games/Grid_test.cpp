// The game grid on an open panel: a tap on a tile opens its store page or launches the installed
// game, a drag scrolls within the limits and opens nothing, and links of the feed open only when
// they are web or store addresses.
#include "KitFixture.h"

#include "more_games/GameBox.h"
#include "more_games/Z_SlideList.h"
#include "runtime/apps/InstalledApps.h"

namespace kittest {
namespace {

using more_games::GameBox;

class GridTest : public KitTest {
  protected:
    GridTest() : KitTest({.installed = {"com.g1.game"}}) {}

    void SetUp() override {
        KitTest::SetUp();
        servePicture("/banner.png", 903, 192, 0xffaa00ff);
        servePicture("/icon.png", 140, 140, 0x3366ccff);
        Feed feed;
        feed.banners = {{.image = url("/banner.png"), .apk = "com.banner"}};
        for (int i = 0; i < 10; ++i) {
            std::string n = std::to_string(i);
            feed.games.push_back({.image = url("/icon.png"),
                                  .link = "https://store.example/g" + n,
                                  .apk = "com.g" + n + ".game",
                                  .name = "Game " + n});
        }
        feed.games[2].link = "market://details?id=com.g2.game";
        feed.games[3].link = "javascript:alert(1)";
        feed.games[4].link = "file:///etc/passwd";
        serveFeed(feed);
        build();
        kit->preloadMoreGames(1280, 720, true, root);
        ASSERT_TRUE(until([this] { return kit->moreGames->isReady(); }));
        seconds(0.6);
        grid = kit->moreGames->slideList;
    }
    void TearDown() override {
        kit->closeMoreGames();
        seconds(0.3);
        KitTest::TearDown();
    }

    std::shared_ptr<GameBox> tile(const std::string& apk) const {
        for (auto& box : grid->gameList)
            if (box->apk == apk) return box;
        return nullptr;
    }
    rt::Point centreOf(const std::shared_ptr<GameBox>& box) const {
        auto b = box->getBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Presses at p, moves dy stage pixels a frame for n frames, releases.
    void drag(rt::Point p, double dy, int n) {
        engine.pointer().press(p);
        for (int i = 0; i < n; ++i) {
            p.y += dy;
            engine.pointer().move(p);
            frames(1);
        }
        engine.pointer().release(p);
    }
    // The middle of the grid's visible area, on the stage.
    rt::Point middle() const {
        auto b = grid->masking->getBounds();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<more_games::Z_SlideList> grid;
};

TEST_F(GridTest, ATapOpensTheStorePageOrLaunchesTheInstalledGame) {
    struct Case {
        const char* apk;
        const char* link;   // opened, or "" for none
        const char* action; // tracked
    };
    const Case cases[] = {
        {"com.g0.game", "https://store.example/g0", "com.g0.game/click/icon-p0/go-to-market"},
        {"com.g2.game", "market://details?id=com.g2.game", "com.g2.game/click/icon-p2/go-to-market"},
        {"com.g1.game", "", "com.g1.game/click/icon-p1/play"},
        {"com.g3.game", "", "com.g3.game/click/icon-p3/go-to-market"},
        {"com.g4.game", "", "com.g4.game/click/icon-p4/go-to-market"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apk);
        auto box = tile(c.apk);
        ASSERT_TRUE(box);
        grid->container->setY(-box->y() + 40); // its row in view
        frames(1);
        auto linksBefore = links().size();
        auto p = centreOf(box);
        tapAt(p.x, p.y);
        auto now = links();
        if (*c.link) {
            ASSERT_EQ(now.size(), linksBefore + 1);
            EXPECT_EQ(now.back(), c.link);
        } else {
            EXPECT_EQ(now.size(), linksBefore);
        }
        EXPECT_EQ(hitsOf("panel-more-games-icon").back(),
                  std::string("panel-more-games-icon|") + c.action + "|From:air.com.shop.game");
    }
    auto* apps = dynamic_cast<rt::DesktopAppsExtension*>(more_games::CrossPromotion::apk->extension.get());
    ASSERT_NE(apps, nullptr);
    EXPECT_EQ(apps->launches(), (std::vector<std::string>{"com.g1.game"}));
    EXPECT_EQ(linesStarting("#CrossPromotion# Link not opened: ").size(), 2u);
    EXPECT_TRUE(tile("com.g1.game")->isInstalled());
    EXPECT_EQ(grid->gameList.back()->apk, "com.g1.game") << "installed last";
}

TEST_F(GridTest, ADragScrollsWithinItsLimitsAndOpensNothing) {
    auto first = tile("com.g0.game");
    const double topY = grid->topY;
    EXPECT_LT(topY, -600) << "three rows, one in view";
    EXPECT_EQ(grid->botY, 0);

    // Up by 10 stage pixels a frame: the list follows, and the release over a tile opens nothing.
    drag(middle(), -10, 6);
    EXPECT_FALSE(grid->sliding) << "the release ends the slide";
    seconds(0.5);
    const double moved = grid->container->y();
    EXPECT_LT(moved, -100);
    EXPECT_GE(moved, topY);
    EXPECT_TRUE(links().empty());

    // Far up: it stops at topY; far down: at 0.
    drag(middle(), -30, 20);
    seconds(0.5);
    EXPECT_NEAR(grid->container->y(), topY, 1);
    drag(middle(), 30, 25);
    seconds(0.5);
    EXPECT_NEAR(grid->container->y(), 0, 1);
    EXPECT_TRUE(links().empty());

    // A wobble of 2 pixels a frame is still a tap.
    drag(centreOf(first), 2, 3);
    EXPECT_EQ(links(), (std::vector<std::string>{"https://store.example/g0"}));
}

TEST_F(GridTest, PressesLeaveNoRecordsOfTheirListenersBehind) {
    const auto before = grid->eventList().size();
    const bool stageListened = engine.stage().hasEventListener(rt::EventType::MouseMove);
    for (int i = 0; i < 100; ++i) {
        drag(middle(), i % 2 ? 3 : -3, 2);
        EXPECT_EQ(grid->eventList().size(), before) << "after press " << i + 1;
    }
    EXPECT_EQ(engine.stage().hasEventListener(rt::EventType::MouseMove), stageListened)
        << "the stage's listeners went with their records";
    EXPECT_TRUE(links().empty());
}

TEST_F(GridTest, OneFramesStepMovesTheListByTheCurve) {
    // a pixels (in the grid's own space) move the list a (7 + 0.2 a) pixels in min(400, 100 + 10 a) ms.
    grid->container->setY(-300);
    frames(1);
    const double r = kit->moreGames->baseScale;
    auto p = centreOf(tile("com.g6.game")); // second row, in view
    engine.pointer().press(p);
    p.y += 5 * r;
    engine.pointer().move(p);
    frames(1);
    EXPECT_NEAR(grid->targetY, -300 + 5 * (7 + 0.2 * 5), 0.01);
    EXPECT_TRUE(grid->sliding);
    frames(10); // the pointer held still: the list comes to rest
    const double held = grid->container->y();
    frames(3);
    EXPECT_NEAR(grid->container->y(), held, 0.5);
    EXPECT_GT(held, -300 - 10);
    EXPECT_LT(held, -260);
    engine.pointer().release(p);
    EXPECT_FALSE(grid->sliding);
}

} // namespace
} // namespace kittest
