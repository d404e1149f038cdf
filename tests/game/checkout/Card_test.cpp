// Paying by card: the code pad (only the shown digit and the clear key answer, clear at any point of
// the code, OK only after four digits and only once) and the turns of the receipt, the card and the
// terminal that follow it.
#include "CheckoutFixture.h"

#include "runtime/display/TextField.h"

namespace checkouttest {
namespace {

const std::vector<int> kList = {1, 7, 3};

const std::string kPad = "prompt_pay.pos.";
const std::string kClear = kPad + "btn_1";
const std::string kOk = kPad + "btn_3";
const std::string kReceipt = kPad + "chitanta";
const std::string kCard = kPad + "cardulAnim";
// A press on the terminal lands on one of its keys and rises to it.
const std::string kTerminal = kPad + "btn5";
const std::string kEndKey = "masa.aparat.casa.end";
const std::string kPrinter = "masa.aparat.casa.chitantier";

std::string digitKey(int d) { return kPad + "btn" + std::to_string(d); }
std::string slot(int s) { return kPad + "pin.digit" + std::to_string(s); }

class CardTest : public CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        finishTrip(kList);
        ASSERT_TRUE(open());
        toTheCode();
    }

    std::string bubble() const {
        auto field = findAs<rt::TextField>("prompt_pay.message.pin");
        return field ? field->text() : "";
    }
    // Slots 1 to 4 as the child sees them: 0 hidden, 1 empty, 2 filled.
    std::vector<int> slots() const {
        std::vector<int> out;
        for (int s = 1; s <= Level12Screen::kPinDigits; ++s)
            out.push_back(shown(slot(s)) ? frameOf(slot(s)) : 0);
        return out;
    }
    bool accepted() const { return shown(kPad + "ok"); }
    void tapEveryDigitBut(int d) {
        for (int other = 1; other <= 9; ++other)
            if (other != d) play("tap " + digitKey(other));
    }
};

