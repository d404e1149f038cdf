#pragma once
// The checkout on the game's screen manager, opened on a trip that Repository holds as a finished
// one would leave it (the list, its length, the variants, the completed flags), and played as a
// child plays it through the play-script runner. The engine is not started, so a whole checkout
// stays quick; CheckoutScreenshotTest starts it at its first picture, so only what follows is drawn.
#include "../hub/HubFixture.h"
#include "cls/screens/Level12Screen.h"
#include "runtime/core/Random.h"
#include "support/Screenshot.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace checkouttest {

using cls::data::Repository;
using cls::screens::Level12Screen;

// Every field of Repository the checkout could touch.
struct TripState {
    std::vector<int> list, playable, framePos;
    double required, completedLevels, selectedItem, selectedItemColor;
    bool decided, skipIntro;
    std::vector<bool> completed;
    int currentLevel;

    static TripState now() {
        TripState s{Repository::requiredArray,      Repository::playableLevelsArray,
                    Repository::framePosArray,      Repository::requiredCurrentLevels,
                    Repository::completedLevels,    Repository::selectedItem,
                    Repository::selectedItemColor,  Repository::levelsDecidedStatus,
                    Repository::skipIntroLvlScreen, {},
                    Repository::currentLevel};
        for (int n = 0; n < Repository::kLevelCount; ++n)
            s.completed.push_back(Repository::levelCompletedStatus(n));
        return s;
    }
    bool operator==(const TripState&) const = default;
};

