// Levels 6, 7, 10 and 11 through the whole game, as a child plays them: from the title to the hub's
// list, each listed aisle from the hub and back with its tick (and for 6 and 7 its item in the cart),
// with a wrong pick, a wrong garment and an undo, a reopened category and a level left halfway and
// played again, to the checkout unlocked at the end of the list.
#include "AisleFixture.h"
#include "cls/screens/Level2Screen.h"

#include "cls/utils/Use.h"

#include <algorithm>
#include <set>

namespace aisletest {
namespace {

using cls::screens::Level2Screen;
using cls::utils::Use;

// The aisles that play from start to end on this build.
const std::set<int> kPlayable{1, 2, 3, 5, 6, 7, 10, 11};

class AisleRoadTest : public testsupport::GameTest {
  protected:
    std::string of(int n, const std::string& path) const {
        return "Level" + std::to_string(n) + "Screen:" + path;
    }

    // Plays listed level n, already open, from its start to its completion.
    void playLevel(int n) {
        ASSERT_TRUE(screens()._levelScreens.at(static_cast<std::size_t>(n)))
            << "level " << n << " is not open";
        const std::string script = levelScript(screens(), n);
        ASSERT_FALSE(script.empty()) << "not playable here: " << n;
        play(script);
    }
    // The variant level n records, read as it starts (0 where it records none).
    int variantOf(int n) const {
        switch (n) {
        case 1:
        case 5:
            return level<cls::screens::WeighingScreen>(n)->requiredItem();
        case 2:
            return level<Level2Screen>(2)->requiredItem();
        case 6:
            return level<Level6Screen>(6)->requiredItem();
        case 7:
            return level<Level7Screen>(7)->requiredItem();
        default:
            return 0;
        }
    }

