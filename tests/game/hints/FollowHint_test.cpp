// Whole trips played by a child who does only what the pointing hand shows: from the title's play
// button (the title shows no hand) the hub's first visit and level 0, each aisle of the list from
// the hub back to the hub, and the checkout to the title, by card and then, on the same trip, by
// cash. Several seeds, so that every aisle that can be listed is played.
//
// Where the hand points, screen by screen (kHandless below names the steps that show none):
//
//   hub          the doors, the basket stand (first visit), the checkout once the list is done
//   level 1, 5   the wanted product (or the arrow to its shelf), the empty bag while it is carried,
//                the full bag, the scale while the bag is carried, the receipt, the full bag
//   level 3      the burger, each plate, the burger while a piece is carried, the ketchup, the
//                mustard, the burger
//   level 6      door 2, door 1
//   level 12     each divider, each good in the cart, the cart's basket once the last good is on
//                the belt, the first divider at the till, each good on the belt once it stands, the
//                scanner plate while it is carried, the second divider, the select key; card: the
//                card, the card slot while it is carried, OK, the receipt, the end of the card
//                sticking out, the terminal, the end key, the till's receipt; cash: the first
//                piece, the drawer, the end key, the till's receipt; then each good to bag, the bag
//   levels 0, 2, 7, 10 and 11 show no hand
#include "cls/data/Repository.h"
#include "cls/screens/LevelScreen.h"
#include "support/GameFixture.h"
#include "support/GameRun.h"
#include "support/HintPlay.h"
#include "support/Scratch.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using cls::data::Repository;

// The steps that show no hand by design, where the player takes the step's own target.
const std::set<std::string> kHandless = {
    "LevelScreen: the list card",
    "LevelScreen: the aisle in the panel",
    "LevelScreen: the panel's arrows",
    "LevelScreen: the aisle's button",
    "Level0Screen: the cart's button",
    "Level0Screen: the carrier",
    "Level1Screen step 2: the product's key",
    "Level1Screen step 2: the keys' page",
    "Level5Screen step 2: the product's key",
    "Level5Screen step 2: the keys' page",
    "Level2Screen step 1: the wanted toy",
    "Level2Screen step 1: the close-up",
    "Level2Screen step 2: a part",
    "Level2Screen step 2: the part onto its shadow",
    "Level6Screen step 2: the wanted item",
    "Level6Screen step 2: the item to the shopper",
    "Level7Screen step 1: the wanted item",
    "Level7Screen step 1: the item to the shopper",
    "Level10Screen: the right garment",
    "Level11Screen: a category",
    "Level11Screen: an option",
    "Level11Screen: the close button",
    "Level12Screen step 2: the good onto its belt slot",
    "Level12Screen step 5: the card button",
    "Level12Screen step 5: the cash button",
    "Level12Screen step 6: the digit the bubble shows",
    "Level12Screen step 7: the next piece",
    "Level12Screen step 7: the piece into its drawer slot",
    "Level12Screen step 9: the done button",
};

struct Trip {
    std::uint64_t seed;
    std::vector<int> list;   // what the hub draws from that seed
    bool toyInParts = false; // level 2's toy is rebuilt from its parts
};
// Together they list every aisle the hub can list: 1, 2, 3, 5, 6, 7, 10 and 11; seeds 1 and 2 find a
// whole toy in level 2, seeds 16 and 20 one that is rebuilt from its parts.
const std::vector<Trip> kTrips = {{1, {1, 2, 5}},         {2, {10, 2, 6}},       {3, {1, 5, 6}},
                                  {4, {11, 3, 7}},        {5, {3, 7, 6}},        {6, {11, 3, 10}},
                                  {16, {2, 11, 5}, true}, {20, {10, 2, 3}, true}};

TEST(FollowHintSeeds, TheTripsListEveryAisle) {
    std::set<int> listed;
    for (const auto& t : kTrips) listed.insert(t.list.begin(), t.list.end());
    EXPECT_EQ(listed, (std::set<int>{1, 2, 3, 5, 6, 7, 10, 11}));
}

