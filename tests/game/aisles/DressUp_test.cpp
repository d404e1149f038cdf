// Level 10 played as a child would: the walk in, tries of right and wrong garments in each style,
// taps while a try is under way, the undo of a right garment by its wrong partner, and the finish
// decided at the end of the wait.
#include "AisleFixture.h"

#include "cls/utils/Use.h"

namespace aisletest {
namespace {

using cls::utils::Use;

bool touchable(const rt::DisplayObjectPtr& o) { return o && o->mouseEnabled(); }

class DressUpTest : public AisleTest {
  protected:
    // A fresh level 10 on a seed that draws the style; the first seed that does.
    std::shared_ptr<Level10Screen> openInStyle(int style) {
        for (std::uint64_t seed = 1; seed < 200; ++seed) {
            restart();
            rt::Random::seed(seed);
            auto level = open<Level10Screen>(10);
            if (level && level->requiredItem() == style) return level;
        }
        ADD_FAILURE() << "no seed draws style " << style;
        return nullptr;
    }
    static std::string garment(int n) { return "item" + std::to_string(n); }
    static const char* slotOf(int n) {
        static const char* const slots[] = {"character.body.dress", "character.body.shoes",
                                            "character.head.face.hat"};
        return slots[(n - 1) / 2];
    }
    // The walk (5 s) is over and the garments listen.
    void walkIn() { seconds(5.1); }
    // From a tap: the fade waits 0.5 s, the puff (12 frames) plays, then the 3 s wait.
    void toPuffEnd() { seconds(0.5 + 13.0 / 30); }
    void throughTheWait() { seconds(3.05); }
    void tryOn(int n) {
        tap(garment(n));
        toPuffEnd();
        throughTheWait();
    }
    std::vector<int> faces() const {
        return {clip("character.head.face.mouth")->currentFrame(),
                clip("character.head.face.brows")->currentFrame(), clip("character.hand")->currentFrame()};
    }
};

TEST_F(DressUpTest, TheGirlWalksInAndTheGarmentsWaitInTheStyleOfTheVisit) {
    auto level = open<Level10Screen>(10);
    ASSERT_TRUE(level);
    EXPECT_FALSE(visible("character"));
    EXPECT_TRUE(visible("ch_move"));
    EXPECT_TRUE(clip("ch_move.legs")->isPlaying());
    const int style = level->requiredItem();
    ASSERT_GE(style, 1);
    ASSERT_LE(style, 3);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(clip(garment(n))->currentFrame(), style) << n;
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].loops, 3);

    // Taps during the walk do nothing.
    double now = 0;
    for (double t : {0.5, 3.0, 4.7}) {
        seconds(t - now);
        now = t;
        tap(garment(2));
        EXPECT_FALSE(level->trying()) << t;
    }
    seconds(5.1 - now);
    EXPECT_DOUBLE_EQ(at(in("ch_move"))->x(), Level10Screen::kStandX);
    EXPECT_DOUBLE_EQ(at(in("ch_move"))->y(), Level10Screen::kStandY);
    EXPECT_EQ(clip("ch_move.legs")->currentFrame(), Level10Screen::kStandFrame);
    EXPECT_FALSE(clip("ch_move.legs")->isPlaying());
    tap(garment(2));
    EXPECT_TRUE(level->trying());
    EXPECT_TRUE(visible("character"));
    EXPECT_FALSE(visible("ch_move"));
}

