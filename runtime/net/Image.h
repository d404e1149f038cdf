#pragma once
// A decoded picture: tightly packed rows, top row first, 4 bytes a pixel in the order R, G, B, A
// (straight, not premultiplied alpha).
#include <cstdint>
#include <vector>

namespace rt {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels{}; // width * height * 4 bytes

    bool isEmpty() const { return width <= 0 || height <= 0; }
};

} // namespace rt
