// Levels 1 and 5 played on their own, as a child would: the shelves, the bag, the scale and the
// label, with the sounds asked for and the lines written, the wrong moves and the guards.
#include "ProduceFixture.h"

#include "cls/utils/Use.h"

#include <algorithm>

namespace producetest {
namespace {

using cls::utils::Use;

const std::vector<std::string> kRightOnFirstScreen = {
    "walking_sound",     // the walk in
    "gamebutton2_sound", // the product pressed
    "gamebutton2_sound", // dropped into the bag
    "pop_sound",         // the bubble
    "swipe_sound",       // the full bag slides aside
    "gamebutton2_sound", // the bag tapped
    "done_sound",        // the right product
    "swipe_sound",       // the bag slides in to the scale
    "gamebutton2_sound", // the bag picked up
    "ding_sound",        // the right key
    "chitanta_sound",    // the receipt prints
    "ding_sound",        // the label on the bag
};

bool visible(const rt::DisplayObjectPtr& o) { return o && o->visible(); }

// Seeds whose wanted product is on the first shelf screen, and on the second.
constexpr std::uint64_t kFirstScreenSeed = 11;
constexpr std::uint64_t kSecondScreenSeed = 3;

TEST_F(LevelTest, StartsWithTheWalkInAndOnlyTheNextArrow) {
    open(1);
    EXPECT_EQ(count("[TRACE]: Init Level1Screen"), 1);
    EXPECT_TRUE(visible(at("next")));
    EXPECT_FALSE(visible(at("back")));
    for (const char* hidden : {"prompt_cantar", "punga_plina", "eticheta", "punga_plina.eticheta", "hintItem",
                               "hintItem.ok", "dragItem", "ad"})
        EXPECT_FALSE(visible(at(hidden))) << hidden;
    EXPECT_EQ(at("punga")->scaleX(), 0);
    EXPECT_EQ(clip("character")->currentFrame(), 1);
    EXPECT_TRUE(clip("character.walk.legs")->isPlaying());
    int wanted = level->requiredItem();
    EXPECT_GE(wanted, 1);
    EXPECT_LE(wanted, 18);
    EXPECT_EQ(clip("hintItem")->currentFrame(), wanted);

    seconds(3.1);
    EXPECT_DOUBLE_EQ(at("character")->x(), -280 + 500);
    EXPECT_FALSE(clip("character.walk.legs")->isPlaying());
    EXPECT_TRUE(visible(at("hintItem")));
    EXPECT_FALSE(Use::checkEvent(*at("bg.item1"), rt::EventType::MouseDown)) << "products wait for the card";
    seconds(1.1);
    EXPECT_DOUBLE_EQ(at("hintItem")->x(), 70);
    for (int n = 1; n <= 18; ++n)
        EXPECT_TRUE(Use::checkEvent(*at("bg.item" + std::to_string(n)), rt::EventType::MouseDown)) << n;
    // Walking is requested twice (the step and the walk's start) and plays once, repeated.
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].loops, 2);
}

