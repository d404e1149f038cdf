// Levels 6 and 7 played as a child would: the walk in, the card, level 6's doors in their order, the
// presses on wrong and right items at every moment, the carry to the shopper, the close-up and the
// record, with the sounds asked for and the lines written.
#include "AisleFixture.h"

#include "cls/utils/Use.h"
#include "runtime/core/Random.h"

namespace aisletest {
namespace {

using cls::utils::Use;

bool listening(const rt::DisplayObjectPtr& o) { return o && Use::checkEvent(*o, rt::EventType::MouseDown); }

class FindItemTest : public AisleTest {
  protected:
    // The wanted item and one that is not.
    template <class T> static int wrongOf(const T& level) { return level.requiredItem() == 1 ? 2 : 1; }
    static std::string item(int n) { return "item" + std::to_string(n); }
    // A seed of the random source under which level n (6 or 7) wants its last item, the one an
    // off-by-one bound would miss.
    template <class T> std::uint64_t seedForTheLastItem(int n, int items) {
        for (std::uint64_t seed = 1; seed < 2000; ++seed) {
            restart();
            rt::Random::seed(seed);
            auto level = open<T>(n);
            if (level && level->requiredItem() == items) return seed;
        }
        ADD_FAILURE() << "no seed makes level " << n << " want item " << items;
        return 0;
    }
};

TEST_F(FindItemTest, Level6StartsWithTheWalkTheHintOnTheRightDoorAndTheCardOnItsWay) {
    auto level = open<Level6Screen>(6);
    ASSERT_TRUE(level);
    EXPECT_EQ(count("[TRACE]: Init Level6Screen"), 1);
    for (const char* hidden : {"hintItem", "hintItem.ok", "prompt"}) EXPECT_FALSE(visible(hidden)) << hidden;
    EXPECT_EQ(clip("character")->currentFrame(), 1);
    EXPECT_TRUE(clip("character.walk.legs")->isPlaying());
    EXPECT_FALSE(at(in("character"))->mouseEnabled());
    EXPECT_TRUE(visible("hint"));
    EXPECT_DOUBLE_EQ(at(in("hint"))->x(), at(in("door2"))->x());
    EXPECT_DOUBLE_EQ(at(in("hint"))->y(), at(in("door2"))->y());
    const int wanted = level->requiredItem();
    EXPECT_GE(wanted, 1);
    EXPECT_LE(wanted, 9);
    EXPECT_EQ(clip("hintItem")->currentFrame(), wanted);
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].loops, 2);

    seconds(3.1);
    EXPECT_DOUBLE_EQ(at(in("character"))->x(), Level6Screen::kShopperX);
    EXPECT_FALSE(clip("character.walk.legs")->isPlaying());
    EXPECT_EQ(clip("character.walk.legs")->currentFrame(), 1);
    EXPECT_TRUE(visible("hintItem"));
    seconds(1);
    EXPECT_DOUBLE_EQ(at(in("hintItem"))->x(), Level6Screen::kCardInX);
    EXPECT_FALSE(listening(at(in(item(wanted))))) << "the items wait behind the doors";
}

// The doors answer in their order only, and each press on a door is heard once.
TEST_F(FindItemTest, Level6DoorsOpenRightThenLeftAndTheItemsAnswerOnceBothAreOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> presses;
        int door1, door2; // frames after the presses
        int wooshes;
        int step;
        bool hintOnDoor1, hintShown;
    };
    const std::vector<Case> cases{
        {"nothing yet", {}, 1, 1, 0, 1, false, true},
        {"the left door first does nothing", {"door1"}, 1, 1, 0, 1, false, true},
        {"the right door opens", {"door2"}, 1, 2, 1, 1, true, true},
        {"the right door twice is one woosh", {"door2", "door2"}, 1, 2, 1, 1, true, true},
        {"then the left door", {"door2", "door1"}, 2, 2, 2, 2, false, false},
        {"left, right, left", {"door1", "door2", "door1"}, 2, 2, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart({.carrier = 1, .colour = 4});
        auto level = open<Level6Screen>(6);
        ASSERT_TRUE(level);
        // During the walk: the doors answer from the first moment.
        seconds(0.5);
        for (const auto& door : c.presses) press(door);
        EXPECT_EQ(clip("door1")->currentFrame(), c.door1);
        EXPECT_EQ(clip("door2")->currentFrame(), c.door2);
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "woosh_sound"), c.wooshes);
        EXPECT_EQ(level->step(), c.step);
        EXPECT_EQ(visible("hint"), c.hintShown);
        if (c.hintOnDoor1) {
            EXPECT_DOUBLE_EQ(at(in("hint"))->x(), at(in("door1"))->x());
        }
        // The items listen exactly when both doors are open, before the card has arrived.
        EXPECT_EQ(listening(at(in(item(level->requiredItem())))), c.step == 2);
        EXPECT_FALSE(visible("hintItem"));
    }
}

