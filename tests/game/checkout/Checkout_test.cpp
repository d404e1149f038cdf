// The checkout played as a child plays it: the dividers, the unloading, the scan, the card or the
// cash, the bagging and the finish, with the lines written, the sounds asked for, what shows and
// the trip left as it was.
#include "CheckoutFixture.h"

#include "cls/utils/Use.h"
#include "runtime/audio/Audio.h"
#include "runtime/display/TextField.h"

#include <regex>

namespace checkouttest {
namespace {

using cls::utils::Use;

const std::vector<int> kList = {1, 7, 3};
const std::map<int, int> kVariants = {{1, 12}, {7, 20}};

std::vector<std::string> stepLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.starts_with("STEP ")) out.push_back(l);
    return out;
}

// The checkout's own sounds, in order (the title's music after it left its own).
std::vector<std::string> checkoutSounds() {
    std::vector<std::string> out;
    for (const auto& e : rt::Audio::recorder().events())
        if (e.kind == rt::AudioEventKind::Play &&
            (e.sound == "gamebutton2_sound" || e.sound == "sters_sound" || e.sound == "done_sound" ||
             e.sound == "gamebutton_sound"))
            out.push_back(e.sound);
    return out;
}

// What a whole checkout of three items sounds like: the click sound, the scan sound and the done
// sound; the end key is silent in the card path and clicks in the cash path.
std::vector<std::string> soundsOf(int choice) {
    const std::string click = "gamebutton2_sound", scan = "sters_sound", done = "done_sound";
    std::vector<std::string> s = {click, click,                     // the dividers
                                  click, click, click,              // three items picked from the cart
                                  click,                            // the first divider away
                                  scan,  click, scan,  click, scan, // items 3 and 2 click, the last does not
                                  click};                           // the second divider away
    if (choice == 1) {
        s.insert(s.end(), {done, click, click, click, done}); // OK, receipt, card, card out, till receipt
    } else {
        s.push_back(scan); // the drawer opens
        s.insert(s.end(), Level12Screen::kCashPieces, click);
        s.insert(s.end(), {scan, click, done}); // the drawer shut, the end key, the till receipt
    }
    for (int n = 0; n < 3; ++n) s.insert(s.end(), {scan, click}); // each item out and picked
    s.insert(s.end(), {click, done, "gamebutton_sound", done});   // the bag, away; the done button
    return s;
}

// The whole checkout both ways: the step lines (step 1 begins twice, step 4 once per item, step 2
// writes none), the sounds, the title at the end and the trip as it was.
class PaymentTest : public CheckoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(PaymentTest, FromTheBeltToTheTitleLeavesTheTripAsItWas) {
    const int choice = GetParam();
    finishTrip(kList, kVariants);
    const TripState before = TripState::now();
    ASSERT_TRUE(open());
    toThePayment();
    if (choice == 1)
        payByCard();
    else
        payByCash();
    bagAll();
    finish();
    const std::string pay = choice == 1 ? "STEP 6" : "STEP 7";
    EXPECT_EQ(stepLines(lines), (std::vector<std::string>{"STEP 1", "STEP 1", "STEP 3", "STEP 4", "STEP 4",
                                                          "STEP 4", "STEP 5", pay, "STEP 8", "STEP 9"}));
    EXPECT_EQ(checkoutSounds(), soundsOf(choice));
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    EXPECT_FALSE(manager->_levelScreens.at(12));
    EXPECT_TRUE(TripState::now() == before);
}

INSTANTIATE_TEST_SUITE_P(CardAndCash, PaymentTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Card" : "Cash"; });

} // namespace
} // namespace checkouttest