TEST_F(LevelTest, Level1PlaysThroughAndRecordsTheProductInTheBag) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    int wanted = level->requiredItem();
    ASSERT_LE(wanted, 9) << "the seed is meant to want a product of the first screen";
    walkIn();
    passStep1();
    EXPECT_EQ(level->step(), 2);
    EXPECT_TRUE(visible(at("prompt_cantar")));
    EXPECT_TRUE(visible(at("hintItem.ok")));
    EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 250);
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(visible(at("prompt_cantar.btn" + std::to_string(n)))) << n;

    play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease");
    play("tap prompt_cantar.btn" + std::to_string(wanted));
    seconds(1.2);
    EXPECT_EQ(level->step(), 3);
    // The bag snaps onto the scale's pan at (875, 600), keeping its scale.
    EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 875);
    EXPECT_DOUBLE_EQ(at("punga_plina")->y(), 600);
    EXPECT_DOUBLE_EQ(at("punga_plina")->scaleX(), 0.8);
    EXPECT_TRUE(clip("prompt_cantar.cantar.chitanta")->currentFrame() > 1);
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(visible(at("prompt_cantar.btn" + std::to_string(n)))) << n;
    passStep3();
    EXPECT_FALSE(visible(at("prompt_cantar.cantar.chitanta")));
    EXPECT_TRUE(visible(at("eticheta")));
    EXPECT_FALSE(visible(at("hint")));

    EXPECT_EQ(soundsPlayed(), kRightOnFirstScreen);
    for (const char* line : {"CLICKED STEP2", "STEP3-BEGIN", "CLICKED-step3"})
        EXPECT_EQ(count(line), 1) << line;

    // The home button pops up; 3 s later the covering half runs, and at its end the level records
    // and the hub comes back.
    seconds(0.6);
    EXPECT_TRUE(visible(at("home_btn")));
    EXPECT_NEAR(at("home_btn")->scaleX(), 1, 1e-9);
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
    seconds(2.5);
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
    EXPECT_EQ(hubAdds, 0);
    seconds(1.5);
    EXPECT_EQ(hubAdds, 1);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(Repository::framePosArray[1], wanted);
    EXPECT_TRUE(Repository::levelCompletedStatus(1));
    EXPECT_EQ(Repository::completedLevels, 1);
    EXPECT_FALSE(Repository::levelCompletedStatus(5));
}

// The scale step as a child sees it: the bag on the scale's plate beside the key pad.
TEST_F(ScreenshotTest, TheBagStandsOnTheScale) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    walkIn();
    auto shelves = screenshot("level1_shelves.png");
    ASSERT_TRUE(shelves);
    EXPECT_EQ(rgbAt(*shelves, 40, 320), 0xffffffu) << "the card";
    EXPECT_EQ(rgbAt(*shelves, 300, 300), 0x6d4c41u) << "the stand's post";
    passStep1();
    play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease\nframes 2");
    auto shot = screenshot("level1_scale.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(rgbAt(*shot, 835, 648), 0xd9a566u) << "the paper bag";
    EXPECT_EQ(rgbAt(*shot, 1020, 715), 0xeceff1u) << "the scale's base";
    EXPECT_EQ(rgbAt(*shot, 960, 300), 0x263238u) << "the scale's display";
    EXPECT_EQ(rgbAt(*shot, 1000, 680), 0xcfd8dcu) << "the steel plate";
    EXPECT_EQ(rgbAt(*shot, 430, 535), 0xe3f2fdu) << "a key of the pad";
    // Step 3: the hint over the bag the label goes on, drawn in front of it.
    play("tap prompt_cantar.btn" + std::to_string(level->selectedItem()));
    seconds(1.2);
    play("press prompt_cantar.cantar.chitanta\nframes 2");
    auto label = screenshot("level1_label.png");
    ASSERT_TRUE(label);
    EXPECT_EQ(rgbAt(*label, 905, 660), 0xffe0bdu) << "the hint's hand, over the bag";
    EXPECT_EQ(rgbAt(*label, 850, 640), 0xd9a566u) << "the bag beside the hand";
}

