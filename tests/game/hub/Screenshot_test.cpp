// Pictures of the hub, drawn by the real renderer: the entrance at the greeting and an aisle with
// the side panel. Kept under <build>/screenshots/hub/ for people to look at; the asserts check
// that the parts stand where they should.
#include "HubFixture.h"

#include "runtime/net/ImageDecoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace hubtest {
namespace {

class HubScreenshotTest : public HubTest {
  protected:
    HubScreenshotTest() : HubTest(true) {}

    void SetUp() override {
        HubTest::SetUp();
        startManager();
    }

    // The saved frame, or nullopt (with a failure) when it could not be written or read back.
    std::optional<rt::Image> save(const std::string& name) {
        auto dir = std::filesystem::current_path() / "screenshots" / "hub";
        std::filesystem::create_directories(dir);
        auto path = dir / name;
        if (!engine.saveScreenshot(path.string())) {
            ADD_FAILURE() << "could not save " << path;
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        auto decoded = rt::decodeImage(bytes, 1u << 24);
        if (auto* image = std::get_if<rt::Image>(&decoded)) return *image;
        ADD_FAILURE() << "could not read " << path;
        return std::nullopt;
    }

    // The colour at a stage point (1280 x 800), whatever size the picture is.
    static std::uint32_t rgbAt(const rt::Image& image, double x, double y) {
        int px = std::clamp(int(x * image.width / 1280.0), 0, image.width - 1);
        int py = std::clamp(int(y * image.height / 800.0), 0, image.height - 1);
        const std::uint8_t* p = &image.pixels[(std::size_t(py) * image.width + px) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }

    static ::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance = 12) {
        for (int shift : {16, 8, 0}) {
            int g = int((got >> shift) & 0xff), w = int((want >> shift) & 0xff);
            if (std::abs(g - w) > tolerance) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%06x, expected %06x", unsigned(got), unsigned(want));
                return ::testing::AssertionFailure() << buf;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HubScreenshotTest, TheEntranceAtTheGreeting) {
    openHub();
    seconds(4.5);
    auto image = save("entrance.png");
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
    auto image = save("aisle.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 16, 400), 0x8d6e63)) << "the side panel";
    EXPECT_TRUE(near(rgbAt(*image, 1000, 200), 0xe3f2fd)) << "the pantry aisle's wall";
}

} // namespace
} // namespace hubtest
