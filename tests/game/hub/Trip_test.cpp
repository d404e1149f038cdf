// A whole shopping trip played as a child would, through the game's own start-up: the title's play,
// the entrance, the basket stand, level 0's choice, the shopping list, the side panel, the scroll to
// the first listed aisle and the opening of its level.
#include "HubFixture.h"

#include "cls/screens/Level0Screen.h"

namespace hubtest {
namespace {

class HubTripTest : public HubTest {};

TEST_F(HubTripTest, FromTheTitleToTheFirstListedLevel) {
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    ASSERT_NO_FATAL_FAILURE(toTheList());
    play("tap LevelScreen:list\n"
         "wait 2000\n"
         "tap LevelScreen:slide.btnItems.item1\n");
    auto hub = this->hub();
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->requiredItemsArray().size(), 3u);
    const int first = hub->requiredItemsArray()[0];
    const int aisle = LevelScreen::aisleOf(first);
    // The shop moves in 5 s plus one per screen; then the panel and the arrows are back.
    ASSERT_TRUE(runUntil([&] { return hub->currentScreen() == aisle && shown("LevelScreen:slide"); }, 11));
    const std::string button = "level" + std::to_string(first) + "_btn";
    play("tap LevelScreen:lvl." + button + "\nwait 1500");

    const std::string levelClass = "Level" + std::to_string(first) + "Screen";
    EXPECT_EQ(linesStarting(
                  {"[TRACE]: Init Level", "[TRACE]: Destroy  Level", "[TRACE]: Destroy  Title", "[GAME]:"}),
              (std::vector<std::string>{
                  "[TRACE]: Destroy  TitleScreen",
                  "[TRACE]: Init LevelScreen",
                  "[TRACE]: Destroy  LevelScreen",
                  "[TRACE]: Init Level0Screen",
                  "[GAME]: Level  Selected!",
                  "[TRACE]: Init LevelScreen",
                  "[TRACE]: Destroy  LevelScreen",
                  "[TRACE]: Init " + levelClass,
                  "[GAME]: Level " + std::to_string(first) + " Selected!",
              }));
    // The level opened under the covering half, which the hub started; level 0 opened at once.
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
    EXPECT_TRUE(manager->_levelScreens.at(static_cast<std::size_t>(first)));
    EXPECT_EQ(Repository::currentLevel, first);
    EXPECT_EQ(Repository::selectedItem, 2);
    EXPECT_EQ(Repository::selectedItemColor, 2);
    EXPECT_TRUE(Repository::skipIntroLvlScreen);
    EXPECT_TRUE(Repository::levelsDecidedStatus);
    EXPECT_EQ(Repository::requiredArray, Repository::playableLevelsArray);
    for (const char* sound : {"hello_sound", "doors_sound", "ding_sound", "walking_sound"})
        EXPECT_GE(plays(sound), 1) << sound;
}

} // namespace
} // namespace hubtest

namespace hubtest {
namespace {

// Trips in a row: the hub's back button ends one, the title's play starts the next, and every
// screen of the new trip starts from its own fresh state. Basket and cart in turn.
TEST_F(HubTripTest, TripsInARowEachChooseTheirCarrierAfresh) {
    ASSERT_NO_FATAL_FAILURE(launchAcknowledged());
    ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 4));
    for (int trip = 1; trip <= 3; ++trip) {
        SCOPED_TRACE("trip " + std::to_string(trip));
        const int carrier = trip % 2 == 1 ? 1 : 2; // basket, cart, basket
        play("wait 9000\n"
             "tap TitleScreen:play_btn\n"
             "wait 4500\n"
             "tap LevelScreen:lvl.doors\n"
             "wait 11000\n"
             "tap LevelScreen:lvl.level0_btn.btn\n"
             "wait 500");
        auto level0 = manager->_levelScreens.at(0);
        ASSERT_TRUE(level0) << "the basket stand opens level 0";
        play("tap Level0Screen:btn" + std::to_string(carrier) + "\nwait 500");
        const std::string item = "Level0Screen:item" + std::to_string(carrier);
        ASSERT_TRUE(shown(item)) << "the category's colours show";
        EXPECT_TRUE(shown("Level0Screen:next"));
        EXPECT_FALSE(shown("Level0Screen:back"));
        // From the second trip on the screen starts under the rising shutter; its taps still count.
        EXPECT_TRUE(linesStarting({"[SCRIPT]: warning"}).empty()) << linesStarting({"[SCRIPT]: warning"})[0];
        play("tap Level0Screen:next\nwait 1000\ntap " + item + "\nwait 1500");
        ASSERT_TRUE(hub()) << "the hub comes back with the choice";
        EXPECT_EQ(Repository::selectedItem, carrier);
        EXPECT_EQ(Repository::selectedItemColor, 2);
        // Then the list, and home again by the back button: the trip ends.
        play("wait 1500\ntap LevelScreen:back_btn\nwait 3000");
        ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 4));
        EXPECT_FALSE(Repository::levelsDecidedStatus);
    }
}

} // namespace
} // namespace hubtest
