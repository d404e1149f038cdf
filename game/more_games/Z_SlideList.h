#pragma once
// The scrolling grid of the more-games panel: four columns of tiles, installed games after all
// others, dragged up and down by the pointer within its limits.
//
// Children: after construction 0 masking, 1 container; after init 0 hit area, 1 masking,
// 2 container.
//
// A drag follows the pointer each frame: a pointer that moved a pixels in a frame moves the list
// a * (7 + 0.2 a) pixels in min(400, 100 + 10 a) ms. From the first frame with more than 2 pixels
// of movement until the release the grid is `sliding`, and a release over a tile opens nothing.
#include "more_games/GameBox.h"
#include "more_games/Z_CoreMovieClip.h"
#include "omrik/wit/animations/AnimationObject.h"

#include "runtime/display/Shape.h"

#include <memory>
#include <vector>

namespace more_games {

class Z_SlideList : public Z_CoreMovieClip {
  public:
    Z_SlideList();

    // Sorts, places and masks the tiles; returns the visible height.
    double init(double w, double h);

    rt::ContainerPtr container;
    rt::ShapePtr masking;
    rt::ShapePtr hitArea;
    int columns = 4;
    bool sliding = false;
    std::vector<std::shared_ptr<GameBox>> gameList;
    std::vector<std::shared_ptr<GameBox>> installedList;
    double contentHeight = 0;
    double $width = 0, $height = 0;
    double topY = 0, botY = 0;
    double targetY = 0;

  private:
    void onStage();
    void onPress(rt::MouseEvent& event);
    void onFrame();
    void onRelease();

    double lastY_ = 0;
    double pointerStageX_ = 0, pointerStageY_ = 0;
    bool pressed_ = false;
    omrik::wit::animations::AnimationPtr scroll_;
    rt::ListenerKey frameKey_ = rt::ListenerKey::unique();
    rt::ListenerKey moveKey_ = rt::ListenerKey::unique();
    rt::ListenerKey releaseKey_ = rt::ListenerKey::unique();
    std::weak_ptr<rt::DisplayObject> stage_;
};

} // namespace more_games
