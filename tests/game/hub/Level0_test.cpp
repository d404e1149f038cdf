// Level 0: the basket or the cart, its colour, and the way back to the hub.
#include "HubFixture.h"

#include "cls/screens/Level0Screen.h"

namespace hubtest {
namespace {

using cls::screens::Level0Screen;

// Each test starts in level 0, opened straight from the manager with no hub before it. The fixture
// shares ownership of the screen, so the object outlives its removal by the manager until the
// pointer is replaced.
class Level0Test : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        startManager();
        manager->addLevel0Screen();
        screen = level<Level0Screen>(0);
        // A fatal failure here keeps the test body from running, so the tests use the pointer
        // unchecked.
        ASSERT_TRUE(screen);
    }

    // Gives -1 when the path finds no movie clip. Frames count from 1, so a missing clip fails the
    // comparison instead of crashing the test.
    int frameOf(const std::string& path) const {
        auto clip = findAs<rt::MovieClip>(path);
        return clip ? clip->currentFrame() : -1;
    }

    std::shared_ptr<Level0Screen> screen;
};

TEST_F(Level0Test, OnlyTheTwoCategoriesShowAtTheStart) {
    for (const char* p :
         {"Level0Screen:back", "Level0Screen:next", "Level0Screen:item1", "Level0Screen:item2"})
        EXPECT_FALSE(shown(p)) << p;
    EXPECT_TRUE(shown("Level0Screen:btn1"));
    EXPECT_TRUE(shown("Level0Screen:btn2"));
    EXPECT_EQ(Repository::currentLevel, 0);
    EXPECT_EQ(Repository::currentScreen, "Level0Screen");
}

struct Browse {
    const char* category;
    int carrier;
    // Taps on the arrows after the category, and the colour each one leaves.
    std::vector<std::pair<const char*, int>> taps;
};

TEST_F(Level0Test, TheArrowsBrowseTheColoursOfTheChosenCarrierAndTheTapTakesIt) {
    const std::vector<Browse> cases = {
        {"btn1", 1, {{"next", 2}, {"next", 3}, {"back", 2}}},
        {"btn2", 2, {{"next", 2}, {"next", 3}, {"next", 4}, {"next", 5}, {"next", 6}}},
        {"btn1", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category + std::string(" then ") + std::to_string(c.taps.size()) + " taps");
        Repository::reset();
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        // The transition and sound counts at the end of a case must cover that case alone.
        lines.clear();
        // The first case finds level 0 open from SetUp, the later ones the hub that the previous
        // case ended in, so both are cleared.
        manager->destroyLevelScreen();
        manager->destroyLevel0Screen();
        manager->addLevel0Screen();
        screen = level<Level0Screen>(0);
        const std::string item = "Level0Screen:item" + std::to_string(c.carrier);
        play(std::string("tap Level0Screen:") + c.category + "\nframes 2");
        EXPECT_EQ(screen->btnSelectedNum(), c.carrier);
        EXPECT_FALSE(shown("Level0Screen:btn1"));
        EXPECT_FALSE(shown("Level0Screen:btn2"));
        EXPECT_TRUE(shown(item));
        // 3 minus the carrier is the other one: 1 gives item2, 2 gives item1.
        EXPECT_FALSE(shown("Level0Screen:item" + std::to_string(3 - c.carrier)));
        EXPECT_EQ(screen->totalItemsNum(), 6);
        EXPECT_FALSE(shown("Level0Screen:back"));
        EXPECT_TRUE(shown("Level0Screen:next"));
        // The first case goes through colours 1, 2, 3 and back to 2, where both arrows show. The
        // second climbs to 6, where next is gone.
        for (const auto& [arrow, colour] : c.taps) {
            play(std::string("tap Level0Screen:") + arrow + "\nframes 2");
            // While the colour changes the arrows are gone and the carrier takes no taps.
            EXPECT_FALSE(shown("Level0Screen:back"));
            EXPECT_FALSE(shown("Level0Screen:next"));
            // This tap lands during the colour change and must be ignored: had it counted, the
            // intro flag below would be true. The wait then lets the change finish.
            play("tap " + item + "\nwait 600");
            EXPECT_FALSE(Repository::skipIntroLvlScreen);
            EXPECT_EQ(screen->itemSelectedNum(), colour);
            EXPECT_EQ(frameOf(item), colour);
            EXPECT_EQ(find(item)->scaleX(), 1);
            EXPECT_EQ(shown("Level0Screen:back"), colour > 1);
            EXPECT_EQ(shown("Level0Screen:next"), colour < 6);
        }
        // Without arrow taps the carrier is taken in colour 1.
        const int colour = c.taps.empty() ? 1 : c.taps.back().second;
        play("tap " + item + "\nframes 2");
        EXPECT_TRUE(Repository::skipIntroLvlScreen);
        EXPECT_EQ(Repository::selectedItem, c.carrier);
        EXPECT_EQ(Repository::selectedItemColor, colour);
        // Back to the hub at once, inside the shop with the chosen carrier in its colour.
        EXPECT_FALSE(manager->_levelScreens.at(0));
        ASSERT_TRUE(hub());
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
        EXPECT_EQ(plays("done_sound"), 0);
        // Basket 1 gives frame 3 and cart 2 gives frame 4; frames 1 and 2 show the shopper before
        // a carrier is chosen.
        EXPECT_EQ(frameOf("LevelScreen:lvl.character"), 2 + c.carrier);
        const std::string carrier = c.carrier == 1 ? "cos" : "cart";
        EXPECT_EQ(frameOf("LevelScreen:lvl.character." + carrier + ".cos.up"), colour);
    }
}

TEST_F(Level0Test, HomeBeforeTheChoiceLeavesTheTripAsItWasAndTheEntranceRunsAgain) {
    play("tap Level0Screen:btn2\nframes 2\ntap Level0Screen:next\nwait 600\ntap "
         "Level0Screen:home_btn\nframes 2");
    EXPECT_FALSE(Repository::skipIntroLvlScreen);
    // NaN stands for no carrier chosen and equals nothing, itself included, hence isnan. Browsing
    // the cart's colours must not store a choice.
    EXPECT_TRUE(std::isnan(Repository::selectedItem));
    auto hub = this->hub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->step(), 1);
    EXPECT_EQ(frameOf("LevelScreen:lvl.character"), 1);
}

} // namespace
} // namespace hubtest
