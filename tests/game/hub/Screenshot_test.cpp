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

} // namespace
} // namespace hubtest
