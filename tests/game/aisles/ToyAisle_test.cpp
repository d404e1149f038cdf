// The toy aisle played as a child would: the card, the shelf, the close-up, the tray and its six
// parts, the two ways a whole toy ends, and the two guards (one part in the hand at a time; no tap
// on a whole toy's close-up once the screen is being covered).
#include "AisleFixture.h"

namespace aisletest {
namespace {

using cls::utils::Use;

const std::string kStarted = "[TRANSITION]: Transition started!";

TEST_F(AisleTest, TheCardComesInFirstAndOnlyTheWantedToyIsTaken) {
    openToys(4);
    EXPECT_EQ(count("[TRACE]: Init Level2Screen"), 1);
    EXPECT_FALSE(shown("Level2Screen:prompt_toys"));
    EXPECT_FALSE(shown("Level2Screen:hintItem.ok"));
    EXPECT_EQ(clipAt("Level2Screen:hintItem")->currentFrame(), 4);
    EXPECT_EQ(x("Level2Screen:hintItem"), -200);
    // The card never answers a tap, itself or its tick.
    EXPECT_FALSE(clipAt("Level2Screen:hintItem")->mouseEnabled());
    EXPECT_FALSE(clipAt("Level2Screen:hintItem")->mouseChildren());

    // While the card slides in, the shelf does nothing.
    play("wait 500\ntap Level2Screen:item4\ntap Level2Screen:item1");
    EXPECT_TRUE(shown("Level2Screen:item4"));
    EXPECT_EQ(plays("dong_sound") + plays("done_sound"), 0);
    seconds(0.6);
    EXPECT_EQ(x("Level2Screen:hintItem"), 70);

    // Wrong toys only say so, as often as they are tapped.
    play("tap Level2Screen:item1\ntap Level2Screen:item14\ntap Level2Screen:item1");
    EXPECT_EQ(plays("dong_sound"), 3);
    EXPECT_EQ(toys()->selectedItem(), 0);
    for (int n = 1; n <= 14; ++n) {
        EXPECT_TRUE(shown("Level2Screen:" + num("item", n))) << n;
        EXPECT_TRUE(listens("Level2Screen:" + num("item", n), rt::EventType::Click)) << n;
    }

    play("tap Level2Screen:item4");
    EXPECT_FALSE(shown("Level2Screen:item4"));
    EXPECT_TRUE(shown("Level2Screen:hintItem.ok"));
    EXPECT_EQ(plays("done_sound"), 1);
    EXPECT_EQ(toys()->selectedItem(), 4);
    EXPECT_EQ(clipAt("Level2Screen:prompt_toys.toys")->currentFrame(), 4);
    for (int n = 1; n <= 14; ++n)
        EXPECT_FALSE(listens("Level2Screen:" + num("item", n), rt::EventType::Click)) << n;
    play("tap Level2Screen:item1");
    EXPECT_EQ(plays("dong_sound"), 3);

    // The reveal: the card leaves from 1 s, the close-up grows from 2 s, the stars at 3 s.
    seconds(1.05);
    EXPECT_EQ(at("Level2Screen:prompt_toys.toys")->scaleX(), 0);
    EXPECT_FALSE(shown("Level2Screen:prompt_toys"));
    seconds(1);
    EXPECT_EQ(x("Level2Screen:hintItem"), -200);
    EXPECT_TRUE(shown("Level2Screen:prompt_toys"));
    seconds(1);
    EXPECT_EQ(at("Level2Screen:prompt_toys.toys")->scaleX(), 1);
    EXPECT_TRUE(clipAt("Level2Screen:stars.anim")->isPlaying());
    seconds(3);
    // Played once through and held at its end.
    auto anim = clipAt("Level2Screen:stars.anim");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), anim->totalFrames());
}

enum class Ending { Assembled, Untouched, Tapped };

struct TripCase {
    const char* name;
    int toys[2]; // the toy of the first trip and of the second
    Ending ending;
};

class ToyTripTest : public AisleTest, public ::testing::WithParamInterface<TripCase> {};

