// Whole shopping trips through the game's own start-up, title to title: the list of three aisles,
// each aisle done, the checkout's unlock, and the checkout played visit after visit on the same
// trip (the finish keeps the trip, so every play leads back to an open checkout), by card and by
// cash, with a visit left by home half-way.
//
// The weighing aisles, the toy aisle and the burger counter are played; an aisle whose game is not
// in the build yet is stood in for: it is opened from the hub, records what its completion records
// (its variant, its flag, the count) and returns home. The checkout then shows whatever the trip
// recorded.
#include "../produce/ProduceFixture.h"
#include "CheckoutFixture.h"
#include "cls/screens/Level2Screen.h"
#include "game/toys_burgers/AisleScripts.h"

#include <algorithm>

namespace checkouttest {
namespace {

enum class Visit { Card, Cash, HomeHalfWay };

struct TripCase {
    std::uint64_t seed;
    std::vector<Visit> visits;
};

// The variant a stood-in aisle delivers: its last product, where it records one.
int standInVariant(int level) {
    switch (level) {
    case 6:
        return 9;
    case 7:
        return 25;
    default:
        return 0;
    }
}

class TripTest : public CheckoutTest, public ::testing::WithParamInterface<TripCase> {
  protected:
    // The whole game, not the manager alone.
    void SetUp() override { HubTest::SetUp(); }

    // Aisle n from the hub's panel to its completion and back to the hub.
    void doAisle(int n) {
        ASSERT_NO_FATAL_FAILURE(openFromHub(n));
        if (auto weighing = level<cls::screens::WeighingScreen>(n)) {
            play(producetest::weighingScript(weighing->className(), weighing->requiredItem()));
            ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 6));
        } else if (auto toys = level<cls::screens::Level2Screen>(n)) {
            play(aisletest::toyAisleScript(toys->className(), toys->requiredItem()));
            ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 6));
        } else if (n == 3) {
            play(aisletest::burgerScript("Level3Screen"));
            ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 6));
        } else {
            if (const int variant = standInVariant(n))
                Repository::framePosArray.at(static_cast<std::size_t>(n)) = variant;
            Repository::levelCompletedStatus(n) = true;
            Repository::completedLevels += 1;
            play("tap Level" + std::to_string(n) + "Screen:home_btn");
            ASSERT_TRUE(hub());
        }
        play("wait 1500");
    }

    // The hub back on its first screen, where the checkout stands, and the checkout opened.
    void openCheckout() {
        auto h = hub();
        ASSERT_TRUE(h);
        ASSERT_TRUE(h->checkoutUnlocked());
        if (auto card = at("LevelScreen:list"); card && card->visible())
            play("tap LevelScreen:list\nwait 2000");
        for (int screen = h->currentScreen(); screen > 1; --screen) {
            play("tap LevelScreen:back");
            ASSERT_TRUE(
                runUntil([&] { return h->currentScreen() == screen - 1 && shown("LevelScreen:slide"); }, 12));
        }
        play("tap LevelScreen:lvl.level12_btn\nwait 1500");
        checkout = level<Level12Screen>(12);
        ASSERT_TRUE(checkout);
    }

    // The title's play, once its play button shows, back to the hub of the same trip.
    void playAgain() {
        ASSERT_TRUE(manager->_titleScreen);
        play("wait 9000\ntap TitleScreen:play_btn\nwait 4500");
        ASSERT_TRUE(hub());
    }

    // The cart shows the trip's goods as their aisles recorded them.
    void expectCart(const std::vector<int>& list) {
        for (std::size_t j = 0; j < list.size(); ++j) {
            const std::string item = "character.item" + std::to_string(j + 1);
            EXPECT_EQ(frameOf(item), list[j]) << item;
            EXPECT_EQ(frameOf(item + ".item"),
                      Repository::framePosArray.at(static_cast<std::size_t>(list[j])))
                << item;
        }
    }
};

TEST_P(TripTest, TheListTheAislesAndTheCheckoutVisitAfterVisit) {
    const auto& [seed, visits] = GetParam();
    rt::Random::seed(seed);
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    ASSERT_NO_FATAL_FAILURE(toTheList());
    const std::vector<int> list = hub()->requiredItemsArray();
    ASSERT_EQ(list.size(), 3u);
    for (int n : list) {
        SCOPED_TRACE("aisle " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(doAisle(n));
    }

    for (std::size_t v = 0; v < visits.size(); ++v) {
        SCOPED_TRACE("visit " + std::to_string(v + 1));
        if (v > 0) {
            ASSERT_NO_FATAL_FAILURE(playAgain());
        }
        EXPECT_EQ(hub()->requiredItemsArray(), list) << "the finish keeps the trip";
        ASSERT_NO_FATAL_FAILURE(openCheckout());
        const TripState trip = TripState::now();
        lines.clear();
        putDividers();
        expectCart(list);
        unload();
        toTheTill();
        if (visits[v] == Visit::HomeHalfWay) {
            play("wait 300\npress items.item3\nmove masa.aparat.hitZone\nrelease\nwait 500\ntap home_btn");
            checkout.reset();
            ASSERT_TRUE(manager->_titleScreen);
            seconds(10);
            EXPECT_EQ(count("STEP 4"), 1) << "nothing of the checkout runs after home";
        } else {
            scanAll();
            play("tap limiter2");
            if (visits[v] == Visit::Card)
                payByCard();
            else
                payByCash();
            bagAll();
            ASSERT_NO_FATAL_FAILURE(finish());
            EXPECT_EQ(count("STEP 9"), 1);
            checkout.reset();
        }
        EXPECT_TRUE(warnings().empty()) << warnings().front();
        EXPECT_TRUE(TripState::now() == trip) << "the checkout records nothing";
    }
    EXPECT_EQ(linesStarting("[ART]:"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TwoSeeds, TripTest,
                         ::testing::Values(TripCase{46, {Visit::Card, Visit::HomeHalfWay, Visit::Cash}},
                                           TripCase{7, {Visit::Cash, Visit::Card}}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

} // namespace
} // namespace checkouttest
