// The hub's own moves: the entrance with its timings, the doors, the greeter, the aisle scrolling,
// the back button that ends the trip, and one screen switch per hub.
#include "HubFixture.h"

#include "runtime/tween/Tween.h"

#include <cmath>

namespace hubtest {
namespace {

class HubScreenTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        startManager();
    }

    double x(const std::string& path) const { return find(path)->x(); }
    int frameOf(const std::string& path) const {
        auto clip = findAs<rt::MovieClip>(path);
        return clip ? clip->currentFrame() : -1;
    }
    bool listens(const std::string& path, std::string_view type) const {
        auto d = find(path);
        return d && d->hasEventListener(type);
    }
    // A later visit with the side panel open.
    void openPanel(const Trip& trip = {.list = {1, 6, 11}}) {
        setTrip(trip);
        openHub();
        play("wait 1200\ntap LevelScreen:list\nwait 1600");
        ASSERT_TRUE(shown("LevelScreen:next"));
    }
};

TEST_F(HubScreenTest, TheEntranceWalksUpGreetsOpensWalksInAndOffersTheBasketStand) {
    auto hub = openHub();
    ASSERT_EQ(hub->step(), 1);
    auto character = findAs<rt::MovieClip>("LevelScreen:lvl.character");
    EXPECT_EQ(character->currentFrame(), 1);
    EXPECT_EQ(character->y(), 410);
    EXPECT_DOUBLE_EQ(character->scaleX(), 0.65);
    // Nothing of a later visit shows, and only the doors listen in the shop.
    for (const char* p : {"LevelScreen:list", "LevelScreen:slide", "LevelScreen:next", "LevelScreen:back"})
        EXPECT_FALSE(shown(p)) << p;
    EXPECT_TRUE(listens("LevelScreen:lvl.doors", rt::EventType::MouseDown));
    EXPECT_FALSE(listens("LevelScreen:lvl.manager", rt::EventType::MouseDown));
    EXPECT_FALSE(listens("LevelScreen:lvl.level0_btn", rt::EventType::Click));

    seconds(3.9);
    EXPECT_EQ(plays("hello_sound"), 0);
    seconds(0.2);
    // The greeting at 4 s: hello, the greeter waves, the shopper stands, the hint is on the doors.
    EXPECT_EQ(character->x(), 275 + 150);
    EXPECT_EQ(plays("hello_sound"), 1);
    EXPECT_GE(frameOf("LevelScreen:lvl.manager"), 2);
    EXPECT_TRUE(shown("LevelScreen:hint"));
    EXPECT_EQ(x("LevelScreen:hint"), x("LevelScreen:lvl.doors"));
    seconds(2);
    EXPECT_EQ(frameOf("LevelScreen:lvl.manager"), 1);

    const double door1 = x("LevelScreen:lvl.doors.door1"), door2 = x("LevelScreen:lvl.doors.door2");
    play("tap LevelScreen:lvl.doors");
    EXPECT_FALSE(shown("LevelScreen:hint"));
    EXPECT_FALSE(listens("LevelScreen:lvl.doors", rt::EventType::MouseDown));
    EXPECT_EQ(frameOf("LevelScreen:lvl.bg.sign"), 2);
    EXPECT_EQ(plays("doors_sound"), 1);
    EXPECT_EQ(plays("ding_sound"), 1);
    seconds(3.05);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door1"), door1 - 200);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door2"), door2 + 200);
    EXPECT_EQ(plays("walking_sound"), 1);
    seconds(4);
    // Inside: raised above the shop with the basket stand over it, doors closing, the stand offered.
    EXPECT_EQ(character->x(), 550);
    EXPECT_EQ(character->y(), 570);
    EXPECT_EQ(character->scaleX(), 1);
    EXPECT_EQ(character->currentFrame(), 2);
    auto lvl = findAs<rt::Container>("LevelScreen:lvl");
    auto stand = find("LevelScreen:lvl.level0_btn");
    EXPECT_EQ(lvl->getChildIndex(*stand), lvl->numChildren() - 1);
    EXPECT_EQ(lvl->getChildIndex(*character), lvl->numChildren() - 2);
    EXPECT_EQ(frameOf("LevelScreen:lvl.bg.sign"), 1);
    EXPECT_EQ(plays("doors_sound"), 2);
    EXPECT_TRUE(listens("LevelScreen:lvl.level0_btn", rt::EventType::Click));
    EXPECT_TRUE(listens("LevelScreen:lvl.manager", rt::EventType::MouseDown));
    auto hint = find("LevelScreen:hint");
    auto btn = find("LevelScreen:lvl.level0_btn.btn");
    rt::Point at = btn->localToGlobal({0, 0});
    EXPECT_EQ(hint->x(), at.x);
    EXPECT_EQ(hint->y(), at.y);
    EXPECT_EQ(hub->getChildIndex(*hint), hub->numChildren() - 1);
    seconds(3.1);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door1"), door1);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door2"), door2);

    // The greeter answers once on the entrance.
    play("tap LevelScreen:lvl.manager\nwait 100\ntap LevelScreen:lvl.manager");
    EXPECT_EQ(plays("hello_sound"), 2);
}

