// Pictures of the till and the bagging counter at the moments a child looks at them, under
// <build>/screenshots/checkout/: nothing on the till before the first scan, "CARD" clear of the
// terminal, the small terminal kept away from the logo button as the counter scrolls, and the
// bag's mat gone with the bag.
#include "CheckoutFixture.h"

#include "runtime/display/TextField.h"

namespace checkouttest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

const std::vector<int> kList = {1, 7, 3};

// The till's screen behind the good and the price.
constexpr std::uint32_t kDisplay = 0xe8f5e9;

// How many pixels of the rectangle are near `colour`.
int pixelsNear(const rt::Image& image, rt::Rect r, std::uint32_t colour) {
    int n = 0;
    for (double y = r.y; y < r.y + r.height; y += 2)
        for (double x = r.x; x < r.x + r.width; x += 2)
            if (near(rgbAt(image, x, y), colour, 40)) ++n;
    return n;
}

TEST_F(CheckoutScreenshotTest, TheTillShowsNothingBeforeTheFirstScan) {
    finishTrip(kList);
    ASSERT_TRUE(open());
    putDividers();
    unload();
    toTheTill();
    play("wait 2100");
    auto picture = shot("till-before-scan.png");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(shown("masa.aparat.items")) << "no good before the first scan";
    EXPECT_EQ(findAs<rt::TextField>("masa.aparat.price")->text(), "");
    // The screen is bare where the good and the price will show.
    EXPECT_TRUE(near(rgbAt(*picture, 632, 266), kDisplay, 20));
    EXPECT_TRUE(near(rgbAt(*picture, 790, 240), kDisplay, 20));
    scanAll(3);
    EXPECT_TRUE(shown("masa.aparat.items")) << "the scanned good shows";
    EXPECT_NE(findAs<rt::TextField>("masa.aparat.price")->text(), "");
}

TEST_F(CheckoutScreenshotTest, CardOnTheTillStaysClearOfTheTerminal) {
    finishTrip(kList);
    ASSERT_TRUE(open());
    toThePayment();
    choose(1);
    play("wait 3600");
    auto picture = shot("till-card.png");
    ASSERT_TRUE(picture);
    auto price = findAs<rt::TextField>("masa.aparat.price");
    ASSERT_EQ(price->text(), "CARD");
    const double textBottom = price->localToGlobal({0, 0}).y + price->textHeight();
    EXPECT_LE(textBottom, find("prompt_pay.pos.body")->getBounds().y) << "the terminal covers the text";
    // The letters are drawn: dark green on the till's screen above the terminal.
    EXPECT_GT(pixelsNear(*picture, {700, 186, 184, 56}, 0x1b5e20), 60);
}

TEST_F(CheckoutScreenshotTest, TheBaggingScrollKeepsTheSmallTerminalAwayFromTheLogo) {
    finishTrip(kList);
    ASSERT_TRUE(open());
    toThePayment();
    payByCash();
    const rt::Rect logo = find("logo_btn")->getBounds();
    auto terminal = find("masa.pos");
    bool shotTaken = false;
    // The counter scrolls away in 3 s, the terminal with it.
    for (int frame = 0; frame < 4 * 30; ++frame) {
        frames(1);
        const rt::Rect t = terminal->getBounds();
        const bool overlaps = t.x < logo.x + logo.width && logo.x < t.x + t.width &&
                              t.y < logo.y + logo.height && logo.y < t.y + t.height;
        EXPECT_FALSE(overlaps) << "frame " << frame << ": the small terminal passes under the logo button";
        if (!shotTaken && t.x < logo.x + logo.width) {
            ASSERT_TRUE(shot("bagging-scroll.png"));
            shotTaken = true;
        }
        if (overlaps) break;
    }
    EXPECT_TRUE(shotTaken);
}

TEST_F(CheckoutScreenshotTest, TheBagsMatLeavesWithTheBag) {
    finishTrip(kList);
    ASSERT_TRUE(open());
    toThePayment();
    payByCash();
    bagGoods();
    auto before = shot("bag-on-its-mat.png");
    ASSERT_TRUE(before);
    EXPECT_TRUE(near(rgbAt(*before, 900, 730), 0x66bb6a, 30)) << "the mat under the bag";
    play("tap sac\nmove 640 100\nmove sac\nwait 600");
    auto after = shot("bag-gone.png");
    ASSERT_TRUE(after);
    EXPECT_FALSE(near(rgbAt(*after, 900, 730), 0x66bb6a, 60)) << "the mat stayed behind";
    EXPECT_TRUE(near(rgbAt(*after, 900, 730), 0xd7a86e, 30)) << "the bare counter";
}

} // namespace
} // namespace checkouttest
