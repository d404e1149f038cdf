#pragma once
// Pixels in memory (BitmapData) and the display object that shows them (Bitmap). Pixels are
// 0xAARRGGBB, row by row from the top left. Renderers upload on change, keyed on version().
#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class BitmapData {
  public:
    BitmapData(int width, int height, std::uint32_t fill = 0x00000000);

    int width() const { return width_; }
    int height() const { return height_; }
    // Outside the bitmap: 0 for get, ignored for set.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    void fill(std::uint32_t argb) { fillRect(0, 0, width_, height_, argb); }
    // Moves the content by (dx, dy); uncovered pixels keep their old values.
    void scroll(int dx, int dy);
    void copyFrom(const std::vector<std::uint32_t>& pixels);

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    mutable std::shared_ptr<void> renderCache;

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 1;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = true)
        : data_(std::move(data)), smoothing_(smoothing) {}
    const BitmapDataPtr& bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr data) { data_ = std::move(data); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    Rect localBounds() const override {
        return data_ ? Rect{0, 0, double(data_->width()), double(data_->height())} : Rect{};
    }

  private:
    BitmapDataPtr data_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace rt