TEST_F(HubScreenTest, DoorsPressedInTheFirstSecondOpenAtOnceAndTheGreetingNeverComes) {
    openHub();
    play("wait 500\ntap LevelScreen:lvl.doors");
    seconds(3.2);
    // The walk in took the shopper over from the walk up before it reached its end.
    EXPECT_EQ(plays("walking_sound"), 1);
    seconds(5);
    EXPECT_EQ(plays("hello_sound"), 0);
    EXPECT_EQ(findAs<rt::MovieClip>("LevelScreen:lvl.character")->currentFrame(), 2);
    EXPECT_EQ(x("LevelScreen:lvl.character"), 550);
}

TEST_F(HubScreenTest, ALaterVisitStartsInsideAndTheDoorsRunTheirCycleOncePerPress) {
    setTrip({.carrier = 2, .colour = 3, .list = {2, 3, 7}});
    auto hub = openHub();
    EXPECT_EQ(hub->step(), 2);
    EXPECT_EQ(hub->currentScreen(), 1);
    auto character = findAs<rt::MovieClip>("LevelScreen:lvl.character");
    EXPECT_EQ(character->currentFrame(), 4);
    EXPECT_EQ(character->x(), 550);
    EXPECT_EQ(character->y(), 570);
    // The basket stand stays shut for the rest of the trip.
    EXPECT_FALSE(findAs<rt::Container>("LevelScreen:lvl.level0_btn")->mouseEnabled());

    const double door1 = x("LevelScreen:lvl.doors.door1");
    play("tap LevelScreen:lvl.doors\nwait 1000\ntap LevelScreen:lvl.doors");
    EXPECT_EQ(plays("doors_sound"), 1);
    EXPECT_EQ(frameOf("LevelScreen:lvl.bg.sign"), 2);
    seconds(2.1);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door1"), door1 - 200);
    seconds(2);
    // 5 s after the press the doors close again to where they stood.
    EXPECT_EQ(plays("doors_sound"), 2);
    EXPECT_EQ(frameOf("LevelScreen:lvl.bg.sign"), 1);
    EXPECT_FALSE(listens("LevelScreen:lvl.doors", rt::EventType::MouseDown));
    seconds(3);
    EXPECT_EQ(x("LevelScreen:lvl.doors.door1"), door1);
    EXPECT_TRUE(listens("LevelScreen:lvl.doors", rt::EventType::MouseDown));

    // Two presses on the greeter without a scroll between them: one greeting.
    play("tap LevelScreen:lvl.manager\nwait 100\ntap LevelScreen:lvl.manager");
    EXPECT_EQ(plays("hello_sound"), 1);
}