// Level 7 has no doors: no item answers before the card has slid in, 4 s after the start.
TEST_F(FindItemTest, Level7ItemsAnswerOnlyOnceTheCardIsIn) {
    auto level = open<Level7Screen>(7);
    ASSERT_TRUE(level);
    // The shelves show no hand: the scene's would stand over the card, which does not answer.
    const auto hint = at(in("hint"));
    EXPECT_FALSE(hint->visible());
    struct Moment {
        double at; // seconds from the start
        bool answers;
    };
    double now = 0;
    for (Moment m : {Moment{0.5, false}, Moment{2.9, false}, Moment{3.5, false}, Moment{4.1, true}}) {
        SCOPED_TRACE(m.at);
        seconds(m.at - now);
        now = m.at;
        rt::Audio::recorder().clear();
        press(item(wrongOf(*level)));
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "dong_sound"), m.answers ? 1 : 0);
    }
    EXPECT_EQ(level->step(), 1);
    EXPECT_DOUBLE_EQ(at(in("hintItem"))->x(), Level7Screen::kCardInX);
    EXPECT_EQ(count("item" + std::to_string(wrongOf(*level))), 1);
    EXPECT_FALSE(hint->visible());
}

TEST_F(FindItemTest, Level7WalkingSoundStartsWithTheWalkAndRepeatsOnce) {
    open<Level7Screen>(7);
    frames(2);
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].loops, 1);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "woosh_sound"), 0);
}

// Both levels, from the moment the items listen: wrong presses, the right one, the carry, the drop.
TEST_F(FindItemTest, WrongItemsOnlyDongTheRightOneIsCarriedToTheShopperAndRecorded) {
    struct Case {
        int level;
        int items;
        bool last; // the wanted item is the last one
    };
    for (Case c : {Case{6, 9, false}, Case{7, 25, false}, Case{6, 9, true}, Case{7, 25, true}}) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.last ? "the last item" : "a seeded item");
        const std::uint64_t seed = !c.last        ? 0
                                   : c.level == 6 ? seedForTheLastItem<Level6Screen>(6, 9)
                                                  : seedForTheLastItem<Level7Screen>(7, 25);
        restart({.carrier = 2, .colour = 2, .completedLevels = 1});
        if (seed) rt::Random::seed(seed);
        std::shared_ptr<cls::screens::LevelShell> shell;
        int wanted = 0, wrong = 0;
        if (c.level == 6) {
            auto level = open<Level6Screen>(6);
            ASSERT_TRUE(level);
            seconds(4.2);
            press("door2");
            press("door1");
            wanted = level->requiredItem();
            wrong = wrongOf(*level);
            shell = level;
        } else {
            auto level = open<Level7Screen>(7);
            ASSERT_TRUE(level);
            seconds(4.2);
            wanted = level->requiredItem();
            wrong = wrongOf(*level);
            shell = level;
        }
        ASSERT_GE(wanted, 1);
        ASSERT_LE(wanted, c.items);
        if (c.last) {
            ASSERT_EQ(wanted, c.items);
        }

        // Wrong items any number of times: a dong each, and nothing else changes.
        rt::Audio::recorder().clear();
        for (int i = 0; i < 3; ++i) press(item(wrong));
        EXPECT_EQ(sounds(), (std::vector<std::string>(3, "dong_sound")));
        EXPECT_FALSE(visible("hintItem.ok"));
        EXPECT_TRUE(listening(at(in(item(wanted)))));
        EXPECT_EQ(count(item(wrong)), 3) << "each press writes the item's name";

        // The right one: a ding, the tick before the drop, every item deaf, the item on top.
        const auto picked = at(in(item(wanted)));
        const double homeX = picked->x(), homeY = picked->y();
        play("press " + in(item(wanted)));
        EXPECT_EQ(sounds().back(), "ding_sound");
        EXPECT_TRUE(visible("hintItem.ok"));
        for (int n = 1; n <= c.items; ++n) EXPECT_FALSE(listening(at(in(item(n))))) << n;
        // On top of the scene, under only the button row, which stays pressable during the drag.
        for (int i = picked->parent()->getChildIndex(*picked) + 1; i < picked->parent()->numChildren(); ++i)
            EXPECT_TRUE(picked->parent()->getChildAt(i)->name().ends_with("_btn"))
                << picked->parent()->getChildAt(i)->name();
        // Released, it stays where it is and follows the next move: it never goes home.
        play("release\nmove 700 300");
        EXPECT_DOUBLE_EQ(picked->x(), 700);
        EXPECT_DOUBLE_EQ(picked->y(), 300);
        play("release\nmove 800 200");
        EXPECT_DOUBLE_EQ(picked->x(), 800);
        EXPECT_NE(picked->x(), homeX);
        EXPECT_NE(picked->y(), homeY);
        press(item(wrong));
        EXPECT_NE(sounds().back(), "dong_sound") << "no item answers once the right one is picked";

        // At the shopper: gone, the done sound, the close-up in its timeline, the record at the end.
        rt::Audio::recorder().clear();
        play("move " + in("character"));
        EXPECT_FALSE(picked->visible());
        EXPECT_EQ(sounds(), std::vector<std::string>{"done_sound"});
        EXPECT_EQ(clip("prompt.items")->currentFrame(), wanted);
        EXPECT_EQ(at(in("prompt.items"))->scaleX(), 0);
        EXPECT_FALSE(visible("prompt"));
        const double droppedX = picked->x();
        play("move 600 400");
        EXPECT_DOUBLE_EQ(picked->x(), droppedX) << "the screen stops following";
        seconds(1.05);
        EXPECT_DOUBLE_EQ(at(in("hintItem"))->x(), Level6Screen::kCardOutX);
        EXPECT_TRUE(visible("prompt"));
        EXPECT_FALSE(clip("stars.anim")->isPlaying());
        seconds(1);
        EXPECT_DOUBLE_EQ(at(in("prompt.items"))->scaleX(), 1);
        EXPECT_TRUE(clip("stars.anim")->isPlaying());
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
        seconds(1);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
        EXPECT_EQ(Repository::framePosArray.at(static_cast<std::size_t>(c.level)), 1)
            << "not before the cover";
        ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 3));
        EXPECT_EQ(Repository::framePosArray.at(static_cast<std::size_t>(c.level)), wanted);
        EXPECT_TRUE(Repository::levelCompletedStatus(c.level));
        EXPECT_EQ(Repository::completedLevels, 2);
        EXPECT_FALSE(screens()._levelScreens.at(static_cast<std::size_t>(c.level)));
    }
}

