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
