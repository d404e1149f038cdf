#pragma once
// A vector drawing with no children; it takes no pointer events itself (hits go to its parent).
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
  public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect localBounds() const override { return graphics_.bounds(); }
    bool hitsGeometry(Point stagePoint) const override;

  private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace rt
