// Pictures of the open panels on the 1280 x 800 stage, kept under build/screenshots/more_games/:
// the more-games panel with its tiles and banner, and the interstitial.
#include "KitFixture.h"

#include "support/Screenshot.h"
#include "support/TinyPng.h"

#include <cmath>

namespace kittest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int s) {
        double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<std::uint32_t>(std::lround(v)) << s;
    };
    return ch(24) | ch(16) | ch(8) | 0xFF;
}

// A rounded sky-to-colour tile with a sun in the middle: an icon a child can tell apart.
std::string icon(std::uint32_t colour) {
    return testsupport::makePng(140, 140, [colour](int x, int y) -> std::uint32_t {
        double dx = x - 70, dy = y - 62;
        if (dx * dx + dy * dy < 30 * 30) return 0xFFF176FF;
        return mix(0xE1F5FEFF, colour, y / 140.0);
    });
}

class ScreenshotTest : public KitTest {
  protected:
    ScreenshotTest() : KitTest({.draw = true, .installed = {"com.kit.farm"}}) {}
    void SetUp() override {
        KitTest::SetUp();
        root->graphics().beginFill(0x8bc34a); // the game's grass under the panels
        root->graphics().drawRect(0, 0, 1280, 800);
        const std::uint32_t colours[] = {0xE53935FF, 0x1E88E5FF, 0x43A047FF, 0xFB8C00FF,
                                         0x8E24AAFF, 0x00ACC1FF, 0xF4511EFF};
        for (int i = 0; i < 7; ++i)
            server.serve("/icon" + std::to_string(i) + ".png",
                         {.body = icon(colours[i]), .contentType = "image/png"});
        server.serve("/banner-5.png",
                     {.body = testsupport::makePng(903, 192,
                                                   [](int x, int y) -> std::uint32_t {
                                                       double dx = x - 780, dy = y - 96;
                                                       if (dx * dx + dy * dy < 60 * 60) return 0xFFEB3BFF;
                                                       return (x / 60 + y / 60) % 2 ? 0x29B6F6FF : 0x4FC3F7FF;
                                                   }),
                      .contentType = "image/png"});
        server.serve("/ad-2.png", {.body = testsupport::makePng(900, 500,
                                                                [](int x, int y) -> std::uint32_t {
                                                                    double dx = x - 650, dy = y - 180;
                                                                    if (dx * dx + dy * dy < 90 * 90)
                                                                        return 0xFFD54FFF;
                                                                    if (y > 380 + 20 * std::sin(x / 80.0))
                                                                        return 0x7CB342FF;
                                                                    return mix(0x4FC3F7FF, 0xE1F5FEFF,
                                                                               y / 500.0);
                                                                }),
                                   .contentType = "image/png"});
        Feed feed;
        feed.banners = {{.image = url("/banner-5.png"), .apk = "com.kit.sky"}};
        const char* names[] = {"Farm Friends", "Ocean Puzzle", "Little Chef",  "Cars and Trucks",
                               "Bakery Fun",   "Dino Park",    "Doctor Visit", "Pet Salon"};
        const char* apks[] = {"com.kit.farm",   "com.kit.ocean", "com.kit.chef",   "com.kit.cars",
                              "com.kit.bakery", "com.kit.dino",  "com.kit.doctor", "com.kit.pets"};
        for (int i = 0; i < 8; ++i)
            feed.games.push_back({.image = url("/icon" + std::to_string(i) + ".png"), // icon7 is missing
                                  .link = std::string("https://store.example/") + apks[i],
                                  .apk = apks[i],
                                  .name = names[i],
                                  .new_tag = i == 1 || i == 5 ? "true" : ""});
        feed.interstitials = {
            {.image = url("/ad-2.png"), .link = "https://store.example/sky", .apk = "com.kit.sky"}};
        serveFeed(feed);
        build();
    }
};

TEST_F(ScreenshotTest, TheMoreGamesPanelWithItsTilesAndBanner) {
    kit->preloadMoreGames(1280, 800, true, root);
    ASSERT_TRUE(until([this] { return kit->moreGames->isActive(); }));
    seconds(0.7);
    auto picture = testsupport::saveScreenshot(engine, "more_games", "panel.png");
    ASSERT_TRUE(picture);
    auto& p = *kit->moreGames;
    auto toStage = [&](double x, double y) { return p.container->localToGlobal({x, y}); };
    auto corner = toStage(0, 0);
    EXPECT_TRUE(near(rgbAt(*picture, 5, 5), 0x1C270E, 12)) << "the game dimmed under the layer";
    auto white = toStage(450, p.$height + 10);
    EXPECT_TRUE(near(rgbAt(*picture, white.x, white.y), 0xFFFFFF, 8)) << "the panel's white";
    auto sun = toStage(780, 96);
    EXPECT_TRUE(near(rgbAt(*picture, sun.x, sun.y), 0xFFEB3B, 12)) << "the banner's picture";
    auto tile = p.slideList->gameList.front();
    auto tileSun = tile->image->localToGlobal({70, 62});
    EXPECT_TRUE(near(rgbAt(*picture, tileSun.x, tileSun.y), 0xFFF176, 12)) << "a tile's own icon";
    EXPECT_LT(corner.x, sun.x);

    // Scrolled to the end: the installed game last with its play button, a missing icon's default.
    p.slideList->container->setY(p.slideList->topY);
    frames(1);
    auto scrolled = testsupport::saveScreenshot(engine, "more_games", "panel_scrolled.png");
    ASSERT_TRUE(scrolled);
    auto installed = p.slideList->gameList.back();
    EXPECT_TRUE(installed->isInstalled());
    auto button = installed->button->getBounds();
    EXPECT_TRUE(near(rgbAt(*scrolled, button.x + 6, button.y + button.height / 2), 0xFB8C00, 30)) << "play";
    kit->closeMoreGames();
    seconds(0.3);
}

TEST_F(ScreenshotTest, TheInterstitial) {
    kit->preloadInterstitial(1280, 800, true, root, 0);
    ASSERT_TRUE(until([this] { return kit->interstitial->isActive(); }));
    seconds(0.7);
    auto picture = testsupport::saveScreenshot(engine, "more_games", "interstitial.png");
    ASSERT_TRUE(picture);
    auto& ad = *kit->interstitial;
    auto sun = ad.container->localToGlobal({650, 180});
    EXPECT_TRUE(near(rgbAt(*picture, sun.x, sun.y), 0xFFD54F, 12));
    auto outline = ad.container->localToGlobal({450, 0});
    EXPECT_TRUE(near(rgbAt(*picture, outline.x, outline.y), 0xFFD801, 40)) << "the yellow frame";
    EXPECT_TRUE(near(rgbAt(*picture, 10, 400), 0x1C270E, 12)) << "dimmed around it";
    kit->closeInterstitial();
    seconds(0.3);
}

} // namespace
} // namespace kittest
