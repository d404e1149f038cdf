// The checkout's pictures, kept under <build>/screenshots/checkout/ for people to look at: the belt
// with the goods, the terminal with its code, the open drawer, the bagging and the thank-you card.
// The asserts check the few pixels that say the right thing is on top.
#include "CheckoutFixture.h"

namespace checkouttest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

const std::vector<int> kList = {1, 7, 3};
const std::map<int, int> kVariants = {{1, 12}, {7, 20}};

TEST_F(CheckoutScreenshotTest, TheBeltWithTheGoods) {
    finishTrip(kList, kVariants);
    ASSERT_TRUE(open());
    putDividers();
    unload(false);
    auto picture = shot("belt.png");
    ASSERT_TRUE(picture);
    // The belt's rubber between the first two slots, and the belt's slots taken.
    EXPECT_TRUE(near(rgbAt(*picture, 755, 540), 0x37474f, 30));
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(shown("items.item" + std::to_string(n))) << n;
}

TEST_F(CheckoutScreenshotTest, TheTerminalWithItsCode) {
    finishTrip(kList, kVariants);
    ASSERT_TRUE(open());
    toThePayment();
    choose(1);
    cardIn();
    typeDigits(2);
    play("wait 500");
    auto picture = shot("terminal.png");
    ASSERT_TRUE(picture);
    // The terminal's dark body up in front, the bubble's white round the digit.
    EXPECT_TRUE(near(rgbAt(*picture, 715, 600), 0x455a64, 30));
    EXPECT_TRUE(near(rgbAt(*picture, 470, 200), 0xffffff, 10));
    EXPECT_EQ(checkout->currentPinNumber(), 3);
}

TEST_F(CheckoutScreenshotTest, TheOpenDrawer) {
    finishTrip(kList, kVariants);
    ASSERT_TRUE(open());
    toThePayment();
    choose(2);
    play("wait 2100");
    for (int i : {1, 6, 12}) dropCash(i, i);
    auto picture = shot("drawer.png");
    ASSERT_TRUE(picture);
    // The drawer's frame open over the belt, the wallet under it.
    EXPECT_TRUE(near(rgbAt(*picture, 196, 300), 0x546e7a, 30));
    EXPECT_TRUE(near(rgbAt(*picture, 196, 600), 0xa1887f, 30));
}

TEST_F(CheckoutScreenshotTest, TheBagAndTheFinish) {
    finishTrip(kList, kVariants);
    ASSERT_TRUE(open());
    toThePayment();
    payByCash();
    play("wait 8200\npress masa.items_sac.item1\nmove sac\nrelease\nwait 2100");
    auto bagging = shot("bagging.png");
    ASSERT_TRUE(bagging);
    // The paper bag in front of the bagging row, the cart gone from the shopper's hands.
    EXPECT_TRUE(near(rgbAt(*bagging, 950, 700), 0xe8b070, 40));
    EXPECT_TRUE(near(rgbAt(*bagging, 330, 700), 0xd4a46c, 40));
    play("press masa.items_sac.item2\nmove sac\nrelease\nwait 2100\npress masa.items_sac.item3\nmove "
         "sac\nrelease\ntap sac\nmove 640 100\nmove sac\nwait 600");
    auto finish = shot("finish.png");
    ASSERT_TRUE(finish);
    // The thank-you card over the scene, the done button on its lower edge; the bag has gone.
    EXPECT_TRUE(near(rgbAt(*finish, 640, 460), 0xfff8e1, 20));
    EXPECT_TRUE(near(rgbAt(*finish, 640, 600), 0x43a047, 40));
    EXPECT_TRUE(near(rgbAt(*finish, 1030, 620), 0xd4a46c, 40));
}

} // namespace
} // namespace checkouttest
