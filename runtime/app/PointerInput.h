#pragma once
// Turns one pointer (mouse or first finger, in stage coordinates) into display events.
//   press   -> mouseDown on the object under the pointer
//   release -> mouseUp on the object under the pointer, then click when that is the object that
//              took the press
//   move    -> mouseMove on the object under the pointer (the stage over empty space)
//   whenever the object under the pointer changes: mouseOut on the old one, mouseOver on the new
// All pointer events bubble. Targets are held weakly: an object removed meanwhile gets nothing.
#include "runtime/display/Stage.h"

#include <memory>

namespace rt {

class PointerInput {
  public:
    explicit PointerInput(Stage& stage) : stage_(stage) {}

    void move(Point stagePoint);
    void press(Point stagePoint);
    void release(Point stagePoint);

    Point position() const { return position_; }
    bool isDown() const { return down_; }
    // The object the pointer is over, or null.
    DisplayObjectPtr hovered() const { return hovered_.lock(); }

  private:
    DisplayObjectPtr targetAt(Point p);
    void updateHover(const DisplayObjectPtr& target);
    void send(const DisplayObjectPtr& target, std::string_view type);

    Stage& stage_;
    Point position_;
    bool down_ = false;
    std::weak_ptr<DisplayObject> hovered_;
    std::weak_ptr<DisplayObject> pressed_;
};

} // namespace rt