class FollowHintTrip : public testsupport::GameTest {
  protected:
    // Plays by the hand until `screen` is shown anew; every own target must be a hand-less step.
    void follow(const std::string& screen, std::uint64_t limitMs, const std::string& choice = {}) {
        const auto report = testsupport::followHint(engine, manager, screen, limitMs, choice);
        for (const auto& own : report.ownTargets) {
            EXPECT_TRUE(kHandless.contains(own))
                << "a step with a hand by design was played by its own target: " << own;
            taken.insert(own);
        }
        ASSERT_TRUE(report.finished) << testsupport::describe(report);
    }

    // From the title's start to its play button (the title shows no hand) and the hub.
    void playFromTheTitle() {
        ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 12));
        play("wait 9000\ntap TitleScreen:play_btn\nwait 500");
        ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 6));
    }

    std::set<std::string> taken;
};

class FollowHintTest : public FollowHintTrip, public ::testing::WithParamInterface<Trip> {};

TEST_P(FollowHintTest, EveryLevelOfTheTripFinishesByTheHand) {
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    play("seed " + std::to_string(GetParam().seed));
    ASSERT_NO_FATAL_FAILURE(playFromTheTitle());
    // The doors, the basket stand, level 0 and the hub again.
    ASSERT_NO_FATAL_FAILURE(follow("LevelScreen", 120000));
    EXPECT_FALSE(std::isnan(Repository::selectedItem)) << "level 0 chose a carrier";
    const std::vector<int> list = hub()->requiredItemsArray();
    ASSERT_EQ(list, GetParam().list);
    for (int n : list) {
        SCOPED_TRACE("aisle " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(follow("LevelScreen", 180000));
        EXPECT_TRUE(Repository::levelCompletedStatus(n));
    }
    ASSERT_TRUE(hub()->checkoutUnlocked());
    for (const std::string payment : {"card", "cash"}) {
        SCOPED_TRACE(payment);
        ASSERT_NO_FATAL_FAILURE(follow("TitleScreen", 300000, payment));
        EXPECT_TRUE(taken.contains("Level12Screen step 5: the " + payment + " button"));
        if (payment == "card") {
            ASSERT_NO_FATAL_FAILURE(playFromTheTitle());
        }
    }
    EXPECT_EQ(taken.contains("Level2Screen step 2: the part onto its shadow"), GetParam().toyInParts);
    EXPECT_EQ(linesStarting({"[ERROR]:", "[ART]:"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Seeds, FollowHintTest, ::testing::ValuesIn(kTrips),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

// The same from a play script, by the game executable: the privacy notice answered, the trip of
// seed 4 by the hand, then the checkout once more by cash.
TEST(FollowHintScript, TheGameExecutablePlaysATripByTheHand) {
    testsupport::ScratchDir work{"follow-hint"};
    const auto run = testsupport::runGame(work.path(),
                                          "seed 4\nwait 3500\ntap PrivacyOneTimePrompt:ok_btn\nwait 8500\n"
                                          "tap TitleScreen:play_btn\nwait 500\n"
                                          "follow-hint LevelScreen 120000\n"
                                          "follow-hint LevelScreen 180000\n"
                                          "follow-hint LevelScreen 180000\n"
                                          "follow-hint LevelScreen 180000\n"
                                          "follow-hint TitleScreen 300000 card\n"
                                          "wait 9500\ntap TitleScreen:play_btn\nwait 500\n"
                                          "follow-hint TitleScreen 300000 cash\n",
                                          work.path() / "store");
    EXPECT_EQ(run.exitCode, 0) << (run.lines.empty() ? "" : run.lines.back());
    auto has = [&](const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
    };
    EXPECT_TRUE(has("[HINT]: own target: Level12Screen step 5: the card button"));
    EXPECT_TRUE(has("[HINT]: own target: Level12Screen step 5: the cash button"));
    EXPECT_EQ(
        std::count_if(run.lines.begin(), run.lines.end(),
                      [](const std::string& l) { return l.starts_with("[HINT]: TitleScreen reached in "); }),
        2);
    for (const auto& l : run.lines)
        if (l.starts_with("[HINT]: own target: ")) {
            EXPECT_TRUE(kHandless.contains(l.substr(20))) << l;
        }
}

} // namespace