TEST_F(LevelTest, Level5ScrollsToTheSecondScreenAndUsesTheSecondKeyPage) {
    rt::Random::seed(kSecondScreenSeed);
    open(5);
    int wanted = level->requiredItem();
    ASSERT_GE(wanted, 10) << "the seed is meant to want a product of the second screen";
    walkIn();
    rt::Audio::recorder().clear();
    play("tap next");
    EXPECT_FALSE(visible(at("next")));
    EXPECT_FALSE(visible(at("hintItem")));
    EXPECT_FALSE(Use::checkEvent(*at("bg.item1"), rt::EventType::MouseDown));
    EXPECT_EQ(level->currentScreen(), 2);
    EXPECT_DOUBLE_EQ(at("character")->scaleX(), 1.2);
    seconds(4.1);
    EXPECT_EQ(count("currentScreen: 2"), 1);
    EXPECT_DOUBLE_EQ(at("bg")->x(), -1280);
    EXPECT_TRUE(visible(at("back")));
    EXPECT_FALSE(visible(at("next")));
    EXPECT_TRUE(Use::checkEvent(*at("bg.item10"), rt::EventType::MouseDown)) << "wired at once as well";
    // The walk again (the first has ended by now), then the arrow's own click sound.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"walking_sound", "gamebutton_sound"}));
    seconds(1.1);

    passStep1();
    play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease");
    EXPECT_TRUE(visible(at("prompt_cantar.btn1")));
    EXPECT_FALSE(visible(at("prompt_cantar.btn10")));
    play("tap prompt_cantar.next");
    EXPECT_FALSE(visible(at("prompt_cantar.btn1")));
    EXPECT_TRUE(visible(at("prompt_cantar.btn" + std::to_string(wanted))));
    play("tap prompt_cantar.btn" + std::to_string(wanted));
    EXPECT_EQ(level->step(), 3);
    seconds(1.2);
    passStep3();
    seconds(5);
    EXPECT_EQ(hubAdds, 1);
    EXPECT_EQ(Repository::framePosArray[5], wanted);
    EXPECT_EQ(Repository::framePosArray[1], 1) << "level 1's entry untouched";
    EXPECT_TRUE(Repository::levelCompletedStatus(5));
    EXPECT_EQ(Repository::completedLevels, 1);
}

TEST_F(LevelTest, ShelvesScrollBothWaysFromTheFirstMoment) {
    open(1);
    seconds(0.5);
    play("tap next");
    seconds(4.1);
    EXPECT_EQ(count("currentScreen: 2"), 1);
    play("tap back");
    EXPECT_DOUBLE_EQ(at("character")->scaleX(), -1.2);
    seconds(4.1);
    EXPECT_EQ(count("currentScreen: 1"), 1);
    EXPECT_DOUBLE_EQ(at("bg")->x(), 0);
    EXPECT_TRUE(visible(at("next")));
    EXPECT_FALSE(visible(at("back")));
    EXPECT_TRUE(visible(at("punga")));
}

// A wrong product: the bubble, the card again, "noneed_sound", the empty bag again, and the arrow to
// the other screen pulsing, silently in level 1 and with a pop in level 5.
TEST_F(LevelTest, AWrongProductIsSentBackAndTheArrowPulses) {
    struct Case {
        int level;
        int popsAfterPulse;
    };
    for (Case c : {Case{1, 0}, Case{5, 1}}) {
        SCOPED_TRACE(c.level);
        restart();
        rt::Random::seed(kFirstScreenSeed);
        open(c.level);
        int wanted = level->requiredItem();
        ASSERT_LE(wanted, 9);
        walkIn();
        int wrong = neighbourOf(wanted);
        play("press bg.item" + std::to_string(wrong));
        EXPECT_FALSE(visible(at("next"))) << "no scrolling while a product is on its way";
        play("move punga.hitZone\nrelease");
        seconds(3.2);
        EXPECT_EQ(clip("punga_plina")->currentFrame(), wrong);
        rt::Audio::recorder().clear();
        play("press punga_plina\nrelease");
        EXPECT_EQ(soundsPlayed(),
                  (std::vector<std::string>{"gamebutton2_sound", "pop_sound", "noneed_sound"}));
        EXPECT_EQ(level->step(), 1);
        EXPECT_FALSE(visible(at("punga_plina")));
        EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 980);
        EXPECT_TRUE(visible(at("punga")));
        EXPECT_TRUE(visible(at("next")));
        EXPECT_FALSE(visible(at("back")));
        EXPECT_LT(at("hintItem")->x(), -150) << "the card comes in again";
        EXPECT_TRUE(Use::checkEvent(*at("bg.item1"), rt::EventType::MouseDown))
            << "the products still listen";

        rt::Audio::recorder().clear();
        seconds(3.3);
        bool squashing = at("next")->scaleX() < 1 && at("next")->scaleY() == 1;
        bool beating = at("next")->scaleX() > 1;
        EXPECT_EQ(squashing, c.level == 1);
        EXPECT_EQ(beating, c.level == 5);
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "pop_sound"), c.popsAfterPulse);

        // The right one now, from the same screen.
        bagProduct(wanted);
        play("press punga_plina\nrelease");
        EXPECT_EQ(level->step(), 2);
    }
}