// Every garment in every style: what it plays, how she looks, what her slot shows on and after.
TEST_F(DressUpTest, EachTryPutsTheGarmentOnAndOnlyTheRightOneStays) {
    for (int style = 1; style <= 3; ++style)
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE("style " + std::to_string(style) + ", garment " + std::to_string(n));
            auto level = openInStyle(style);
            ASSERT_TRUE(level);
            walkIn();
            const bool right = n % 2 == 0;
            const int worn = 2 * style + (right ? 1 : 0);
            rt::Audio::recorder().clear();
            lines.clear();
            tap(garment(n));
            EXPECT_EQ(sounds(), std::vector<std::string>{right ? "ding_sound" : "dong_sound"});
            EXPECT_EQ(faces(), (std::vector<int>(3, right ? 2 : 3)));
            EXPECT_DOUBLE_EQ(at(in("character"))->scaleX(), 1.5);
            for (int m = 1; m <= 6; ++m) EXPECT_FALSE(touchable(at(in(garment(m))))) << m;
            seconds(0.4);
            EXPECT_DOUBLE_EQ(at(in(garment(n)))->alpha(), 1) << "the fade waits half a second";
            EXPECT_EQ(count("[object bubble]"), 0);
            seconds(0.2);
            EXPECT_EQ(count("[object bubble]"), 1);
            EXPECT_EQ(clip(slotOf(n))->currentFrame(), 1) << "on at the end of the puff";
            seconds(0.4);
            EXPECT_DOUBLE_EQ(at(in(garment(n)))->alpha(), 0);
            EXPECT_EQ(clip(slotOf(n))->currentFrame(), worn);
            EXPECT_EQ(count("selectedItem is: " + std::to_string(n)), 1);
            EXPECT_EQ(level->pairDone((n + 1) / 2), right);

            // The wait: no tap is taken.
            seconds(1.5);
            tap(garment(n % 2 == 0 ? n - 1 : n + 1));
            EXPECT_EQ(sounds().size(), 1u);
            seconds(1.5);
            EXPECT_EQ(clip(slotOf(n))->currentFrame(), right ? worn : 1);
            EXPECT_EQ(faces(), (std::vector<int>(3, 1)));
            EXPECT_DOUBLE_EQ(at(in("character"))->scaleX(), -1.5);
            for (int m = 1; m <= 6; ++m) EXPECT_EQ(touchable(at(in(garment(m)))), m != n || !right) << m;
            seconds(0.8);
            EXPECT_DOUBLE_EQ(at(in(garment(n)))->alpha(), right ? 0 : 1);
        }
}

// A right dress on, then its wrong partner: the right one back on the rack, the wrong one tried
// and taken off, the slot empty and pair 1 to be done again.
TEST_F(DressUpTest, TheWrongPartnerUndoesARightGarment) {
    auto level = openInStyle(2);
    ASSERT_TRUE(level);
    walkIn();
    tryOn(2);
    ASSERT_TRUE(level->pairDone(1));
    EXPECT_EQ(clip("character.body.dress")->currentFrame(), 5);
    EXPECT_FALSE(touchable(at(in(garment(2)))));

    tap(garment(1));
    EXPECT_FALSE(level->pairDone(1));
    seconds(1);
    EXPECT_DOUBLE_EQ(at(in(garment(2)))->alpha(), 1) << "back on the rack";
    EXPECT_EQ(clip("character.body.dress")->currentFrame(), 4) << "the wrong dress in its place";
    throughTheWait();
    EXPECT_EQ(clip("character.body.dress")->currentFrame(), 1);
    EXPECT_TRUE(touchable(at(in(garment(2)))));
    // Tapped again at once, while it is still fading back in.
    EXPECT_LT(at(in(garment(1)))->alpha(), 1);
    rt::Audio::recorder().clear();
    tap(garment(1));
    EXPECT_EQ(sounds(), std::vector<std::string>{"dong_sound"});
}

// The three right garments, no wrong tap: done 3 s after the third puff, the cover 3 s later.
TEST_F(DressUpTest, TheRightGarmentOfEveryPairFinishesAtTheEndOfTheWait) {
    auto level = open<Level10Screen>(10);
    ASSERT_TRUE(level);
    Repository::completedLevels = 2;
    const auto frames = Repository::framePosArray;
    walkIn();
    tryOn(2);
    tryOn(4);
    rt::Audio::recorder().clear();
    tap(garment(6));
    toPuffEnd();
    EXPECT_TRUE(level->pairDone(3));
    seconds(2.8);
    EXPECT_EQ(sounds(), std::vector<std::string>{"ding_sound"}) << "not decided before the wait ends";
    EXPECT_FALSE(clip("stars.anim")->isPlaying());
    seconds(0.2);
    EXPECT_EQ(sounds().back(), "done_sound");
    EXPECT_TRUE(clip("stars.anim")->isPlaying());
    EXPECT_EQ(faces(), (std::vector<int>(3, 2))) << "she keeps her smile";
    for (int m = 1; m <= 6; ++m) EXPECT_FALSE(touchable(at(in(garment(m))))) << m;
    ASSERT_NO_FATAL_FAILURE(expectTheCoverAfterTheWait());
    EXPECT_TRUE(Repository::levelCompletedStatus(10));
    EXPECT_EQ(Repository::completedLevels, 3);
    EXPECT_EQ(Repository::framePosArray, frames);
}

// The walking sound goes through the sound switch, unlike the shopper's in levels 6 and 7.
TEST_F(DressUpTest, WithTheSoundOffTheWalkIsSilent) {
    Repository::soundStatus = false;
    open<Level10Screen>(10);
    walkIn();
    tap(garment(1));
    toPuffEnd();
    EXPECT_TRUE(sounds().empty());
}

} // namespace
} // namespace aisletest
