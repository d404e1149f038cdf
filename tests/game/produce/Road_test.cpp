// The road of a weighing level through the whole game, as a child plays it: the title's play, the
// entrance, the cart in level 0, the shopping list and the panel, the aisle's level button, the
// level itself, and the return to the hub with the product in the cart and the entry ticked.
#include "ProduceFixture.h"
#include "support/GameFixture.h"

#include <algorithm>

namespace producetest {
namespace {

class RoadTest : public testsupport::GameTest {
  protected:
    std::shared_ptr<WeighingScreen> weighing(int n) const { return level<WeighingScreen>(n); }

    // Plays the weighing level n in view to its end, as LevelTest's helpers do.
    void playWeighing(int n) {
        auto level = weighing(n);
        play(weighingScript(level->className(), level->requiredItem()));
    }
};

// A seed whose shopping list holds both weighing levels.
constexpr std::uint64_t kBothListed = 46;

TEST_F(RoadTest, BothWeighingLevelsFromTheHubAndBackWithTheirProductInTheCart) {
    rt::Random::seed(kBothListed);
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    toTheList();
    for (int n : {1, 5}) {
        SCOPED_TRACE(n);
        lines.clear();
        rt::Audio::recorder().clear();
        openFromHub(n);
        auto level = weighing(n);
        ASSERT_TRUE(level);
        const std::string className = level->className();
        const int wanted = level->requiredItem();
        playWeighing(n);

        // The hub comes back under the transition, with the product in the cart and the entry ticked.
        ASSERT_TRUE(backAtTheHub(6));
        ASSERT_NO_FATAL_FAILURE(expectDeliveredOnTheHub(n, wanted));

        // The hub's covering half opens the level; the level's own covers its return.
        std::vector<std::string> expected{"[TRANSITION]: Transition started!",
                                          "[TRANSITION]: Remove transition!",
                                          "[TRACE]: Init " + className,
                                          "currentScreen: 2",
                                          "CLICKED STEP2",
                                          "STEP3-BEGIN",
                                          "CLICKED-step3",
                                          "[TRANSITION]: Transition started!",
                                          "[TRANSITION]: Remove transition!",
                                          "[TRACE]: Init LevelScreen"};
        if (wanted <= 9) expected.erase(expected.begin() + 3);
        std::vector<std::string> seen;
        for (const auto& l : lines)
            if (std::find(expected.begin(), expected.end(), l) != expected.end()) seen.push_back(l);
        EXPECT_EQ(seen, expected);
        for (const char* sound : {"walking_sound", "gamebutton2_sound", "pop_sound", "swipe_sound",
                                  "done_sound", "ding_sound", "chitanta_sound"})
            EXPECT_GE(rt::Audio::recorder().count(rt::AudioEventKind::Play, sound), 1) << sound;
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "dong_sound"), 0);
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "noneed_sound"), 0);
        // The hub's and the level's art tables all found what they name.
        EXPECT_EQ(linesStarting("[ART]:"), std::vector<std::string>{});
    }
    EXPECT_EQ(Repository::completedLevels, 2);
}

} // namespace
} // namespace producetest
