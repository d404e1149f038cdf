// The checkout pressed only where the hand's fingertip stands: each step the hand shows must answer
// there. A press at the hand is a move there and a press; a good or the card is carried to the hand
// in a few moves and let go.
#include "CheckoutFixture.h"

#include <cstdio>

namespace checkouttest {
namespace {

const std::vector<int> kList = {11, 10, 3};

class HandTest : public CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        finishTrip(kList);
        ASSERT_TRUE(open());
    }

    static std::string at(rt::Point p) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.1f %.1f", p.x, p.y);
        return buf;
    }
    // Presses where the fingertip is, without letting go.
    void pressAtHand() {
        ASSERT_TRUE(shown("hint")) << "the hand is hidden";
        play("move " + at(hand()) + "\npress");
    }
    void tapAtHand() {
        pressAtHand();
        play("release");
    }
    // From where the pointer is to the fingertip in eight moves, then lets go.
    void carryToHand() {
        ASSERT_TRUE(shown("hint")) << "the hand is hidden";
        const rt::Point from = engine.pointer().position(), to = hand();
        for (int i = 1; i <= 8; ++i)
            play("move " + at({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8}));
        play("release");
    }
    // The card terminal up, the card slid in and the hand on it.
    void toTheCard() {
        toThePayment();
        choose(1);
        play("wait 3600");
    }
};

// The last good is on the belt: the hand shows the cart, and a press there ends the unloading.
TEST_F(HandTest, TheEndOfTheUnloadingAnswersAtTheHand) {
    putDividers();
    unload(false);
    tapAtHand();
    EXPECT_EQ(checkout->step(), 3) << "the hand stands at " << at(hand());
}

// The first good to scan rides the belt's last advance; the hand waits for it to stand, then a
// press at the hand picks it up and carrying it to the hand scans it.
TEST_F(HandTest, TheFirstGoodIsPickedAndScannedAtTheHand) {
    putDividers();
    unload();
    toTheTill();
    EXPECT_FALSE(shown("hint")) << "no hand while the belt still moves";
    play("wait 2100");
    pressAtHand();
    ASSERT_TRUE(checkout->hasDrag()) << "nothing picked at " << at(hand());
    play("move 640 150");
    carryToHand();
    EXPECT_FALSE(checkout->hasDrag()) << "not scanned at " << at(hand());
    EXPECT_EQ(checkout->currentItemNumber(), 2);
}

// The card goes where the hand shows it, by a tap and a carry or by a press, a drag and a release.
class CardHandTest : public HandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CardHandTest, TheCardGoesIntoTheSlotAtTheHand) {
    toTheCard();
    if (GetParam())
        tapAtHand();
    else
        pressAtHand();
    carryToHand();
    EXPECT_TRUE(shown("prompt_pay.pos.cardulAnim")) << "the card stays at " << at(hand());
    EXPECT_FALSE(shown("prompt_pay.cardu"));
}

INSTANTIATE_TEST_SUITE_P(TapOrDrag, CardHandTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tap" : "PressDragRelease"; });

// In the terminal only the end of the card sticking out can be touched, and there the hand shows.
TEST_F(HandTest, TheCardInTheTerminalAnswersAtTheHand) {
    toTheCard();
    tapAtHand();
    carryToHand();
    play("wait 2100");
    typeDigits(4);
    play("tap prompt_pay.pos.btn_3\nwait 2100");
    tapAtHand(); // the receipt
    ASSERT_TRUE(hintAtMiddleOf("prompt_pay.pos.cardulAnim.hitZone"));
    tapAtHand();
    EXPECT_TRUE(hintOn("prompt_pay.pos")) << "the card did not answer at " << at(hand());
}

} // namespace
} // namespace checkouttest
