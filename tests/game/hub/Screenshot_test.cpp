// Pictures of the hub, drawn by the real renderer: the entrance at the greeting and an aisle with
// the side panel. Kept under <build>/screenshots/hub/ for people to look at; the asserts check
// that the parts stand where they should.
#include "HubFixture.h"

#include "support/Screenshot.h"

namespace hubtest {
namespace {

using testsupport::rgbAt;

// The hub's pictures are matched a little more loosely than the effects' ones.
::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
    return testsupport::near(got, want, 12);
}

class HubScreenshotTest : public HubTest {
  protected:
    HubScreenshotTest() : HubTest(true) {}

    void SetUp() override {
        HubTest::SetUp();
        startManager();
    }
};

TEST_F(HubScreenshotTest, TheEntranceAtTheGreeting) {
    openHub();
    seconds(4.5);
    auto image = testsupport::saveScreenshot(engine, "hub", "entrance.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 260, 124), 0x8d6e63)) << "the sign over the doors";
    EXPECT_TRUE(near(rgbAt(*image, 80, 540), 0x43a047)) << "the greeter's apron";
    EXPECT_TRUE(near(rgbAt(*image, 1200, 640), 0x90a4ae)) << "the checkout";
}

TEST_F(HubScreenshotTest, AnAisleWithTheSidePanel) {
    setTrip({.carrier = 2, .colour = 5, .list = {1, 6, 11}, .completed = {6}});
    Repository::framePosArray[6] = 3;
    openHub();
    play("wait 1200\ntap LevelScreen:list\nwait 1600\ntap LevelScreen:slide.btnItems.item2\nwait 9500");
    auto image = testsupport::saveScreenshot(engine, "hub", "aisle.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 16, 400), 0x8d6e63)) << "the side panel";
    EXPECT_TRUE(near(rgbAt(*image, 1000, 200), 0xe3f2fd)) << "the pantry aisle's wall";
}

// The row's buttons, the side panel and the checkout's word: no box may lie over another, or a
// child's tap lands on the wrong one and a word loses its letters.
TEST_F(HubScreenshotTest, NoButtonOfTheRowLiesOverAnotherOrOverTheCheckoutWord) {
    setTrip({.carrier = 2, .colour = 5, .list = {1, 6, 11}, .completed = {6}});
    openHub();
    auto checkRow = [&](const std::vector<std::string>& paths) {
        std::vector<std::pair<std::string, rt::Rect>> boxes;
        for (const auto& path : paths) {
            auto object = find(path);
            if (object && object->visible()) boxes.emplace_back(path, object->getBounds());
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                    << boxes[i].first << " and " << boxes[j].first << " overlap";
        return boxes.size();
    };
    const std::vector<std::string> row = {"LevelScreen:back_btn", "LevelScreen:sound_btn",
                                          "LevelScreen:rate_btn", "LevelScreen:logo_btn",
                                          "LevelScreen:moregames_btn"};
    auto withCheckout = row;
    withCheckout.push_back("LevelScreen:lvl.bg.checkoutSign");
    EXPECT_EQ(checkRow(withCheckout), 6u) << "the entrance";

    play("wait 1200\ntap LevelScreen:list\nwait 1600\ntap LevelScreen:slide.btnItems.item2\nwait 9500");
    auto withPanel = row;
    // The panel itself: its entries run on below, out of sight behind its window.
    withPanel.push_back("LevelScreen:slide.bg");
    EXPECT_EQ(checkRow(withPanel), 6u) << "an aisle with the side panel";
    testsupport::saveScreenshot(engine, "hub", "row.png");
}

} // namespace
} // namespace hubtest