TEST_F(LevelTest, AnotherProductPressedWhileTheBagWaitsReplacesItsContent) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    int wanted = level->requiredItem();
    walkIn();
    bagProduct(neighbourOf(wanted));
    ASSERT_TRUE(Use::checkEvent(*at("punga_plina"), rt::EventType::MouseDown));
    play("press bg.item" + std::to_string(wanted));
    EXPECT_FALSE(Use::checkEvent(*at("punga_plina"), rt::EventType::MouseDown)) << "the bag stops waiting";
    EXPECT_FALSE(visible(at("punga_plina")));
    EXPECT_TRUE(visible(at("dragItem")));
    EXPECT_EQ(clip("dragItem")->currentFrame(), wanted);
    play("move punga.hitZone\nrelease");
    seconds(3.2);
    EXPECT_EQ(clip("punga_plina")->currentFrame(), wanted);
    EXPECT_EQ(level->selectedItem(), wanted);
    rt::Audio::recorder().clear();
    play("press punga_plina\nrelease");
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"gamebutton2_sound", "done_sound"}));
}

// Lifting the finger ends nothing: the object stays where it was and follows the next move; only
// meeting the target drops it. Both drags that a release could end: the product and the bag.
// The dragged piece follows the finger, so a press anywhere finds it under the finger: above the
// button row it would keep home out of reach until the piece was dropped.
TEST_F(LevelTest, HomeCanBePressedWhileAPieceIsDragged) {
    rt::Random::seed(kFirstScreenSeed);
    dragWantedTo(600, 650);
    ASSERT_TRUE(level->hasDrag());
    const auto said = lines.size();
    play("tap home_btn");
    EXPECT_EQ(hubAdds, 1) << (lines.size() > said ? lines.back() : "");
    EXPECT_EQ(destroys, 1);
}

TEST_F(LevelTest, AReleaseDoesNotEndADrag) {
    rt::Random::seed(kFirstScreenSeed);
    dragWantedTo(600, 650);
    EXPECT_TRUE(level->hasDrag());
    EXPECT_TRUE(visible(at("dragItem")));
    EXPECT_DOUBLE_EQ(at("dragItem")->x(), 600);
    EXPECT_DOUBLE_EQ(at("dragItem")->y(), 650);
    EXPECT_TRUE(visible(at("hint")));
    EXPECT_DOUBLE_EQ(at("hint")->x(), at("punga")->x()) << "the hint shows on the empty bag";
    seconds(2);
    play("move 500 680");
    EXPECT_DOUBLE_EQ(at("dragItem")->x(), 500);
    EXPECT_TRUE(visible(at("punga")));
    play("move punga.hitZone");
    EXPECT_FALSE(level->hasDrag());
    EXPECT_FALSE(visible(at("dragItem")));
    EXPECT_TRUE(visible(at("punga_plina")));
    seconds(3.2);
    play("press punga_plina\nrelease");
    seconds(4.7);

    play("press punga_plina\nmove 500 300\nrelease");
    EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 500);
    EXPECT_FALSE(visible(at("prompt_cantar.btn1")));
    play("move 520 320");
    EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 520);
    play("move prompt_cantar.cantar.hitZone");
    EXPECT_DOUBLE_EQ(at("punga_plina")->x(), 875);
    EXPECT_TRUE(visible(at("prompt_cantar.btn1")));
}

