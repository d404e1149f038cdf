#pragma once
// The root of the display tree. Its size is the design size (1280x800 by default); backends
// letterbox it into the window. Activate and deactivate are dispatched on it.
#include "runtime/display/Container.h"

namespace rt {

class Stage : public Container {
  public:
    Stage(int width = 1280, int height = 800);
    ~Stage() override;
    bool isStage() const override { return true; }

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // A new design size; dispatches the resize event on the stage when it changed.
    void setSize(int width, int height);
    double frameRate() const { return frameRate_; }
    // Values outside 1..120 are clamped.
    void setFrameRate(double fps);
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // Moves every playing clip on the stage one frame, runs frame scripts, then delivers the
    // per-frame event to every listener of it (on the display or not).
    void advanceFrame();

    // The stage takes pointer events over empty space.
    DisplayObject* hitTarget(Point stagePoint) override;

  private:
    int width_;
    int height_;
    double frameRate_ = 30;
    Color background_{255, 255, 255, 255};
    // advanceFrame's list of clips, emptied after each frame but keeping its room.
    std::vector<std::weak_ptr<Animatable>> clipScratch_;
    bool advancing_ = false;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace rt
