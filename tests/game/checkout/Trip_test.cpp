// Whole shopping trips through the game's own start-up, title to title: the list of three aisles,
// each aisle played, the checkout's unlock, and the checkout played visit after visit on the same
// trip (the finish keeps the trip, so every play leads back to an open checkout), by card and by
// cash, with a visit left by home half-way. What the test played is then played once more as a
// play script by the game executable, headless, and must give the same game.
#include "CheckoutFixture.h"
#include "support/GameRun.h"
#include "support/LevelScripts.h"
#include "support/Scratch.h"

#include <algorithm>

namespace checkouttest {
namespace {

enum class Visit { Card, Cash, HomeHalfWay };

struct TripCase {
    std::uint64_t seed; // one whose list holds only aisles that play by script
    std::vector<Visit> visits;
};

// The lines that tell one game from another: screens, steps, the hub's picks.
std::vector<std::string> storyOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.starts_with("STEP ") || l.starts_with("[TRACE]: Init ") || l.starts_with("[GAME]:"))
            out.push_back(l);
    return out;
}

class TripTest : public CheckoutTest, public ::testing::WithParamInterface<TripCase> {
  protected:
    // The whole game, not the manager alone.
    void SetUp() override { HubTest::SetUp(); }

    // Aisle n from the hub's panel to its completion and back to the hub.
    void doAisle(int n) {
        ASSERT_NO_FATAL_FAILURE(openFromHub(n));
        const std::string script = testsupport::levelScript(screens(), n);
        ASSERT_FALSE(script.empty()) << "the seed is meant to list aisles that play by script";
        play(script);
        ASSERT_TRUE(backAtTheHub(6));
        expectDeliveredOnTheHub(n);
    }

    // The hub back on its first screen, where the checkout stands, and the checkout opened.
    void openCheckout() {
        ASSERT_TRUE(hub());
        ASSERT_TRUE(hub()->checkoutUnlocked());
        ASSERT_NO_FATAL_FAILURE(openTheCheckout());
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

    void visit(Visit how, const std::vector<int>& list) {
        ASSERT_NO_FATAL_FAILURE(openCheckout());
        const TripState trip = TripState::now();
        const std::size_t from = lines.size();
        auto since = [&](const std::string& line) {
            return std::count(lines.begin() + static_cast<long>(from), lines.end(), line);
        };
        putDividers();
        expectCart(list);
        unload();
        toTheTill();
        if (how == Visit::HomeHalfWay) {
            play("wait 300\npress items.item3\nmove masa.aparat.hitZone\nrelease\nwait 500\ntap home_btn");
            checkout.reset();
            ASSERT_TRUE(manager->_titleScreen);
            seconds(10);
            EXPECT_EQ(since("STEP 4"), 1) << "nothing of the checkout runs after home";
        } else {
            scanAll();
            play("tap limiter2");
            if (how == Visit::Card)
                payByCard();
            else
                payByCash();
            bagAll();
            ASSERT_NO_FATAL_FAILURE(finish());
            EXPECT_EQ(since(how == Visit::Card ? "STEP 6" : "STEP 7"), 1);
            EXPECT_EQ(since("STEP 9"), 1);
            checkout.reset();
        }
        EXPECT_TRUE(TripState::now() == trip) << "the checkout records nothing";
    }
};

TEST_P(TripTest, TheListTheAislesAndTheCheckoutVisitAfterVisit) {
    const auto& [seed, visits] = GetParam();
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    play("seed " + std::to_string(seed));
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
        ASSERT_NO_FATAL_FAILURE(visit(visits[v], list));
    }
    EXPECT_TRUE(warnings().empty()) << warnings().front();
    EXPECT_EQ(linesStarting("[ART]:"), std::vector<std::string>{});

    // The same trip from the executable: the play script of everything above, on a store that
    // holds what this one held at the start.
    testsupport::ScratchDir work{"checkout-trip"};
    const auto folder = rt::Store::folder();
    rt::Store::setFolder(work.path() / "store");
    ASSERT_NO_FATAL_FAILURE(storeSwitches(true, true));
    rt::Store::setFolder(folder.value_or(std::filesystem::path{}));
    const auto run = testsupport::runScript(SHOP_GAME_EXE, work.path(), transcript(),
                                            "--store-dir '" + (work.path() / "store").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << (run.lines.empty() ? "" : run.lines.back());
    EXPECT_EQ(storyOf(run.lines), storyOf(lines));
}

INSTANTIATE_TEST_SUITE_P(TwoSeeds, TripTest,
                         ::testing::Values(TripCase{46, {Visit::Card, Visit::HomeHalfWay, Visit::Cash}},
                                           TripCase{35, {Visit::Cash, Visit::Card}}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

} // namespace
} // namespace checkouttest
