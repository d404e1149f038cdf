#pragma once
// SVG art as a display object. The file is read once, when the image is made; the renderer
// rasterises it at the size it is shown at (in device pixels) and again only when that size changes
// a lot. Bounds are (0, 0, width, height): the size given, or the file's own (width and height
// attributes, else its viewBox). A missing or malformed file logs one error line and draws nothing;
// a size given still holds the layout in place.
#include "runtime/display/DisplayObject.h"

#include <string>

namespace rt {

// 0 means "from the file"; with only one given, the other keeps the file's aspect ratio.
struct VectorImageSize {
    double width = 0;
    double height = 0;
};

class VectorImage : public DisplayObject {
  public:
    // A file is read only when it is a regular file of at most this size.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    explicit VectorImage(const std::string& path, VectorImageSize size = {});
    // From SVG text already in memory; `label` names it in error lines.
    static std::shared_ptr<VectorImage> fromSource(std::string svg, VectorImageSize size = {},
                                                   std::string label = "svg");

    // Whether the file was read and looks like SVG.
    bool isValid() const { return valid_; }
    const std::string& source() const { return svg_; }
    const std::string& label() const { return label_; }
    double naturalWidth() const { return naturalW_; }
    double naturalHeight() const { return naturalH_; }
    double imageWidth() const { return w_; }
    double imageHeight() const { return h_; }

    Rect localBounds() const override { return {0, 0, w_, h_}; }

    // Renderer-owned (the rasterised texture); opaque here.
    mutable std::shared_ptr<void> renderCache;

  private:
    struct FromSource {};
    VectorImage(FromSource, std::string svg, VectorImageSize size, std::string label);
    void load(VectorImageSize size);

    std::string svg_;
    std::string label_;
    bool valid_ = false;
    double naturalW_ = 0, naturalH_ = 0;
    double w_ = 0, h_ = 0;
};

using VectorImagePtr = std::shared_ptr<VectorImage>;

} // namespace rt
