/*
 * Edits a pixel grid held as one array, row after row, so pixel (x, y) sits at y * width_ + x.
 * Coordinates are checked or clipped before the array is touched, and a write raises version_, so
 * a renderer can tell that its copy is stale.
 */
#include "runtime/display/Bitmap.h"

#include <algorithm>

namespace rt {

// Negative sizes become 0 and give an empty grid. The cast widens before the multiplication, so
// the product is not computed in int.
BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
    ++version_;
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    std::uint32_t a = getPixel32(x, y) & 0xff000000u;
    setPixel32(x, y, a | (rgb & 0x00ffffffu));
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    // Clips to the grid: x = -2 with w = 5 fills columns 0 to 2.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0, std::max(0, x1 - x0),
                    argb);
    ++version_;
}

void BitmapData::scroll(int dx, int dy) {
    // The moves overlap, so they read from a copy: a row A B C scrolled by dx = 1 becomes A A B,
    // where reading in place would give A A A.
    std::vector<std::uint32_t> old = pixels_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_)
                pixels_[static_cast<std::size_t>(y) * width_ + x] =
                    old[static_cast<std::size_t>(sy) * width_ + sx];
        }
    ++version_;
}

void BitmapData::copyFrom(const std::vector<std::uint32_t>& pixels) {
    if (pixels.size() == pixels_.size()) pixels_ = pixels;
    ++version_;
}

} // namespace rt