TEST_F(CardTest, EachTurnOnlyTheShownDigitAnswersAndOkWaitsForTheFourth) {
    for (int r = 1; r <= Level12Screen::kPinDigits; ++r) {
        SCOPED_TRACE("turn " + std::to_string(r));
        const int d = checkout->randomPinNum();
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 9);
        EXPECT_EQ(bubble(), std::to_string(d));
        EXPECT_FALSE(shown("hint"));
        tapEveryDigitBut(d);
        play("tap " + kOk);
        EXPECT_EQ(checkout->currentPinNumber(), r);
        EXPECT_EQ(slots()[static_cast<std::size_t>(r - 1)], 1);
        EXPECT_FALSE(accepted());
        play("tap " + digitKey(d) + "\nwait 600");
        EXPECT_EQ(slots()[static_cast<std::size_t>(r - 1)], 2);
    }
    EXPECT_EQ(checkout->currentPinNumber(), 5);
    EXPECT_EQ(slots(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_TRUE(hintOn(kOk));
    // Once all four are typed no digit key answers.
    tapEveryDigitBut(0);
    EXPECT_FALSE(accepted());
    EXPECT_EQ(checkout->currentPinNumber(), 5);
}

// Clear after 1 to 4 digits, once the next turn has begun or while the bubble still shrinks
// after the last digit: the code starts again from an empty first slot with a new digit, and the
// turn change that was under way does not follow.
struct ClearCase {
    int typed;
    bool midTurn;
};

class ClearTest : public CardTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearTest, EmptiesTheCodeAndOkAnswersOnlyAfterFourNewDigits) {
    const auto [typed, midTurn] = GetParam();
    typeDigits(typed - 1);
    play("tap " + digitKey(checkout->randomPinNum()) + (midTurn ? "\nwait 100" : "\nwait 600"));
    const int clicks = plays("gamebutton2_sound");
    play("tap " + kClear);
    EXPECT_EQ(checkout->currentPinNumber(), 1);
    EXPECT_EQ(slots(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(bubble(), std::to_string(checkout->randomPinNum()));
    EXPECT_FALSE(shown("hint"));
    play("wait 1000\ntap " + kOk);
    EXPECT_EQ(checkout->currentPinNumber(), 1) << "no turn change after the clear";
    EXPECT_EQ(slots(), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_FALSE(accepted());

    typeDigits(3);
    play("tap " + kOk);
    EXPECT_FALSE(accepted());
    typeDigits(1);
    play("tap " + kOk);
    EXPECT_TRUE(accepted());
    EXPECT_EQ(plays("gamebutton2_sound"), clicks) << "the pad's keys make no click of their own";
}

INSTANTIATE_TEST_SUITE_P(AfterEachDigit, ClearTest,
                         ::testing::Values(ClearCase{1, false}, ClearCase{2, false}, ClearCase{3, false},
                                           ClearCase{4, false}, ClearCase{1, true}, ClearCase{4, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.typed) + (info.param.midTurn ? "MidTurn" : "");
                         });

TEST_F(CardTest, OkAnswersOnceAndThenNeitherClearNorAnyDigit) {
    typeDigits(4);
    play("tap " + kOk + "\ntap " + kOk);
    EXPECT_EQ(plays("done_sound"), 1);
    EXPECT_TRUE(accepted());
    EXPECT_FALSE(shown(kPad + "pin"));
    play("tap " + kClear);
    tapEveryDigitBut(0);
    EXPECT_EQ(checkout->currentPinNumber(), 5);
    EXPECT_EQ(slots(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(plays("done_sound"), 1);
}

// After the code: the receipt, then the card, then the terminal twice, each only in its turn.
// One press on the card in the terminal takes it in hand; it comes out only on the next press on
// the terminal, not in that same press.
TEST_F(CardTest, TheReceiptTheCardAndTheTerminalAnswerEachInItsTurn) {
    typeDigits(4);
    play("tap " + kOk + "\ntap " + kReceipt);
    EXPECT_TRUE(shown(kReceipt)) << "the receipt answers 2 s after OK";
    play("wait 2100");
    EXPECT_TRUE(hintOn(kReceipt));
    auto card = clip(kCard);
    ASSERT_TRUE(card);
    const double cardX = card->x(), cardY = card->y();

    // Receipt's turn: the card and the terminal do nothing.
    int clicks = plays("gamebutton2_sound");
    play("tap " + kCard + ".hitZone\ntap " + kTerminal + "\nwait 2100");
    EXPECT_EQ(plays("gamebutton2_sound"), clicks);
    EXPECT_TRUE(hintOn(kReceipt));
    play("tap " + kReceipt);
    EXPECT_FALSE(shown(kReceipt));
    EXPECT_FALSE(shown(kPad + "ok"));
    EXPECT_TRUE(hintAtMiddleOf(kCard + ".hitZone")) << "the end of the card that sticks out";

    // Card's turn: the terminal does nothing.
    clicks = plays("gamebutton2_sound");
    play("tap " + kTerminal + "\nwait 2100");
    EXPECT_EQ(plays("gamebutton2_sound"), clicks);
    EXPECT_EQ(card->x(), cardX);
    play("tap " + kCard + ".hitZone\nwait 2100");
    EXPECT_TRUE(hintOn("prompt_pay.pos"));
    EXPECT_EQ(card->x(), cardX) << "the press on the card must not also take it out";
    EXPECT_EQ(card->y(), cardY);
    EXPECT_TRUE(shown(kCard));

    // The terminal: the card comes out; while it travels the terminal does not answer.
    play("tap " + kTerminal + "\nwait 1000\ntap " + kTerminal);
    EXPECT_EQ(findAs<rt::MovieClip>("prompt_pay.pos")->scaleX(), 1);
    play("wait 1100");
    EXPECT_FALSE(shown(kCard)) << "hidden 2 s after the press";
    EXPECT_TRUE(hintOn("prompt_pay.pos"));
    EXPECT_EQ(card->x(), 560);
    EXPECT_EQ(card->y(), 520);

    // The end key does not answer before the terminal has gone.
    play("tap " + kEndKey);
    EXPECT_EQ(frameOf(kPrinter), 1);
    EXPECT_FALSE(clip(kPrinter)->isPlaying());
    play("tap " + kTerminal + "\nwait 1100");
    EXPECT_FALSE(shown("prompt_pay.pos"));
    EXPECT_TRUE(shown("masa.pos"));
    EXPECT_TRUE(hintOn(kEndKey));

    clicks = plays("gamebutton2_sound");
    play("tap " + kEndKey);
    EXPECT_TRUE(clip(kPrinter)->isPlaying());
    EXPECT_EQ(plays("gamebutton2_sound"), clicks) << "the end key is silent in the card path";
    play("wait 2100\ntap " + kPrinter);
    EXPECT_EQ(checkout->step(), 8);
    // The card path leaves the payment panel up, its terminal and card hidden.
    EXPECT_TRUE(shown("prompt_pay"));
    EXPECT_FALSE(shown("prompt_pay.pos"));
    EXPECT_FALSE(shown("prompt_pay.cardu"));
}

} // namespace
} // namespace checkouttest
