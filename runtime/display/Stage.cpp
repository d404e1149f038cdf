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

namespace {

// Only clips are containers with a playhead; the walk changes nothing, so it reads the child
// lists in place (this runs every frame over the whole tree).
void collectClips(Container& c, std::vector<std::weak_ptr<Animatable>>& out) {
    if (c.asMovieClip()) out.push_back(c.weak_from_this());
    for (const auto& child : c.children())
        if (auto* inner = child->asContainer()) collectClips(*inner, out);
}

} // namespace

void Stage::advanceFrame() {
    // Collect first: frame scripts may add, remove or move clips while the playheads move. The
    // list keeps its room between frames; a frame advanced from inside one (a frame script
    // stepping the stage) collects into a list of its own.
    std::vector<std::weak_ptr<Animatable>> nested;
    auto& clips = advancing_ ? nested : clipScratch_;
    struct Leave {
        std::vector<std::weak_ptr<Animatable>>& clips;
        bool& advancing;
        bool outer;
        ~Leave() {
            clips.clear();
            if (outer) advancing = false;
        }
    } leave{clips, advancing_, !advancing_};
    advancing_ = true;
    collectClips(*this, clips);
    for (auto& weak : clips) {
        auto clip = std::static_pointer_cast<MovieClip>(weak.lock());
        if (clip && clip->stage() == this) clip->advance();
    }
    EventDispatcher::broadcastEnterFrame();
}

DisplayObject* Stage::hitTarget(Point stagePoint) {
    DisplayObject* hit = Container::hitTarget(stagePoint);
    return hit ? hit : this;
}

} // namespace rt
