#pragma once
// A PNG, written by hand (stored deflate blocks), for tests that serve pictures.
#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// rgba is 0xRRGGBBAA.
std::string makePng(int width, int height, std::uint32_t rgba);
// A picture drawn pixel by pixel, 0xRRGGBBAA each.
std::string makePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

} // namespace testsupport