TEST_F(HubScreenTest, AScrollTakesFiveSecondsAndOnePerScreenAndLeavesTheShopperInPlace) {
    openPanel();
    auto hub = this->hub();
    // Level 11's aisle: screen 6, five screens away. Entry 3 shows after one step down.
    play("tap LevelScreen:slide.down_btn\nwait 600\ntap LevelScreen:slide.btnItems.item3");
    ASSERT_EQ(hub->currentScreen(), 6);
    EXPECT_EQ(findAs<rt::MovieClip>("LevelScreen:lvl.character")->scaleX(), 1);
    frames(1);
    for (const char* p : {"LevelScreen:slide", "LevelScreen:next", "LevelScreen:back"})
        EXPECT_FALSE(shown(p)) << p;
    seconds(9.9);
    EXPECT_FALSE(shown("LevelScreen:slide"));
    seconds(0.2);
    // The shop is there after 10 s; the shopper and the lamps a second later.
    EXPECT_TRUE(shown("LevelScreen:slide"));
    EXPECT_TRUE(shown("LevelScreen:back"));
    EXPECT_FALSE(shown("LevelScreen:next"));
    EXPECT_EQ(x("LevelScreen:lvl"), -5 * 1280);
    EXPECT_LT(x("LevelScreen:lvl.character"), 550 + 5 * 1280);
    seconds(1);
    EXPECT_EQ(x("LevelScreen:lvl.character"), 550 + 5 * 1280);
    EXPECT_EQ(x("LevelScreen:lvl.lamp"), -5 * 1280);
    EXPECT_EQ(plays("walking_sound"), 1);

    // An entry of the aisle in view moves nothing.
    play("tap LevelScreen:slide.btnItems.item3\nwait 200");
    EXPECT_EQ(x("LevelScreen:lvl"), -5 * 1280);
    EXPECT_EQ(plays("walking_sound"), 1);
    // One screen back: the shopper turns round.
    play("tap LevelScreen:back\nwait 100");
    EXPECT_EQ(hub->currentScreen(), 5);
    EXPECT_EQ(findAs<rt::MovieClip>("LevelScreen:lvl.character")->scaleX(), -1);
}

TEST_F(HubScreenTest, AScrollStartedWhileTheLastOneSettlesEndsWhereItsAisleIs) {
    openPanel();
    auto hub = this->hub();
    play("tap LevelScreen:next");
    // The shop stops after 5 s, the shopper and the lamps only at 6 s: press on in between.
    ASSERT_TRUE(runUntil([this] { return shown("LevelScreen:next"); }, 6));
    seconds(0.3);
    ASSERT_NE(x("LevelScreen:lvl.character"), 550 + 1280);
    play("tap LevelScreen:next");
    ASSERT_TRUE(runUntil([this] { return shown("LevelScreen:next"); }, 6));
    seconds(0.3);
    play("tap LevelScreen:next");
    seconds(8);
    EXPECT_EQ(hub->currentScreen(), 4);
    EXPECT_EQ(x("LevelScreen:lvl"), -3 * 1280);
    EXPECT_EQ(x("LevelScreen:lvl.character"), 550 + 3 * 1280);
    EXPECT_EQ(x("LevelScreen:lvl.lamp"), -3 * 1280);
    // On its screen the shopper stands where it always stands.
    EXPECT_EQ(find("LevelScreen:lvl.character")->localToGlobal({0, 0}).x, 550);
}

TEST_F(HubScreenTest, TheBackButtonEndsTheTripUnderTheCoveringHalf) {
    for (bool entrance : {true, false}) {
        SCOPED_TRACE(entrance ? "on the entrance" : "on a later visit");
        Repository::reset();
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        lines.clear();
        if (!entrance) {
            setTrip(
                {.carrier = 1, .colour = 2, .list = {5, 7, 10}, .completed = {5, 3}, .completedLevels = 2});
            Repository::framePosArray[5] = 9;
        }
        openHub();
        play("wait 1000\ntap LevelScreen:back_btn");
        // At once: no list, the entrance next time; the flags wait for the covering half.
        EXPECT_FALSE(Repository::levelsDecidedStatus);
        EXPECT_FALSE(Repository::skipIntroLvlScreen);
        EXPECT_EQ(Repository::levelCompletedStatus(5), !entrance);
        ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 2));
        for (int n = 1; n <= 11; ++n) EXPECT_FALSE(Repository::levelCompletedStatus(n)) << n;
        EXPECT_FALSE(manager->_levelScreen);
        EXPECT_EQ(count("[TRACE]: Destroy  LevelScreen"), 1);
        EXPECT_EQ(count("[TRACE]: Init TitleScreen"), 1);
        if (!entrance) {
            // The rest of the trip stays until the next one replaces it.
            EXPECT_EQ(Repository::framePosArray[5], 9);
            EXPECT_EQ(Repository::playableLevelsArray, (std::vector<int>{5, 7, 10}));
            EXPECT_EQ(Repository::requiredArray, (std::vector<int>{5, 7, 10}));
            EXPECT_EQ(Repository::selectedItem, 1);
            EXPECT_EQ(Repository::completedLevels, 2);
        }
        manager->destroyTitleScreen();
        rt::Tween::killAll();
        cls::utils::Transition::reset();
        cls::screens::TitleScreen::removeBackKeyHandlers();
    }
}