TEST_F(LevelTest, AWrongKeyOnlyDongsAndThePadArrowsStopAtTheirEnds) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    int wanted = level->requiredItem();
    walkIn();
    passStep1();
    play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease");

    rt::Audio::recorder().clear();
    play("tap prompt_cantar.btn" + std::to_string(neighbourOf(wanted)));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"dong_sound"});
    EXPECT_EQ(level->step(), 2);
    play("tap prompt_cantar.back");
    EXPECT_EQ(level->currentScreen(), 1) << "no page before the first";
    EXPECT_TRUE(visible(at("prompt_cantar.btn1")));
    EXPECT_TRUE(visible(at("prompt_cantar.back")));
    play("tap prompt_cantar.next");
    EXPECT_EQ(level->currentScreen(), 2);
    play("tap prompt_cantar.next");
    EXPECT_EQ(level->currentScreen(), 2) << "no page after the second";
    EXPECT_TRUE(visible(at("prompt_cantar.btn18")));
    EXPECT_TRUE(visible(at("prompt_cantar.next")));
    play("tap prompt_cantar.btn18");
    EXPECT_EQ(level->step(), 2);
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "dong_sound"), 2);

    play("tap prompt_cantar.back\ntap prompt_cantar.btn" + std::to_string(wanted));
    EXPECT_EQ(level->step(), 3);
    EXPECT_EQ(soundsPlayed().back(), "chitanta_sound");
    seconds(1.2);
    EXPECT_EQ(count("STEP3-BEGIN"), 1);
    for (const char* hidden : {"prompt_cantar.back", "prompt_cantar.next", "prompt_cantar.btn1"})
        EXPECT_FALSE(visible(at(hidden))) << hidden;
}

// The mend: once the right product is confirmed, the shelves take no presses, so a press while the
// card leaves can neither start a drag nor change the product recorded.
TEST_F(LevelTest, ShelfPressesAfterTheRightProductAreIgnored) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    int wanted = level->requiredItem();
    walkIn();
    bagProduct(wanted);
    play("press punga_plina\nrelease");
    ASSERT_EQ(level->step(), 2);
    for (int n = 1; n <= 18; ++n)
        EXPECT_FALSE(Use::checkEvent(*at("bg.item" + std::to_string(n)), rt::EventType::MouseDown)) << n;

    rt::Audio::recorder().clear();
    seconds(1);
    int other = neighbourOf(wanted);
    play("press bg.item" + std::to_string(other) + "\nmove 700 600\nrelease");
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_FALSE(level->hasDrag());
    EXPECT_FALSE(visible(at("dragItem")));
    EXPECT_EQ(level->selectedItem(), wanted);

    seconds(3.7);
    passStep2();
    passStep3();
    seconds(5);
    EXPECT_EQ(hubAdds, 1);
    EXPECT_EQ(Repository::framePosArray[1], wanted);
}

