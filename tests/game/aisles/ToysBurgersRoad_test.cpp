// The toy aisle and the burger counter reached as a child reaches them: from the hub's panel, the
// scroll to the aisle and its level button, and back to the hub with the product in the cart and
// the list ticked, trip after trip.
#include "AisleFixture.h"

namespace aisletest {
namespace {

class RoadTest : public AisleTest {
  protected:
    // The hub's level button of n; the wanted toy is drawn from `seed` as the level starts (the
    // tap's glitter draws before it).
    void enterFromTheHub(int n, std::uint64_t seed = 1) {
        ASSERT_TRUE(hub());
        lines.clear();
        rt::Audio::recorder().clear();
        ASSERT_NO_FATAL_FAILURE(toTheAisleOf(n));
        play("tap LevelScreen:" + num("lvl.level", n) + "_btn");
        rt::Random::seed(seed);
        ASSERT_TRUE(
            runUntil([&] { return manager->_levelScreens.at(static_cast<std::size_t>(n)) != nullptr; }, 3));
        seconds(1);
    }
    // The covering half of the hub, the level, the level's own covering half, the hub.
    void expectTheRoadLogged(const std::string& className, bool levelCovers) {
        std::vector<std::string> expected{"[TRANSITION]: Transition started!", "[TRACE]: Init " + className};
        if (levelCovers) expected.push_back("[TRANSITION]: Transition started!");
        expected.push_back("[TRACE]: Init LevelScreen");
        EXPECT_EQ(linesStarting({"[TRANSITION]: Transition started!", "[TRACE]: Init "}), expected);
        EXPECT_EQ(linesStarting("[ART]:"), std::vector<std::string>{});
    }
};

TEST_F(RoadTest, TheToyAisleThreeTimesFromTheHub) {
    openHub();
    seconds(1.5);
    struct Trip {
        int toy;
        bool tapped; // a whole toy's close-up tapped 4 s after the pick
    };
    const Trip trips[] = {{6, false}, {9, false}, {13, true}};
    int done = 0;
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.toy);
        ASSERT_NO_FATAL_FAILURE(enterFromTheHub(2, seedFor(trip.toy)));
        ASSERT_EQ(toys()->requiredItem(), trip.toy);
        if (trip.toy <= Level2Screen::kAssembledToys) {
            assemble();
        } else {
            pickToy();
            seconds(4);
            if (trip.tapped) play("tap Level2Screen:prompt_toys.toys");
        }
        ASSERT_TRUE(backAtTheHub());
        ++done;
        EXPECT_EQ(hubsShown(), 1);
        EXPECT_EQ(Repository::completedLevels, done);
        EXPECT_EQ(Repository::framePosArray[2], trip.toy);
        expectDeliveredOnTheHub(2, trip.toy);
        expectTheRoadLogged("Level2Screen", !trip.tapped);
    }
}

TEST_F(RoadTest, TheBurgerCounterTwiceFromTheHub) {
    openHub();
    seconds(1.5);
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        ASSERT_NO_FATAL_FAILURE(enterFromTheHub(3));
        wholeBurger();
        ASSERT_TRUE(backAtTheHub(12));
        EXPECT_EQ(hubsShown(), 1);
        EXPECT_EQ(Repository::completedLevels, trip);
        expectDeliveredOnTheHub(3, 1);
        expectTheRoadLogged("Level3Screen", true);
    }
}

} // namespace
} // namespace aisletest
