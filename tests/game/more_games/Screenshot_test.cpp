// Pictures of the open panels on the 1280 x 800 stage, kept under build/screenshots/more_games/:
// the more-games panel with its tiles and banner, the interstitial, and a panel and an interstitial
// whose feed sends pictures larger than their places.
#include "KitFixture.h"

#include "support/Screenshot.h"
#include "support/TinyPng.h"

#include <cmath>

namespace kittest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

// Blends two RGBA colours channel by channel: t = 0 gives a, t = 1 gives b, and the alpha is
// always opaque. Halfway between 0xE1F5FEFF and 0x1E88E5FF the red is (225 + 30) / 2 = 127.5,
// rounded to 128. Keep t within 0 to 1, or a channel can leave its eight bits and spill into its
// neighbours.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int s) {
        double v = ((a >> s) & 0xFF) * (1 - t) + ((b >> s) & 0xFF) * t;
        return static_cast<std::uint32_t>(std::lround(v)) << s;
    };
    return ch(24) | ch(16) | ch(8) | 0xFF;
}

// A rounded sky-to-colour tile with a sun in the middle: an icon a child can tell apart.
std::string icon(std::uint32_t colour) {
    // The sun is a disc of radius 30 around (70, 62), the point the tests read back. Change it
    // here and those checks must follow.
    return testsupport::makePng(140, 140, [colour](int x, int y) -> std::uint32_t {
        double dx = x - 70, dy = y - 62;
        if (dx * dx + dy * dy < 30 * 30) return 0xFFF176FF;
        // The divisor is a double on purpose: integer division would give 0 for each row and leave
        // a flat sky colour.
        return mix(0xE1F5FEFF, colour, y / 140.0);
    });
}

// A drawing kit test that opens a panel, lets it settle and keeps a picture of it.
class KitPictureTest : public KitTest {
  protected:
    using KitTest::KitTest;
    // Gives nullopt if the panel never becomes active, so callers must assert on the result before
    // reading pixels.
    std::optional<rt::Image> shownMoreGames(const char* file) {
        kit->preloadMoreGames(1280, 800, true, root);
        if (!until([this] { return kit->moreGames->isActive(); })) return std::nullopt;
        // The panel is active before it has settled, and the pixel checks need it at rest.
        seconds(0.7);
        return testsupport::saveScreenshot(engine, "more_games", file);
    }
    // Works like shownMoreGames(), with the same wait and the same empty result on failure.
    std::optional<rt::Image> shownInterstitial(const char* file) {
        kit->preloadInterstitial(1280, 800, true, root, 0);
        if (!until([this] { return kit->interstitial->isActive(); })) return std::nullopt;
        seconds(0.7);
        return testsupport::saveScreenshot(engine, "more_games", file);
    }
};

