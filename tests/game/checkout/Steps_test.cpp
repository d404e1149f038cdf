// The goods of any trip through every row of the checkout (cart, belt, scanner, bagging row, bag),
// the scan order and prices, the gates between the steps, and leaving by home or next level at
// any point with nothing of the checkout running after it.
#include "CheckoutFixture.h"

#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

#include <regex>
#include <set>
#include <tuple>

namespace checkouttest {
namespace {

// Trip lists of 1 to 5 aisles: levels that record a variant and levels that keep the default 1.
const std::vector<int> kLevels = {2, 6, 1, 11, 7};
const std::map<int, int> kVariants = {{1, 18}, {2, 9}, {6, 4}, {7, 25}};

class GoodsTest : public CheckoutTest, public ::testing::WithParamInterface<int> {
  protected:
    std::vector<int> list() const { return {kLevels.begin(), kLevels.begin() + GetParam()}; }

    // The clip shows level L's good in the variant the trip recorded for L.
    ::testing::AssertionResult dressedAs(const std::string& path, int level) const {
        const int variant = Repository::framePosArray.at(static_cast<std::size_t>(level));
        const int frame = frameOf(path), item = frameOf(path + ".item");
        if (frame == level && item == variant) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << " shows level " << frame << " variant " << item
                                             << ", not level " << level << " variant " << variant;
    }
    // Slots 1 to k of the row show the goods in list order; the slots beyond stay hidden.
    void expectRow(const std::string& row) const {
        const auto goods = list();
        for (int j = 1; j <= Level12Screen::kSlots; ++j) {
            const std::string slot = row + ".item" + std::to_string(j);
            SCOPED_TRACE(slot);
            const bool inTrip = j <= static_cast<int>(goods.size());
            EXPECT_EQ(shown(slot), inTrip);
            if (inTrip) {
                EXPECT_TRUE(dressedAs(slot, goods[static_cast<std::size_t>(j - 1)]));
            }
        }
    }
};

TEST_P(GoodsTest, EveryRowShowsTheTripsGoodsAndTheScanRunsFromTheLastUnloaded) {
    const int k = GetParam();
    finishTrip(list(), kVariants);
    const TripState before = TripState::now();
    ASSERT_TRUE(open());
    ASSERT_EQ(checkout->itemCount(), k);
    putDividers();
    // The cart is filled as the shopper walks in.
    expectRow("character");
    unload(false);
    expectRow("items");
    play("tap character.ch1");
    toTheTill();

    // Carried but not yet over the scanner, the hint points at the scanner's plate.
    play("wait 300\npress items.item" + std::to_string(k) + "\nmove 640 150");
    EXPECT_TRUE(hintAtMiddleOf("masa.aparat.plate"));
    play("move masa.aparat.hitZone\nrelease");
    std::vector<int> scanned;
    std::vector<std::string> prices;
    auto look = [&](int) {
        scanned.push_back(frameOf("masa.aparat.items"));
        EXPECT_EQ(frameOf("masa.aparat.items.item"),
                  Repository::framePosArray.at(static_cast<std::size_t>(scanned.back())));
        prices.push_back(findAs<rt::TextField>("masa.aparat.price")->text());
    };
    look(k);
    play("wait 2100");
    scanAll(k - 1, look);
    const auto goods = list();
    EXPECT_EQ(scanned, std::vector<int>(goods.rbegin(), goods.rend()));
    // A whole number 0 to 9, a point, a number 1 to 99 without leading zeros.
    for (const auto& price : prices)
        EXPECT_TRUE(std::regex_match(price, std::regex("[0-9]\\.[1-9][0-9]?"))) << price;

    // The select key answers only once the second divider is gone.
    play("tap masa.aparat.casa.select\nwait 700");
    EXPECT_FALSE(shown("prompt_pay"));
    play("tap limiter2");
    payByCard();
    bagGoods();
    expectRow("sac.items");
    // The bag leaves on the first move over it after the press, not on the release.
    play("tap sac\nmove 640 100");
    EXPECT_EQ(checkout->step(), 8);
    play("move sac");
    EXPECT_EQ(checkout->step(), 9);
    finish();
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    EXPECT_TRUE(TripState::now() == before);
}

INSTANTIATE_TEST_SUITE_P(OneToFiveItems, GoodsTest, ::testing::Range(1, 6));

class StepsTest : public CheckoutTest {
  protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        finishTrip({1, 7, 3}, {{1, 12}, {7, 20}});
        ASSERT_TRUE(open());
    }
};

// A press on the shopper while the next item still drops takes that item at once; the end of its
// drop neither points at the empty place nor wires the shopper a second time.
TEST_F(StepsTest, AnItemTakenWhileItDropsIsCarriedAtOnce) {
    putDividers();
    play("wait 7100\npress character.ch1\nmove items.item1.hitZone\nrelease\nwait 200\npress character.ch1");
    EXPECT_TRUE(checkout->hasDrag());
    EXPECT_EQ(checkout->currentItemNumber(), 2);
    EXPECT_FALSE(shown("character.item2"));
    EXPECT_TRUE(shown("dragItem"));
    play("wait 1000");
    EXPECT_FALSE(shown("hint"));
    play("move items.item2.hitZone\nrelease\nwait 1100\npress character.ch1\nmove "
         "items.item3.hitZone\nrelease");
    EXPECT_TRUE(shown("items.item2"));
    EXPECT_TRUE(shown("items.item3"));
    play("tap character.ch1");
    EXPECT_EQ(checkout->step(), 3);
    EXPECT_EQ(count("STEP 3"), 1);
}

// The done button answers once: the card goes, the stars play and the cover comes 3 s later, under
// which the title replaces the checkout.
TEST_F(StepsTest, TheDoneButtonPlaysTheStarsAndCoversToTheTitle) {
    toThePayment();
    payByCard();
    bagAll();
    play("wait 600");
    ASSERT_TRUE(shown("prompt_finish"));
    ASSERT_TRUE(shown("done_btn"));
    const auto order = [this](const std::string& name) { return checkout->getChildIndex(*find(name)); };
    EXPECT_GT(order("done_btn"), order("prompt_finish"));
    const int done = plays("done_sound");
    play("tap done_btn\ntap done_btn");
    EXPECT_EQ(plays("done_sound"), done + 1);
    EXPECT_FALSE(shown("prompt_finish"));
    EXPECT_FALSE(shown("done_btn"));
    EXPECT_TRUE(clip("stars.anim")->isPlaying());
    play("wait 2700");
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
    play("wait 500");
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
    ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 5));
    EXPECT_FALSE(manager->_levelScreens.at(12));
}