// Two trips in a row to the aisle, each back to the hub with the toy in the cart.
TEST_P(ToyTripTest, EndsOnTheHubWithTheToyInTheCartTwiceInARow) {
    const TripCase& c = GetParam();
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip + 1);
        const int toy = c.toys[trip];
        if (hub()) manager->destroyLevelScreen();
        lines.clear();
        ASSERT_NO_FATAL_FAILURE(openToys(toy));
        pickToy();
        switch (c.ending) {
        case Ending::Assembled:
            toTheTray();
            for (int p = 1; p <= Level2Screen::kParts; ++p) place(p);
            EXPECT_EQ(toys()->collectedItems(), 6);
            EXPECT_EQ(plays("done_sound"), 2 * (trip + 1));
            // Done: the stars again, the tray and the close-up back; 3 s later the covering half.
            seconds(2.9);
            EXPECT_EQ(count(kStarted), 0);
            seconds(0.2);
            EXPECT_EQ(count(kStarted), 1);
            break;
        case Ending::Untouched:
            seconds(4.9);
            EXPECT_EQ(count(kStarted), 0);
            seconds(0.2);
            EXPECT_EQ(count(kStarted), 1);
            EXPECT_FALSE(hub());
            break;
        case Ending::Tapped:
            seconds(4);
            play("tap Level2Screen:prompt_toys.toys");
            // At once, without the transition.
            EXPECT_TRUE(hub());
            EXPECT_FALSE(toys());
            break;
        }
        ASSERT_TRUE(backAtTheHub());
        if (c.ending == Ending::Tapped) {
            seconds(3);
            EXPECT_EQ(count(kStarted), 0) << "the pending transition follows the tap";
        }
        EXPECT_EQ(hubsShown(), 1);
        EXPECT_EQ(Repository::framePosArray[2], toy);
        EXPECT_TRUE(Repository::levelCompletedStatus(2));
        EXPECT_EQ(Repository::completedLevels, trip + 1);
        expectDeliveredOnTheHub(2, toy);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ToyTripTest,
                         ::testing::Values(TripCase{"assembled", {3, 7}, Ending::Assembled},
                                           TripCase{"whole_untouched", {8, 14}, Ending::Untouched},
                                           TripCase{"whole_tapped", {12, 10}, Ending::Tapped}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every toy that comes apart: part p shows drag frame p + 6 (t - 1) and is placed on shadow p.
TEST_F(AisleTest, EachPartShowsItsOwnDragFrameAndLandsOnItsOwnShadow) {
    for (int toy = 1; toy <= Level2Screen::kAssembledToys; ++toy) {
        SCOPED_TRACE(toy);
        if (toys()) manager->destroyLevel2Screen();
        ASSERT_NO_FATAL_FAILURE(openToys(toy));
        pickToy();
        seconds(3.1);
        // The close-up of a toy in parts never ends by itself.
        seconds(6);
        EXPECT_EQ(count(kStarted), 0);
        play("tap Level2Screen:prompt_toys.toys");
        EXPECT_EQ(toys()->step(), 2);
        EXPECT_EQ(clipAt("Level2Screen:prompt_toys.slider")->currentFrame(), toy);
        EXPECT_EQ(at("Level2Screen:dragItem")->scaleX(), 0.5);
        for (int p = 1; p <= 6; ++p) {
            EXPECT_FALSE(shown("Level2Screen:" + num("prompt_toys.toys.part", p))) << p;
            EXPECT_TRUE(shown("Level2Screen:" + num("prompt_toys.toys.shadow", p))) << p;
        }
        seconds(2.1);
        for (int p = 1; p <= 6; ++p) {
            SCOPED_TRACE(p);
            play("tap Level2Screen:" + num("prompt_toys.slider.part", p));
            EXPECT_EQ(clipAt("Level2Screen:dragItem")->currentFrame(), Level2Screen::dragFrame(toy, p));
            EXPECT_TRUE(shown("Level2Screen:dragItem"));
            EXPECT_FALSE(shown("Level2Screen:" + num("prompt_toys.slider.part", p)));
            play("move Level2Screen:" + num("prompt_toys.toys.shadow", p));
            EXPECT_FALSE(shown("Level2Screen:dragItem"));
            EXPECT_FALSE(shown("Level2Screen:" + num("prompt_toys.toys.shadow", p)));
            EXPECT_TRUE(shown("Level2Screen:" + num("prompt_toys.toys.part", p)));
            EXPECT_EQ(toys()->collectedItems(), p);
        }
    }
    EXPECT_EQ(Level2Screen::dragFrame(3, 2), 14);
    EXPECT_EQ(Level2Screen::dragFrame(7, 6), 42);
}

TEST_F(AisleTest, AHeldPartGoesOnlyOnItsOwnShadowAndTheTrayWaitsUntilItIsPlaced) {
    ASSERT_NO_FATAL_FAILURE(openToys(5));
    pickToy();
    toTheTray();
    play("tap Level2Screen:prompt_toys.slider.part1");
    EXPECT_EQ(plays("gamebutton2_sound"), 1);

    // A second pick while part 1 is held (a second finger: a tap of the same pointer lands on the
    // held part, which has followed it): the tray does not take it, so nothing is lost.
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
    find("Level2Screen:prompt_toys.slider.part2")->dispatchEvent(click);
    EXPECT_EQ(toys()->selectedPart(), 1);
    EXPECT_TRUE(shown("Level2Screen:prompt_toys.slider.part2"));
    EXPECT_EQ(plays("gamebutton2_sound"), 1);
    EXPECT_EQ(clipAt("Level2Screen:dragItem")->currentFrame(), Level2Screen::dragFrame(5, 1));

    // Over another part's shadow it is not placed; lifting the finger does nothing, and the next
    // move carries it on.
    play("move Level2Screen:prompt_toys.toys.shadow2\nrelease");
    EXPECT_TRUE(shown("Level2Screen:dragItem"));
    EXPECT_TRUE(shown("Level2Screen:prompt_toys.toys.shadow2"));
    EXPECT_EQ(toys()->collectedItems(), 0);
    play("move 640 400");
    EXPECT_EQ(at("Level2Screen:dragItem")->x(), 640);
    play("move Level2Screen:prompt_toys.toys.shadow1");
    EXPECT_EQ(toys()->collectedItems(), 1);
    EXPECT_EQ(plays("pop_sound"), 1);
    EXPECT_FALSE(shown("Level2Screen:prompt_toys.toys.shadow1"));
    EXPECT_TRUE(shown("Level2Screen:prompt_toys.toys.shadow2"));

    // The part that was refused is still there to be picked, and the toy can be finished.
    for (int p = 2; p <= 6; ++p) place(p);
    EXPECT_EQ(toys()->collectedItems(), 6);
    ASSERT_TRUE(backAtTheHub());
    EXPECT_EQ(Repository::framePosArray[2], 5);
}

struct LookAlikeCase {
    const char* name;
    int toy, part, shadow; // a part laid on the shadow of the part drawn just like it
};

class LookAlikeTest : public AisleTest, public ::testing::WithParamInterface<LookAlikeCase> {};

// Parts a child cannot tell apart go on either one's shadow; the close-up shows the part of the
// shadow filled, the other part then takes the shadow left, and the toy is finished as before.
TEST_P(LookAlikeTest, APartGoesOnTheShadowOfItsTwinAndTheTwinOnTheOneLeft) {
    const LookAlikeCase& c = GetParam();
    ASSERT_EQ(Level2Screen::lookAlikeOf(c.toy, c.part), c.shadow);
    ASSERT_NO_FATAL_FAILURE(openToys(c.toy));
    pickToy();
    toTheTray();
    const std::string closeUp = "Level2Screen:prompt_toys.toys.";
    play("tap Level2Screen:" + num("prompt_toys.slider.part", c.part) + "\nmove " + closeUp +
         num("shadow", c.shadow));
    EXPECT_EQ(toys()->collectedItems(), 1);
    EXPECT_FALSE(shown(closeUp + num("shadow", c.shadow)));
    EXPECT_TRUE(shown(closeUp + num("part", c.shadow)));
    EXPECT_TRUE(shown(closeUp + num("shadow", c.part)));
    EXPECT_FALSE(shown(closeUp + num("part", c.part)));

    // The twin is not laid on the filled shadow, only on the one left.
    play("tap Level2Screen:" + num("prompt_toys.slider.part", c.shadow) + "\nmove " + closeUp +
         num("shadow", c.shadow));
    EXPECT_EQ(toys()->collectedItems(), 1);
    EXPECT_TRUE(shown("Level2Screen:dragItem"));
    play("move " + closeUp + num("shadow", c.part));
    EXPECT_EQ(toys()->collectedItems(), 2);
    EXPECT_EQ(plays("pop_sound"), 2);

    for (int p = 1; p <= Level2Screen::kParts; ++p)
        if (p != c.part && p != c.shadow) place(p);
    EXPECT_EQ(toys()->collectedItems(), 6);
    for (int p = 1; p <= Level2Screen::kParts; ++p) {
        EXPECT_TRUE(shown(closeUp + num("part", p))) << p;
        EXPECT_FALSE(shown(closeUp + num("shadow", p))) << p;
    }
    ASSERT_TRUE(backAtTheHub());
    EXPECT_EQ(Repository::completedLevels, 1);
    EXPECT_EQ(Repository::framePosArray[2], c.toy);
}

INSTANTIATE_TEST_SUITE_P(Twins, LookAlikeTest,
                         ::testing::Values(LookAlikeCase{"bear_arm", 1, 3, 2},
                                           LookAlikeCase{"bear_foot", 1, 4, 5},
                                           LookAlikeCase{"car_wheel", 2, 4, 3},
                                           LookAlikeCase{"robot_arm", 3, 2, 3},
                                           LookAlikeCase{"robot_leg", 3, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the automatic completion of a whole toy is covering the screen, a tap on the close-up
// (which the covering clip would catch; here it is sent to the close-up itself) must not complete
// a second time: the hub comes once, when the covering half ends.
TEST_F(AisleTest, AWholeToysCloseUpIsDeafOnceTheScreenIsBeingCovered) {
    ASSERT_NO_FATAL_FAILURE(openToys(11));
    pickToy();
    seconds(5.1);
    ASSERT_EQ(count(kStarted), 1);
    ASSERT_EQ(toys()->completion(), LevelShell::Completion::Covering);
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
    find("Level2Screen:prompt_toys.toys")->dispatchEvent(click);
    EXPECT_EQ(hubsShown(), 0);
    EXPECT_EQ(Repository::completedLevels, 0);
    ASSERT_TRUE(backAtTheHub());
    seconds(3);
    EXPECT_EQ(hubsShown(), 1);
    EXPECT_EQ(Repository::completedLevels, 1);
    EXPECT_EQ(Repository::framePosArray[2], 11);
}

} // namespace
} // namespace aisletest