TEST_F(HubScreenTest, TheNextHubAfterTheBackButtonRunsTheEntrance) {
    setTrip({.list = {1, 2, 3}});
    openHub();
    play("tap LevelScreen:back_btn");
    ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 2));
    manager->destroyTitleScreen();
    auto hub = openHub();
    EXPECT_EQ(hub->step(), 1);
    EXPECT_EQ(findAs<rt::MovieClip>("LevelScreen:lvl.character")->currentFrame(), 1);
}

// One screen switch per hub: whatever is tapped once the hub started leaving does nothing.
struct SecondTap {
    const char* what;
    const char* first;
    const char* second;
};

TEST_F(HubScreenTest, OnceAHubStartsLeavingNoFurtherTapOpensAnything) {
    const std::vector<SecondTap> cases = {
        {"a double tap on a level", "LevelScreen:lvl.level1_btn", "LevelScreen:lvl.level1_btn"},
        {"the back button under a level's covering half", "LevelScreen:lvl.level1_btn",
         "LevelScreen:back_btn"},
        {"a level under the back button's covering half", "LevelScreen:back_btn",
         "LevelScreen:lvl.level1_btn"},
        {"a double tap on the basket stand", "LevelScreen:lvl.level0_btn.btn",
         "LevelScreen:lvl.level0_btn.btn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Repository::reset();
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        lines.clear();
        const bool entrance = std::string(c.first).find("level0") != std::string::npos;
        if (entrance) {
            // Past the entrance's walk in, with the stand offered.
            openHub();
            play("tap LevelScreen:lvl.doors\nwait 10500");
        } else {
            openPanel({.list = {1, 2, 3}});
            play("tap LevelScreen:next");
            ASSERT_TRUE(runUntil([this] { return shown("LevelScreen:next"); }, 7));
        }
        auto hub = this->hub();
        auto second = find(c.second);
        play(std::string("tap ") + c.first + "\nframes 3");
        ASSERT_TRUE(hub->leaving());
        // Taps through the pointer find a deaf hub; a click sent straight to the button hits the guard.
        // The basket stand opens level 0 at once: its hub is gone before a second tap could find it.
        if (!entrance) play(std::string("tap ") + c.second + "\nframes 3");
        rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
        second->dispatchEvent(click);
        seconds(2);
        const int screens = (manager->_titleScreen ? 1 : 0) + (manager->_levelScreens.at(0) ? 1 : 0) +
                            (manager->_levelScreens.at(1) ? 1 : 0);
        EXPECT_EQ(screens, 1);
        EXPECT_EQ(count("[TRACE]: Destroy  LevelScreen"), 1);
        EXPECT_EQ(linesStarting({"[GAME]:"}).size(),
                  entrance || std::string(c.first).find("level1") != std::string::npos ? 1u : 0u);
        EXPECT_LE(count("[TRANSITION]: Transition started!"), 1);
        for (int n : {0, 1}) manager->destroyObj(manager->_levelScreens.at(static_cast<std::size_t>(n)));
        manager->_levelScreens = {};
        manager->destroyTitleScreen();
        hub.reset();
        frames(1);
        rt::Tween::killAll();
        cls::utils::Transition::reset();
        cls::screens::TitleScreen::removeBackKeyHandlers();
    }
}

} // namespace
} // namespace hubtest
