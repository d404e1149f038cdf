/*
 * Writes the engine's frame to disk, decodes that same file into pixels, and lets a test sample a
 * stage point and compare its colour within a tolerance.
 */
#include "support/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

std::filesystem::path screenshotPath(const std::string& folder, const std::string& name) {
    auto dir = std::filesystem::current_path() / "screenshots" / folder;
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::optional<rt::Image> saveScreenshot(rt::Engine& engine, const std::string& folder,
                                        const std::string& name) {
    auto path = screenshotPath(folder, name);
    if (!engine.saveScreenshot(path.string())) {
        ADD_FAILURE() << "could not save " << path;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = rt::decodeImage(bytes, 1u << 24);
    if (auto* image = std::get_if<rt::Image>(&decoded)) return *image;
    ADD_FAILURE() << "could not read " << path;
    return std::nullopt;
}

std::uint32_t rgbAt(const rt::Image& image, double stageX, double stageY) {
    // A stage x of 640 on a picture 2560 wide gives column 1280. The clamp handles the far edge:
    // stage x 1280 on a picture 1280 wide would be column 1280, one past the last.
    int x = std::clamp(int(stageX * image.width / 1280.0), 0, image.width - 1);
    int y = std::clamp(int(stageY * image.height / 800.0), 0, image.height - 1);
    // Pixels are four bytes each in rows without padding; the alpha byte is not returned.
    const std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {16, 8, 0}) {
        // The channels are compared as signed ints, so the difference may be negative before abs.
        int g = int((got >> shift) & 0xff), w = int((want >> shift) & 0xff);
        if (std::abs(g - w) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%06x, expected %06x", unsigned(got), unsigned(want));
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