// Home and next level leave to the title from anywhere in the checkout: the screen goes, no step
// of it runs afterwards and the trip is as it was.
class LeaveTest : public StepsTest,
                  public ::testing::WithParamInterface<std::tuple<std::string, std::string>> {
  protected:
    void reach(const std::string& stop) {
        const std::map<std::string, std::function<void()>> stops = {
            {"DividerSliding", [this] { play("wait 500"); }},
            {"SecondDivider", [this] { play("wait 2100\ntap limiter0\nwait 500"); }},
            {"ShopperWalking",
             [this] {
                 putDividers();
                 play("wait 3000");
             }},
            {"ItemCarried",
             [this] {
                 putDividers();
                 play("wait 7100\npress character.ch1\nmove 640 300");
             }},
            {"SceneScrolling",
             [this] {
                 putDividers();
                 unload();
                 play("wait 2000");
             }},
            {"BeltAdvancing",
             [this] {
                 putDividers();
                 unload();
                 play("wait 6000");
             }},
            {"ToTheScanner",
             [this] {
                 putDividers();
                 unload();
                 toTheTill();
                 play("wait 300\npress items.item3\nmove 640 150");
             }},
            {"BetweenScans",
             [this] {
                 putDividers();
                 unload();
                 toTheTill();
                 play("wait 300\npress items.item3\nmove masa.aparat.hitZone\nrelease\nwait 500");
             }},
            {"PanelComing",
             [this] {
                 toThePayment();
                 play("tap masa.aparat.casa.select\nwait 200");
             }},
            {"TerminalFlyingIn",
             [this] {
                 toThePayment();
                 choose(1);
                 play("wait 1000");
             }},
            {"CardGoingIn",
             [this] {
                 toThePayment();
                 choose(1);
                 play("wait 3600\ntap prompt_pay.cardu\nmove prompt_pay.pos.hitZone\nwait 500");
             }},
            {"TypingTheCode",
             [this] {
                 toTheCode();
                 typeDigits(2);
             }},
            {"ReceiptPrinting",
             [this] {
                 toTheCode();
                 typeDigits(4);
                 play("tap prompt_pay.pos.btn_3\nwait 500");
             }},
            {"CardComingOut",
             [this] {
                 toTheCode();
                 typeDigits(4);
                 play("tap prompt_pay.pos.btn_3\nwait 2100\ntap prompt_pay.pos.chitanta\n"
                      "tap prompt_pay.pos.cardulAnim.hitZone\ntap prompt_pay.pos.btn5\nwait 500");
             }},
            {"TillPrinting",
             [this] {
                 toTheCode();
                 typeDigits(4);
                 play("tap prompt_pay.pos.btn_3\nwait 2100\ntap prompt_pay.pos.chitanta\n"
                      "tap prompt_pay.pos.cardulAnim.hitZone\ntap prompt_pay.pos.btn5\nwait 2100\n"
                      "tap prompt_pay.pos.btn5\nwait 1100\ntap masa.aparat.casa.end\nwait 500");
             }},
            {"DrawerOpening",
             [this] {
                 toThePayment();
                 choose(2);
                 play("wait 500");
             }},
            {"CashCarried",
             [this] {
                 toTheDrawer();
                 dropCash(1, 1);
                 play("press prompt_pay.casa.cash.item2");
             }},
            {"DrawerClosing",
             [this] {
                 toTheDrawer();
                 for (int i = 1; i <= Level12Screen::kCashPieces; ++i) dropCash(i, i);
                 play("tap prompt_pay.casa.sertar\nwait 500");
             }},
            {"Bagging",
             [this] {
                 toThePayment();
                 payByCard();
                 play("wait 3000");
             }},
            {"ItemToTheBag",
             [this] {
                 toThePayment();
                 payByCard();
                 play("wait 8200\npress masa.items_sac.item1\nmove 640 400");
             }},
            {"FinishPrompt",
             [this] {
                 toThePayment();
                 payByCash();
                 bagAll();
                 play("wait 300");
             }},
            {"Stars",
             [this] {
                 toThePayment();
                 payByCash();
                 bagAll();
                 play("wait 600\ntap done_btn\nwait 1000");
             }},
        };
        stops.at(stop)();
    }
};

