// Paying in cash: each of the fifteen pieces counts only in the drawer slot of its own number, in
// any order and one at a time; the full drawer answers one press; the end key answers from that
// press on and the hint never points at it once it has been pressed.
#include "CheckoutFixture.h"

#include "runtime/events/Event.h"

namespace checkouttest {
namespace {

const std::vector<int> kList = {2, 6, 11};

const std::string kDrawer = "prompt_pay.casa.sertar";
const std::string kEndKey = "masa.aparat.casa.end";
const std::string kPrinter = "masa.aparat.casa.chitantier";

std::string piece(int i) { return "prompt_pay.casa.cash.item" + std::to_string(i); }
std::string drawerSlot(int i) { return kDrawer + ".item" + std::to_string(i); }
// A slot two columns or a row away from slot i, so that piece i over it touches no other slot.
int farSlot(int i) { return (i + 7) % Level12Screen::kCashPieces + 1; }

class CashTest : public CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        finishTrip(kList);
        ASSERT_TRUE(open());
        toTheDrawer();
    }
    bool listens(int i) const { return find(piece(i))->hasEventListener(rt::EventType::MouseDown); }
    void dropAll() {
        for (int i = 1; i <= Level12Screen::kCashPieces; ++i) dropCash(i, i);
    }
};

TEST_F(CashTest, PiecesGoInAnyOrderEachOnlyIntoItsOwnSlot) {
    for (int i = 1; i <= Level12Screen::kCashPieces; ++i) EXPECT_FALSE(shown(drawerSlot(i))) << i;
    EXPECT_TRUE(hintOn(piece(1)));
    const std::vector<int> order = {9, 15, 1, 4, 12, 7, 2, 14, 6, 11, 3, 13, 5, 10, 8};
    int placed = 0;
    for (int i : order) {
        SCOPED_TRACE("piece " + std::to_string(i));
        const bool farFilled = shown(drawerSlot(farSlot(i)));
        play("press " + piece(i) + "\nmove " + drawerSlot(farSlot(i)));
        EXPECT_EQ(checkout->collectedItems(), placed);
        EXPECT_EQ(shown(drawerSlot(farSlot(i))), farFilled);
        EXPECT_TRUE(shown(piece(i)));
        play("move " + drawerSlot(i) + "\nrelease");
        EXPECT_EQ(checkout->collectedItems(), ++placed);
        EXPECT_TRUE(shown(drawerSlot(i)));
        EXPECT_FALSE(shown(piece(i)));
    }
    EXPECT_TRUE(hintOn(kDrawer + ".hitZone"));
}

TEST_F(CashTest, WhileOnePieceIsCarriedNoOtherCanBeTaken) {
    play("press " + piece(5) + "\nmove 1100 300\nrelease");
    EXPECT_EQ(checkout->currentItemNumber(), 5);
    for (int i = 1; i <= Level12Screen::kCashPieces; ++i) EXPECT_FALSE(listens(i)) << i;
    // The release dropped nothing: the piece follows the pointer again, and only its own slot takes it.
    auto carried = find(piece(5));
    play("move 1000 200");
    EXPECT_EQ(carried->x(), 1000);
    play("move " + drawerSlot(5));
    EXPECT_EQ(checkout->collectedItems(), 1);
    for (int i = 1; i <= Level12Screen::kCashPieces; ++i) EXPECT_EQ(listens(i), i != 5) << i;
}

TEST_F(CashTest, TheFullDrawerAnswersOnePressAndTheEndKeyAnswersFromIt) {
    for (int i = 1; i < Level12Screen::kCashPieces; ++i) dropCash(i, i);
    const int scans = plays("sters_sound");
    play("tap " + kDrawer);
    EXPECT_EQ(plays("sters_sound"), scans) << "fourteen pieces: the drawer stays open";
    dropCash(15, 15);
    play("tap " + kDrawer + "\ntap " + kDrawer);
    EXPECT_EQ(plays("sters_sound"), scans + 1);

    // Pressed at once, before the drawer has closed and before the hint comes to it.
    const int clicks = plays("gamebutton2_sound");
    play("wait 100\ntap " + kEndKey);
    EXPECT_EQ(plays("gamebutton2_sound"), clicks + 1);
    EXPECT_TRUE(clip(kPrinter)->isPlaying());
    play("wait 2100");
    EXPECT_FALSE(shown("prompt_pay")) << "hidden once the drawer has closed";
    EXPECT_TRUE(hintOn(kPrinter));
    // 3 s after the drawer press: the hint stays on the printer, the key it would point at is done.
    play("wait 1000");
    EXPECT_TRUE(hintOn(kPrinter));
    play("tap " + kEndKey);
    EXPECT_EQ(plays("gamebutton2_sound"), clicks + 1);

    play("tap " + kPrinter);
    EXPECT_EQ(checkout->step(), 8);
    EXPECT_EQ(checkout->currentItemNumber(), 1);
    EXPECT_FALSE(shown(kPrinter));
}

TEST_F(CashTest, WithoutAHurryTheHintComesToTheEndKey) {
    dropAll();
    play("tap " + kDrawer + "\nwait 3100");
    EXPECT_TRUE(hintOn(kEndKey));
    EXPECT_FALSE(shown("prompt_pay"));
}

} // namespace
} // namespace checkouttest
