#pragma once
// A PNG of one colour, written by hand (stored deflate blocks), for tests that serve pictures.
#include <cstdint>
#include <string>

namespace testsupport {

// rgba is 0xRRGGBBAA.
std::string makePng(int width, int height, std::uint32_t rgba);

} // namespace testsupport