// The other mend: opened before any carrier was chosen (level 0's next-level button), or with
// values no carrier has, the level starts with the shopper as the art draws it and plays on.
TEST_F(LevelTest, PlaysOnWhateverTheCarrierFieldsHold) {
    const double nan = std::nan("");
    struct Case {
        double carrier, colour;
    };
    for (Case c :
         {Case{2, nan}, Case{1, 3}, Case{2, 6}, Case{7, 1}, Case{1.5, 2}, Case{1, 99}, Case{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.carrier << " " << c.colour);
        restart();
        Repository::selectedItem = c.carrier;
        Repository::selectedItemColor = c.colour;
        open(1);
        EXPECT_EQ(clip("character")->currentFrame(), 1);
        ASSERT_TRUE(clip("character.walk.legs"));
        walkIn();
        EXPECT_TRUE(Use::checkEvent(*at("bg.item1"), rt::EventType::MouseDown));
    }

    // Nothing chosen at all, as after level 0's next-level button: the whole level.
    restart();
    ASSERT_TRUE(std::isnan(Repository::selectedItem));
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    walkIn();
    passStep1();
    passStep2();
    passStep3();
    seconds(5);
    EXPECT_EQ(hubAdds, 1);
    EXPECT_EQ(Repository::framePosArray[1], level->requiredItem());
}

// The next-level button leaves at once and stops nothing: whatever the level left pending (here the
// receipt's 1 s wait before step 3) must come to nothing once the level is gone.
TEST_F(LevelTest, TheNextLevelButtonLeavesWithAStepPending) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    walkIn();
    passStep1();
    play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease\ntap prompt_cantar.btn" +
         std::to_string(level->requiredItem()));
    ASSERT_EQ(level->step(), 3);
    play("tap nextlvl_btn");
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(nextAdds, 1);
    std::weak_ptr<WeighingScreen> gone = level;
    level.reset();
    EXPECT_TRUE(gone.expired());
    seconds(2);
    EXPECT_EQ(count("STEP3-BEGIN"), 0);
    EXPECT_FALSE(Repository::levelCompletedStatus(1));
    EXPECT_EQ(Repository::framePosArray[1], 1);
}

TEST_F(LevelTest, WithSoundOffOnlyTheWalkIsHeard) {
    Repository::soundStatus = false;
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    walkIn();
    passStep1();
    passStep2();
    passStep3();
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"walking_sound"});
}

} // namespace
} // namespace producetest

namespace producetest {
namespace {

// Before the first drag the hint never shows a product the card does not ask for: it waits while
// the shopper walks in, then points at the wanted product or at the arrow to its shelf screen,
// and once there at the product itself.
TEST_F(LevelTest, BeforeTheFirstDragTheHintShowsOnlyTheWayToTheWantedProduct) {
    for (std::uint64_t seed : {kFirstScreenSeed, kSecondScreenSeed}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        restart();
        rt::Random::seed(seed);
        open(1);
        EXPECT_FALSE(visible(at("hint"))) << "while the card is not there yet";
        walkIn();
        const int wanted = level->requiredItem();
        auto product = at("bg.item" + std::to_string(wanted));
        const rt::Point onStage = product->localToGlobal({0, 0});
        ASSERT_TRUE(visible(at("hint")));
        if (screenOf(wanted) == 1) {
            EXPECT_DOUBLE_EQ(at("hint")->x(), onStage.x);
            EXPECT_DOUBLE_EQ(at("hint")->y(), onStage.y);
            continue;
        }
        EXPECT_DOUBLE_EQ(at("hint")->x(), at("next")->x()) << "the way to the second screen";
        EXPECT_DOUBLE_EQ(at("hint")->y(), at("next")->y());
        scrollTo(2);
        const rt::Point there = product->localToGlobal({0, 0});
        ASSERT_TRUE(visible(at("hint")));
        EXPECT_DOUBLE_EQ(at("hint")->x(), there.x);
        EXPECT_DOUBLE_EQ(at("hint")->y(), there.y);
    }
}

// Wherever the hint points it is drawn above the thing, the label's bag in step 3 included.
TEST_F(LevelTest, TheHintIsDrawnAboveWhatItPointsAt) {
    rt::Random::seed(kFirstScreenSeed);
    open(1);
    walkIn();
    passStep1();
    passStep2();
    ASSERT_EQ(level->step(), 3);
    auto above = [&](const char* thing) {
        return level->getChildIndex(*at("hint")) > level->getChildIndex(*at(thing));
    };
    ASSERT_TRUE(visible(at("hint")));
    EXPECT_TRUE(above("prompt_cantar")) << "at the receipt";
    play("press prompt_cantar.cantar.chitanta");
    ASSERT_TRUE(visible(at("hint")));
    EXPECT_TRUE(above("punga_plina")) << "at the bag the label goes on";
    EXPECT_DOUBLE_EQ(at("hint")->x(), at("punga_plina")->x());
}

} // namespace
} // namespace producetest
