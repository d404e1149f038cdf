#include "runtime/display/Stage.h"

#include "runtime/display/MovieClip.h"

#include <algorithm>

namespace rt {

Stage::Stage(int width, int height) : width_(width), height_(height) { setName("stage"); }

Stage::~Stage() = default;

void Stage::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Event resized{std::string(EventType::Resize)};
    dispatchEvent(resized);
}

void Stage::setFrameRate(double fps) { frameRate_ = std::clamp(fps, 1.0, 120.0); }

void Stage::advanceFrame() {
    // Collect first: frame scripts may add, remove or move clips while the playheads move.
    std::vector<std::weak_ptr<Animatable>> clips;
    forEachInTree(*this, [&](DisplayObject& d) {
        if (dynamic_cast<MovieClip*>(&d)) clips.push_back(d.weak_from_this());
    });
    for (auto& weak : clips) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(weak.lock());
        if (clip && clip->stage() == this) clip->advance();
    }
    EventDispatcher::broadcastEnterFrame();
}

DisplayObject* Stage::hitTarget(Point stagePoint) {
    DisplayObject* hit = Container::hitTarget(stagePoint);
    return hit ? hit : this;
}

} // namespace rt