    // Every listed aisle from the hub and back, in the list's order; the checkout opens after the
    // last one only.
    void playListed() {
        const std::vector<int> list = hub()->requiredItemsArray();
        for (int n : list) {
            SCOPED_TRACE(n);
            ASSERT_NO_FATAL_FAILURE(openFromHub(n));
            const int item = variantOf(n);
            ASSERT_NO_FATAL_FAILURE(playLevel(n));
            ASSERT_TRUE(backAtTheHub(6));
            ASSERT_NO_FATAL_FAILURE(expectDeliveredOnTheHub(n, item));
            EXPECT_EQ(hub()->checkoutUnlocked(), n == list.back());
        }
        EXPECT_EQ(Repository::completedLevels, static_cast<double>(list.size()));
    }
    void playTheList(std::uint64_t seed, const std::vector<int>& expected) {
        rt::Random::seed(seed);
        ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
        toTheList();
        ASSERT_EQ(hub()->requiredItemsArray(), expected) << "the seed is meant to list these aisles";
        ASSERT_NO_FATAL_FAILURE(playListed());
        EXPECT_TRUE(Use::checkEvent(*find("LevelScreen:lvl.level12_btn"), rt::EventType::Click));
    }
    // The checkout, from the end of the list.
    void toTheCheckout() {
        ASSERT_NO_FATAL_FAILURE(openTheCheckout());
        EXPECT_EQ(count("[GAME]: Level 12 Selected!"), 1);
    }
};

TEST_F(AisleRoadTest, TheShelvesTheCupboardAndTheBoutiqueToTheCheckout) {
    playTheList(19, {7, 6, 10});
    for (const char* sound : {"walking_sound", "woosh_sound", "ding_sound", "dong_sound", "done_sound"})
        EXPECT_GE(plays(sound), 1) << sound;
    EXPECT_EQ(count("selectedItem is: 1"), 2) << "the wrong dress, tried twice";
}

TEST_F(AisleRoadTest, TheSalonTheShelvesAndTheCupboardToTheCheckout) {
    playTheList(35, {11, 7, 6});
    EXPECT_EQ(count("CLICKED"), 5);
    EXPECT_EQ(count("closed"), 5);
}

// Level 6 left by home at its doors and by the next-level button after a wrong pick, then played
// again: every visit starts afresh.
TEST_F(AisleRoadTest, ALevelLeftHalfwayStartsAfreshOnTheNextVisit) {
    rt::Random::seed(19);
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    toTheList();
    ASSERT_NO_FATAL_FAILURE(openFromHub(6));
    seconds(4.2);
    play("tap " + of(6, "door2"));
    play("tap " + of(6, "home_btn"));
    ASSERT_TRUE(hub());
    seconds(1.5);

    ASSERT_NO_FATAL_FAILURE(openFromHub(6));
    auto again = level<Level6Screen>(6);
    EXPECT_EQ(again->step(), 1);
    EXPECT_EQ(findAs<rt::MovieClip>(of(6, "door2"))->currentFrame(), 1);
    EXPECT_FALSE(find(of(6, "hintItem.ok"))->visible());
    seconds(4.2);
    play("tap " + of(6, "door2") + "\ntap " + of(6, "door1"));
    play("tap " + of(6, "item" + std::to_string(again->requiredItem() == 1 ? 2 : 1)));
    play("tap " + of(6, "nextlvl_btn"));
    ASSERT_TRUE(hub());
    EXPECT_FALSE(Repository::levelCompletedStatus(6));
    EXPECT_EQ(Repository::completedLevels, 0);
    seconds(1.5);

    ASSERT_NO_FATAL_FAILURE(openFromHub(6));
    const int item = level<Level6Screen>(6)->requiredItem();
    ASSERT_NO_FATAL_FAILURE(playLevel(6));
    ASSERT_TRUE(backAtTheHub(6));
    expectDeliveredOnTheHub(6, item);
    EXPECT_EQ(count("[TRACE]: Init Level6Screen"), 3);
}

// Each aisle from the hub: left by home midway, then played to its end twice in a row; every visit
// starts afresh and every completion counts.
struct Replay {
    int level;
    std::uint64_t seed; // one that lists the level
    const char* midway; // a tap 5 s into the level, before home
};

class AisleReplayTest : public AisleRoadTest, public ::testing::WithParamInterface<Replay> {};

TEST_P(AisleReplayTest, HomeMidwayThenTwiceToTheEnd) {
    const Replay r = GetParam();
    rt::Random::seed(r.seed);
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    toTheList();
    ASSERT_NO_FATAL_FAILURE(openFromHub(r.level));
    play("wait 5000\ntap " + of(r.level, r.midway) + "\ntap " + of(r.level, "home_btn"));
    ASSERT_TRUE(hub());
    seconds(1.5);
    EXPECT_FALSE(Repository::levelCompletedStatus(r.level));
    EXPECT_EQ(Repository::completedLevels, 0);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_NO_FATAL_FAILURE(openFromHub(r.level));
        const int item = variantOf(r.level);
        ASSERT_NO_FATAL_FAILURE(playLevel(r.level));
        ASSERT_TRUE(backAtTheHub(6));
        ASSERT_NO_FATAL_FAILURE(expectDeliveredOnTheHub(r.level, item));
        EXPECT_EQ(Repository::completedLevels, visit);
        EXPECT_FALSE(hub()->checkoutUnlocked()) << "the rest of the list is still to do";
    }
    EXPECT_EQ(count("[TRACE]: Init Level" + std::to_string(r.level) + "Screen"), 3);
}

INSTANTIATE_TEST_SUITE_P(Aisles, AisleReplayTest,
                         ::testing::Values(Replay{6, 19, "door2"}, Replay{7, 19, "item1"},
                                           Replay{10, 19, "item1"}, Replay{11, 35, "btn1"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The list draw, seed by seed: every list whose aisles all play here is played by script from the
// title to the checkout opening. A list with an aisle that does not play yet is passed over.
class AisleSweepTest : public AisleRoadTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(AisleSweepTest, TheListedAislesToTheCheckout) {
    rt::Random::seed(GetParam());
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    toTheList();
    const std::vector<int> list = hub()->requiredItemsArray();
    ASSERT_EQ(list.size(), 3u);
    std::string listed;
    for (int n : list) listed += " " + std::to_string(n);
    for (int n : list)
        if (!kPlayable.contains(n))
            GTEST_SKIP() << "the list" << listed << " holds an aisle that does not play yet";
    SCOPED_TRACE("the list" + listed);
    ASSERT_NO_FATAL_FAILURE(playListed());
    toTheCheckout();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AisleSweepTest, ::testing::Range<std::uint64_t>(1, 41));

} // namespace
} // namespace aisletest