class ScreenshotTest : public KitPictureTest {
  protected:
    // The installed package matches the first game of the feed below, which the panel test then
    // expects at the end of the list.
    ScreenshotTest() : KitPictureTest({.draw = true, .installed = {"com.kit.farm"}}) {}
    void SetUp() override {
        // The base set-up runs first, as the lines after it already use the root and the server.
        KitTest::SetUp();
        root->graphics().beginFill(0x8bc34a); // the game's grass under the panels
        root->graphics().drawRect(0, 0, 1280, 800);
        // Seven colours for eight games: the last one's icon is not served, which brings out the
        // default picture.
        const std::uint32_t colours[] = {0xE53935FF, 0x1E88E5FF, 0x43A047FF, 0xFB8C00FF,
                                         0x8E24AAFF, 0x00ACC1FF, 0xF4511EFF};
        for (int i = 0; i < 7; ++i)
            server.serve("/icon" + std::to_string(i) + ".png",
                         {.body = icon(colours[i]), .contentType = "image/png"});
        // Drawn at exactly the banner's place size, 903 x 192, so points in the picture are also
        // points in the panel and its sun can be looked up at (780, 96).
        server.serve("/banner-5.png",
                     {.body = testsupport::makePng(903, 192,
                                                   [](int x, int y) -> std::uint32_t {
                                                       double dx = x - 780, dy = y - 96;
                                                       if (dx * dx + dy * dy < 60 * 60) return 0xFFEB3BFF;
                                                       // Integer division makes a checkerboard of 60 px
                                                       // squares: (70, 10) gives 1 + 0, which is odd, so
                                                       // the darker blue.
                                                       return (x / 60 + y / 60) % 2 ? 0x29B6F6FF : 0x4FC3F7FF;
                                                   }),
                      .contentType = "image/png"});
        // At 900 x 500 this picture fills the interstitial's frame without scaling, so its
        // coordinates serve as frame coordinates in the test.
        server.serve("/ad-2.png", {.body = testsupport::makePng(900, 500,
                                                                [](int x, int y) -> std::uint32_t {
                                                                    double dx = x - 650, dy = y - 180;
                                                                    if (dx * dx + dy * dy < 90 * 90)
                                                                        return 0xFFD54FFF;
                                                                    // The ground's edge is a wave between y = 360 and y
                                                                    // = 400, well below the sun, which ends at 270.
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
        // Runs parallel to names: the same index must mean the same game in both arrays.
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
        // Comes last, so that the feed and its pictures are already being served when the kit is
        // built.
        build();
    }
};

TEST_F(ScreenshotTest, TheMoreGamesPanelWithItsTilesAndBanner) {
    auto picture = shownMoreGames("panel.png");
    ASSERT_TRUE(picture);
    auto& p = *kit->moreGames;
    // The checks are written in the panel's own coordinates and converted here, so they hold
    // wherever the panel is placed and however it is scaled.
    auto toStage = [&](double x, double y) { return p.container->localToGlobal({x, y}); };
    auto corner = toStage(0, 0);
    // The grass 0x8BC34A under a black layer of about 80% keeps a fifth of each channel: 139, 195
    // and 74 become roughly 28, 39 and 14, which is 0x1C270E.
    EXPECT_TRUE(near(rgbAt(*picture, 5, 5), 0x1C270E, 12)) << "the game dimmed under the layer";
    auto white = toStage(450, p.$height + 10);
    EXPECT_TRUE(near(rgbAt(*picture, white.x, white.y), 0xFFFFFF, 8)) << "the panel's white";
    auto sun = toStage(780, 96);
    EXPECT_TRUE(near(rgbAt(*picture, sun.x, sun.y), 0xFFEB3B, 12)) << "the banner's picture";
    auto tile = p.slideList->gameList.front();
    // The centre of the sun drawn by icon(), taken through the image's own transform. The default
    // picture or an empty tile would not be expected to match it.
    auto tileSun = tile->image->localToGlobal({70, 62});
    EXPECT_TRUE(near(rgbAt(*picture, tileSun.x, tileSun.y), 0xFFF176, 12)) << "a tile's own icon";
    EXPECT_LT(corner.x, sun.x);

    // Scrolled to the end: the installed game last with its play button, a missing icon's default.
    p.slideList->container->setY(p.slideList->topY);
    // The list was moved directly rather than by a drag, so a frame is run before the picture is
    // taken.
    frames(1);
    auto scrolled = testsupport::saveScreenshot(engine, "more_games", "panel_scrolled.png");
    ASSERT_TRUE(scrolled);
    auto installed = p.slideList->gameList.back();
    EXPECT_TRUE(installed->isInstalled());
    // With no target given, the bounds are used directly as picture coordinates, without the
    // conversion the other points need.
    auto button = installed->button->getBounds();
    EXPECT_TRUE(near(rgbAt(*scrolled, button.x + 6, button.y + button.height / 2), 0xFB8C00, 30)) << "play";
    kit->closeMoreGames();
    // Gives the closing some game time before the fixture is taken down.
    seconds(0.3);
}

TEST_F(ScreenshotTest, TheInterstitial) {
    auto picture = shownInterstitial("interstitial.png");
    ASSERT_TRUE(picture);
    auto& ad = *kit->interstitial;
    // The same point as the sun's centre in the served picture, since that picture is not scaled.
    auto sun = ad.container->localToGlobal({650, 180});
    EXPECT_TRUE(near(rgbAt(*picture, sun.x, sun.y), 0xFFD54F, 12));
    // The middle of the frame's top edge. The outline is thin, so the colour is compared with a
    // wider tolerance.
    auto outline = ad.container->localToGlobal({450, 0});
    EXPECT_TRUE(near(rgbAt(*picture, outline.x, outline.y), 0xFFD801, 40)) << "the yellow frame";
    EXPECT_TRUE(near(rgbAt(*picture, 10, 400), 0x1C270E, 12)) << "dimmed around it";
    kit->closeInterstitial();
    seconds(0.3);
}

// A feed whose pictures are larger than their places: a 512 px icon beside ordinary ones, a
// 1400 x 300 banner with a red end, and a 1200 x 800 interstitial with a red corner.
class OversizedPicturesTest : public KitPictureTest {
  protected:
    // No package is installed here, and the tests rely on the tiles keeping the feed's order: the
    // large icon first, an ordinary one second.
    OversizedPicturesTest() : KitPictureTest({.draw = true}) {}
    void SetUp() override {
        KitTest::SetUp();
        root->graphics().beginFill(0x8bc34a);
        root->graphics().drawRect(0, 0, 1280, 800);
        // Shrunk from 512 to 140 px, the disc's radius of 110 becomes about 30, like the sun of an
        // ordinary icon. The purple appears in no other picture of this feed, so it betrays any
        // overflow.
        server.serve("/big.png", {.body = testsupport::makePng(512, 512,
                                                               [](int x, int y) -> std::uint32_t {
                                                                   double dx = x - 256, dy = y - 256;
                                                                   if (dx * dx + dy * dy < 110 * 110)
                                                                       return 0xFFF176FF;
                                                                   return 0x8E24AAFF;
                                                               }),
                                  .contentType = "image/png"});
        server.serve("/small.png", {.body = icon(0x1E88E5FF), .contentType = "image/png"});
        // The height limits this banner: 192 / 300 = 0.64 makes it 896 x 192, within the 903
        // allowed. The last 60 columns are red and end up about 38 wide, so a cropped end would be
        // noticed.
        server.serve(
            "/wide.png",
            {.body = testsupport::makePng(
                 1400, 300, [](int x, int) -> std::uint32_t { return x >= 1340 ? 0xE53935FF : 0x29B6F6FF; }),
             .contentType = "image/png"});
        // To fit 900 x 500 the scale is the smaller of 0.75 and 0.625, giving 750 x 500. The red
        // corner of 80 px then measures 50 px.
        server.serve("/huge-ad.png", {.body = testsupport::makePng(1200, 800,
                                                                   [](int x, int y) -> std::uint32_t {
                                                                       if (x >= 1120 && y >= 720)
                                                                           return 0xE53935FF;
                                                                       double dx = x - 600, dy = y - 400;
                                                                       if (dx * dx + dy * dy < 150 * 150)
                                                                           return 0xFFF176FF;
                                                                       return 0x29B6F6FF;
                                                                   }),
                                      .contentType = "image/png"});
        Feed feed;
        feed.banners = {{.image = url("/wide.png"), .apk = "com.kit.wide"}};
        feed.interstitials = {
            {.image = url("/huge-ad.png"), .link = "https://store.example/huge", .apk = "com.kit.huge"}};
        const char* names[] = {"Giant Icon", "Ocean Puzzle", "Little Chef", "Cars and Trucks"};
        for (int i = 0; i < 4; ++i)
            feed.games.push_back({.image = url(i == 0 ? "/big.png" : "/small.png"),
                                  .link = "https://store.example/g" + std::to_string(i),
                                  .apk = "com.kit.g" + std::to_string(i),
                                  .name = names[i]});
        serveFeed(feed);
        build();
    }
};

TEST_F(OversizedPicturesTest, PicturesShrinkToTheirTileAndBannerPlaces) {
    auto picture = shownMoreGames("panel_oversized.png");
    ASSERT_TRUE(picture);
    auto& p = *kit->moreGames;

    // The icon fills its 140 px square and stays inside its tile, clear of its title.
    auto giant = p.slideList->gameList.front();
    // Measured in the tile's coordinates, so the panel's own scale does not enter into the 140 px
    // comparison.
    auto iconBox = giant->image->getBounds(giant.get());
    EXPECT_NEAR(iconBox.width, 140, 0.5);
    EXPECT_NEAR(iconBox.height, 140, 0.5);
    EXPECT_LE(iconBox.y + iconBox.height, giant->titleText->y());
    // The point is given in the picture's original 512 px space, and localToGlobal applies the
    // shrinking.
    auto centre = giant->image->localToGlobal({256, 256});
    EXPECT_TRUE(near(rgbAt(*picture, centre.x, centre.y), 0xFFF176, 12)) << "the icon, shrunk";
    auto neighbour = p.slideList->gameList.at(1);
    auto neighbourSun = neighbour->image->localToGlobal({70, 62});
    EXPECT_TRUE(near(rgbAt(*picture, neighbourSun.x, neighbourSun.y), 0xFFF176, 12))
        << "the neighbour shows its own icon";
    // A spot outside the sun, where the neighbour shows pale sky. Purple here would mean that the
    // large icon reaches over it.
    auto neighbourSky = neighbour->image->localToGlobal({10, 10});
    EXPECT_FALSE(near(rgbAt(*picture, neighbourSky.x, neighbourSky.y), 0x8E24AA, 30))
        << "nothing of the large icon over the neighbour";

    // The banner keeps its aspect inside 903 x 192, its red end on the panel.
    auto banner = p.banner->getBounds(p.container.get());
    EXPECT_LE(banner.x + banner.width, 903 + 0.5);
    EXPECT_NEAR(banner.height, 192, 0.5);
    // Checked along with the height, because a banner squeezed to 903 x 192 would pass the two
    // size checks but have the wrong ratio.
    EXPECT_NEAR(banner.width / banner.height, 1400.0 / 300.0, 0.01);
    // Five units in from the right edge and halfway down, well inside the red band of about 38.
    auto redEnd = p.container->localToGlobal({banner.x + banner.width - 5, banner.y + 96});
    EXPECT_TRUE(near(rgbAt(*picture, redEnd.x, redEnd.y), 0xE53935, 20))
        << "the banner's end is on the panel";
    kit->closeMoreGames();
    seconds(0.3);
}

TEST_F(OversizedPicturesTest, AnInterstitialPictureShrinksIntoItsFrame) {
    auto picture = shownInterstitial("interstitial_oversized.png");
    ASSERT_TRUE(picture);
    auto& ad = *kit->interstitial;

    // Whole inside the 900 x 500 frame, its aspect kept, centred across it.
    auto box = ad.imageHolder->getChildAt(0)->getBounds(ad.container.get());
    EXPECT_NEAR(box.height, 500, 0.5);
    EXPECT_NEAR(box.width / box.height, 1200.0 / 800.0, 0.01);
    // With a width of 750 the margin on each side is (900 - 750) / 2 = 75.
    EXPECT_NEAR(box.x, (900 - box.width) / 2, 0.5);
    auto sun = ad.container->localToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    EXPECT_TRUE(near(rgbAt(*picture, sun.x, sun.y), 0xFFF176, 12)) << "the picture's middle";
    // Fifteen units in from both edges lies inside the 50 px red square, so the picture's far
    // corner is shown to be neither cropped nor covered.
    auto corner = ad.container->localToGlobal({box.x + box.width - 15, box.y + box.height - 15});
    EXPECT_TRUE(near(rgbAt(*picture, corner.x, corner.y), 0xE53935, 20)) << "its far corner, in the frame";
    // The middle of the left margin, at x = 37.5. A picture stretched over the whole frame or
    // pushed to the left would put its blue here.
    auto beside = ad.container->localToGlobal({box.x / 2, 250});
    EXPECT_FALSE(near(rgbAt(*picture, beside.x, beside.y), 0x29B6F6, 30)) << "nothing of it beside";
    kit->closeInterstitial();
    seconds(0.3);
}

} // namespace
} // namespace kittest