class CheckoutTest : public hubtest::HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        // Leaving opens the title, which would put the one-time notice over it.
        cls::data::AppConfig::privacyOneTimeClickedStatus = true;
        startManager();
    }

    // A finished trip over `list`, each level's variant from `variants` (the others keep 1).
    static void finishTrip(const std::vector<int>& list, const std::map<int, int>& variants = {}) {
        setTrip({.carrier = 2,
                 .colour = 2,
                 .list = list,
                 .completed = list,
                 .completedLevels = static_cast<double>(list.size())});
        Repository::requiredArray = list;
        for (auto [level, variant] : variants)
            Repository::framePosArray.at(static_cast<std::size_t>(level)) = variant;
    }

    // The checkout from the manager, as the hub's checkout button opens it.
    std::shared_ptr<Level12Screen> open() {
        manager->addLevel12Screen();
        checkout = level<Level12Screen>(12);
        return checkout;
    }

    // ---- a child's play, step by step ----

    // Both dividers: each listens 2 s after it starts sliding in.
    void putDividers() { play("wait 2100\ntap limiter0\nwait 2100\ntap limiter0"); }
    // The walk in (6 s) and the first item's drop (1 s), then every item onto its belt slot, and
    // (unless told not to) the press on the shopper that ends the unloading.
    void unload(bool end = true) {
        play("wait 7100");
        for (int n = 1; n <= checkout->itemCount(); ++n) {
            play("press character.ch1\nmove items.item" + std::to_string(n) + ".hitZone\nrelease");
            if (n < checkout->itemCount()) play("wait 1100");
        }
        if (end) play("tap character.ch1");
    }
    // The scroll and the belt's advance (9 s), the first divider taken away.
    void toTheTill() { play("wait 9100\ntap limiter1"); }
    // Each item from belt slot `from` down to the scanner, the last unloaded first; `scanned` looks
    // at the till after each scan.
    void scanAll(int from, const std::function<void(int n)>& scanned = {}) {
        for (int n = from; n >= 1; --n) {
            play("wait 300\npress items.item" + std::to_string(n) + "\nmove masa.aparat.hitZone\nrelease");
            if (scanned) scanned(n);
            play("wait 2100");
        }
    }
    void scanAll() { scanAll(checkout->itemCount()); }
    // The select key, the panel half a second later and the choice: 1 card, 2 cash.
    void choose(int choice) {
        play("tap masa.aparat.casa.select\nwait 600\ntap prompt_pay.btn" + std::to_string(choice));
    }
    // The terminal and the card come in (3.5 s); the card into the slot (2 s).
    void cardIn() { play("wait 3600\ntap prompt_pay.cardu\nmove prompt_pay.pos.hitZone\nwait 2100"); }
    // Types the digit the bubble shows, `count` times.
    void typeDigits(int count) {
        for (int i = 0; i < count; ++i)
            play("tap prompt_pay.pos.btn" + std::to_string(checkout->randomPinNum()) + "\nwait 600");
    }
    // OK, the receipt, the card, the card out, the terminal away, the end key, the till's receipt.
    void finishCard() {
        play("tap prompt_pay.pos.btn_3\nwait 2100\ntap prompt_pay.pos.chitanta\n"
             "tap prompt_pay.pos.cardulAnim.hitZone\ntap prompt_pay.pos.btn5\nwait 2100\ntap "
             "prompt_pay.pos.btn5\n"
             "wait 1100\ntap masa.aparat.casa.end\nwait 2100\ntap masa.aparat.casa.chitantier");
    }
    // From the start to the select key: the dividers, the goods onto the belt and over the scanner.
    void toThePayment() {
        putDividers();
        unload();
        toTheTill();
        scanAll();
        play("tap limiter2");
    }
    void payByCard() {
        choose(1);
        cardIn();
        typeDigits(4);
        finishCard();
    }
    // Drops cash piece i into drawer slot `slot`.
    void dropCash(int i, int slot) {
        play("press prompt_pay.casa.cash.item" + std::to_string(i) + "\nmove prompt_pay.casa.sertar.item" +
             std::to_string(slot) + "\nrelease");
    }
    void payByCash() {
        choose(2);
        play("wait 2100");
        for (int i = 1; i <= Level12Screen::kCashPieces; ++i) dropCash(i, i);
        play("tap prompt_pay.casa.sertar\ntap masa.aparat.casa.end\nwait 2100\ntap "
             "masa.aparat.casa.chitantier");
    }
    // The scroll and the walk (6 s), each item out (2 s) and into the bag.
    void bagGoods() {
        play("wait 6100");
        for (int n = 1; n <= checkout->itemCount(); ++n)
            play("wait 2100\npress masa.items_sac.item" + std::to_string(n) + "\nmove sac\nrelease");
    }
    // The same, and the full bag away: a press on it, then a move over it.
    void bagAll() {
        bagGoods();
        play("tap sac\nmove 640 100\nmove sac");
    }
    // The done button and the way to the title.
    void finish() {
        play("wait 600\ntap done_btn");
        ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 8));
    }

    // From the start to the card in the terminal, the first digit shown.
    void toTheCode() {
        toThePayment();
        choose(1);
        cardIn();
    }
    // From the start to the open drawer.
    void toTheDrawer() {
        toThePayment();
        choose(2);
        play("wait 2100");
    }

    rt::MovieClipPtr clip(const std::string& path) const { return findAs<rt::MovieClip>(path); }
    int frameOf(const std::string& path) const {
        auto c = clip(path);
        return c ? c->currentFrame() : 0;
    }
    // The hint shows at the stage position of the object's origin.
    bool hintOn(const std::string& path) const {
        auto hint = at("hint");
        auto target = at(path);
        if (!hint || !target || !hint->visible()) return false;
        const auto p = target->localToGlobal({0, 0});
        return std::abs(hint->x() - p.x) < 0.5 && std::abs(hint->y() - p.y) < 0.5;
    }

    // The hint shows at the middle of the object's box on the stage (a zone or part whose origin
    // lies off what the child touches).
    bool hintAtMiddleOf(const std::string& path) const {
        auto hint = at("hint");
        auto target = at(path);
        if (!hint || !target || !hint->visible()) return false;
        const rt::Rect box = target->getBounds();
        return std::abs(hint->x() - (box.x + box.width / 2)) < 0.5 &&
               std::abs(hint->y() - (box.y + box.height / 2)) < 0.5;
    }
    // Where the hand's fingertip is on the stage.
    rt::Point hand() const {
        auto hint = at("hint");
        return hint ? hint->localToGlobal({0, 0}) : rt::Point{};
    }

    // Play-script warnings (taps that missed their object).
    std::vector<std::string> warnings() const { return linesStarting("[SCRIPT]: warning"); }

    std::shared_ptr<Level12Screen> checkout;
};

class CheckoutScreenshotTest : public CheckoutTest {
  protected:
    // The picture of this moment, under <build>/screenshots/checkout/.
    std::optional<rt::Image> shot(const std::string& name) {
        if (!started_) {
            EXPECT_EQ(engine.start(), "");
            started_ = true;
        }
        return testsupport::saveScreenshot(engine, "checkout", name);
    }

  private:
    bool started_ = false;
};

} // namespace checkouttest
