// The framework sample run headless: the overlay fades in over the ratio-placed scene, takes the
// tap meant for it, fades out, and comes back for a second tile. The pictures stay under
// <build>/screenshots/omrik/.
#include "runtime/net/ImageDecoder.h"
#include "support/GameRun.h"
#include "support/Scratch.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace omriktest {
namespace {

using testsupport::near;
using testsupport::rgbAt;

// Gives nullopt when decodeImage returns anything but an image, so a bad picture stops the test at
// its ASSERT_TRUE and is not read from.
std::optional<rt::Image> readPicture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = rt::decodeImage(bytes, 1u << 24);
    if (auto* image = std::get_if<rt::Image>(&decoded)) return *image;
    return std::nullopt;
}

// 0xrrggbb under black at the given opacity.
std::uint32_t dimmed(std::uint32_t rgb, double alpha) {
    // Each channel is scaled by 1 - alpha and rounded to the nearest whole number by the added
    // 0.5. For 0x81d4fa at 0.8, 129 becomes 26, 212 becomes 42 and 250 becomes 50, which makes
    // 0x1a2a32.
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) out |= std::uint32_t(((rgb >> shift) & 0xff) * (1 - alpha) + 0.5) << shift;
    return out;
}

TEST(FrameworkSample, AnOverlayFadesOverRatioPlacedClips) {
    testsupport::ScratchDir work{"omrik-sample"};
    auto shot = [](const char* name) { return testsupport::screenshotPath("omrik", name); };
    // The first picture is taken 300 ms after the tap on tile2 and the second 400 ms later, once
    // the fade is over. The last wait is there for the second fade to finish, as its "overlay
    // shown" line is expected too.
    auto run = testsupport::runScript(SHOP_OMRIK_SAMPLE_EXE, work.path(),
                                      "wait 100\n"
                                      "tap tile2\n"
                                      "wait 300\n"
                                      "screenshot " +
                                          shot("fading.png").string() +
                                          "\n"
                                          "wait 400\n"
                                          "screenshot " +
                                          shot("shown.png").string() +
                                          "\n"
                                          "tap tile1\n"
                                          "tap theOverlay\n"
                                          "wait 700\n"
                                          "screenshot " +
                                          shot("hidden.png").string() +
                                          "\n"
                                          "tap tile3\n"
                                          "wait 700\n");
    ASSERT_EQ(run.exitCode, 0);
    // Only the sample's own lines are compared, in their exact order; whatever else the run prints
    // doesn't matter. Two taps are made while the overlay covers the tiles, yet just one "overlay
    // clicked" is expected and no "tile1".
    auto sample = std::vector<std::string>{};
    std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(sample),
                 [](const std::string& l) { return l.starts_with("[SAMPLE]:"); });
    EXPECT_EQ(sample, (std::vector<std::string>{"[SAMPLE]: tile2", "[SAMPLE]: overlay shown",
                                                "[SAMPLE]: overlay clicked", "[SAMPLE]: overlay hidden",
                                                "[SAMPLE]: tile3", "[SAMPLE]: overlay shown"}))
        << "the tap on tile1 went to the overlay";

    auto hidden = readPicture(shot("hidden.png"));
    auto fading = readPicture(shot("fading.png"));
    auto shown = readPicture(shot("shown.png"));
    ASSERT_TRUE(hidden && fading && shown);
    // The 800 x 600 design on 1280 x 800: tiles at x 1.6 times theirs, scaled 1.34.
    EXPECT_TRUE(near(rgbAt(*hidden, 20, 20), 0x81d4fa)) << "the sky covers the stage";
    // The width ratio is 1280 / 800 = 1.6 and the height ratio 800 / 600 = 1.33. Tile 2 runs from
    // x 520 to 721, so 535 and 715 fall just inside its edges and 505 just outside the left one.
    EXPECT_TRUE(near(rgbAt(*hidden, 1260, 780), 0x66bb6a)) << "the ground stretched to the corner";
    EXPECT_TRUE(near(rgbAt(*hidden, 535, 285), 0xec407a)) << "tile 2 at (520, 267)";
    EXPECT_TRUE(near(rgbAt(*hidden, 505, 285), 0x81d4fa)) << "and not before";
    EXPECT_TRUE(near(rgbAt(*hidden, 715, 450), 0xec407a)) << "201 pixels across";
    EXPECT_TRUE(near(rgbAt(*shown, 20, 20), dimmed(0x81d4fa, 0.8)));
    EXPECT_TRUE(near(rgbAt(*shown, 535, 285), dimmed(0xec407a, 0.8)));
    // Red channel only. It goes from 129 undimmed to 26 at full dimming, so the two checks accept
    // 47 to 108. A linear fade to 0.8 over 500 ms would give about 67 at 300 ms, which leaves room
    // for a picture taken somewhat early or late.
    auto midway = rgbAt(*fading, 20, 20) >> 16;
    EXPECT_LT(midway, 0x81u - 20) << "darkening";
    EXPECT_GT(midway, (dimmed(0x81d4fa, 0.8) >> 16) + 20) << "not dark yet";
}

} // namespace
} // namespace omriktest