TEST_P(LeaveTest, LeavesToTheTitleAndNothingOfTheCheckoutRunsAfter) {
    const auto& [stop, button] = GetParam();
    const TripState before = TripState::now();
    reach(stop);
    ASSERT_TRUE(manager->_levelScreens.at(12)) << "still in the checkout";
    std::weak_ptr<Level12Screen> gone = checkout;
    checkout.reset();
    lines.clear();
    // A carried good lies under the pointer, over the row: a second finger taps the button.
    if (std::set<std::string>{"ItemCarried", "ToTheScanner", "ItemToTheBag"}.contains(stop)) {
        auto b = find(button);
        const auto p = b->localToGlobal({0, 0});
        rt::MouseEvent click(std::string(rt::EventType::Click), p.x, p.y);
        b->dispatchEvent(click);
    } else {
        play("tap " + button);
        EXPECT_TRUE(warnings().empty()) << warnings().front();
    }
    EXPECT_TRUE(manager->_titleScreen);
    EXPECT_FALSE(manager->_levelScreens.at(12));
    seconds(30);
    EXPECT_TRUE(gone.expired()) << "nothing keeps the checkout alive once it has left";
    EXPECT_TRUE(linesStarting("STEP ").empty()) << linesStarting("STEP ").front();
    EXPECT_EQ(count("[TRACE]: Init TitleScreen"), 1);
    EXPECT_TRUE(TripState::now() == before);
}

INSTANTIATE_TEST_SUITE_P(
    AtEveryStep, LeaveTest,
    ::testing::Combine(::testing::Values("DividerSliding", "SecondDivider", "ShopperWalking", "ItemCarried",
                                         "SceneScrolling", "BeltAdvancing", "ToTheScanner", "BetweenScans",
                                         "PanelComing", "TerminalFlyingIn", "CardGoingIn", "TypingTheCode",
                                         "ReceiptPrinting", "CardComingOut", "DrawerOpening", "CashCarried",
                                         "DrawerClosing", "TillPrinting", "Bagging", "ItemToTheBag",
                                         "FinishPrompt", "Stars"),
                       ::testing::Values("home_btn", "nextlvl_btn")),
    [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param); });

} // namespace
} // namespace checkouttest