// Quick hands in level 6: the right item can be carried to the shopper before the shopper has
// arrived; the card, still on its way, must not come in over the close-up.
TEST_F(FindItemTest, Level6ItemCarriedBeforeTheShopperArrivesStillShowsTheCloseUp) {
    auto level = open<Level6Screen>(6);
    ASSERT_TRUE(level);
    seconds(0.3);
    press("door2");
    press("door1");
    seconds(1.7);
    play("press " + in(item(level->requiredItem())));
    play("move " + in("character"));
    ASSERT_TRUE(level->delivered());
    EXPECT_LT(at(in("character"))->x(), Level6Screen::kShopperX) << "still walking";
    seconds(3);
    EXPECT_FALSE(visible("hintItem")) << "the card stays out";
    EXPECT_TRUE(visible("prompt"));
    EXPECT_DOUBLE_EQ(at(in("prompt.items"))->scaleX(), 1);
    EXPECT_TRUE(clip("stars.anim")->isPlaying());
}

// With the sound off the effect helpers are silent; the walk and the doors, played by name, are not.
TEST_F(FindItemTest, Level6WithTheSoundOffStillWalksAndWooshesAloud) {
    Repository::soundStatus = false;
    auto level = open<Level6Screen>(6);
    ASSERT_TRUE(level);
    seconds(4.2);
    press("door2");
    press("door1");
    press(item(wrongOf(*level)));
    play("press " + in(item(level->requiredItem())));
    play("move " + in("character"));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"walking_sound", "woosh_sound", "woosh_sound"}));
    // The game began with the switch off: nothing turned the volume down.
    for (const auto& play : rt::Audio::recorder().of(rt::AudioEventKind::Play))
        EXPECT_GT(play.volume, 0) << play.sound;
}

// Switched off in the game, the switch turns the master volume to 0: the walk and the doors still
// start, past the switch, but nobody hears them.
TEST_F(FindItemTest, Level6SwitchedOffInTheGameStartsTheWalkAndTheDoorsSilent) {
    auto level = open<Level6Screen>(6);
    ASSERT_TRUE(level);
    tap("sound_btn");
    ASSERT_FALSE(Repository::soundStatus);
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Volume, "walking_sound");
    ASSERT_FALSE(walks.empty());
    EXPECT_EQ(walks.back().volume, 0);
    seconds(4.2);
    press("door2");
    press("door1");
    play("press " + in(item(level->requiredItem())));
    play("move " + in("character"));
    const auto wooshes = rt::Audio::recorder().of(rt::AudioEventKind::Play, "woosh_sound");
    ASSERT_EQ(wooshes.size(), 2u);
    for (const auto& woosh : wooshes) EXPECT_EQ(woosh.volume, 0);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "done_sound"), 0);
}

// A press on the shopper does nothing; a press on the hint reaches the door beneath it.
TEST_F(FindItemTest, TheShopperIsDeafAndTheHintLetsPressesThrough) {
    auto level = open<Level6Screen>(6);
    ASSERT_TRUE(level);
    seconds(3.2);
    press("character");
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "woosh_sound"), 0);
    press("hint");
    EXPECT_EQ(clip("door2")->currentFrame(), 2);
}

// Home during the 3 s after the drop: nothing is recorded and the hub comes back.
TEST_F(FindItemTest, HomeDuringTheWaitRecordsNothing) {
    auto level = open<Level7Screen>(7);
    ASSERT_TRUE(level);
    seconds(4.2);
    play("press " + in(item(level->requiredItem())));
    play("move " + in("character"));
    seconds(1.5);
    tap("home_btn");
    ASSERT_TRUE(hub());
    seconds(4);
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
    EXPECT_EQ(Repository::framePosArray.at(7), 1);
    EXPECT_FALSE(Repository::levelCompletedStatus(7));
    EXPECT_EQ(Repository::completedLevels, 0);
}

} // namespace
} // namespace aisletest
