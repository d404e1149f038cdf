/*
 * Moves a playhead over a timeline and keeps the clip's children matching the current frame.
 * Playing on and the go-to calls pass through enterFrame, which builds the frame's children before
 * it runs the frame's script, so the script finds them in place. buildFrame compares the
 * timeline's placements with placed_, whose weak references leave ownership of the children
 * elsewhere. fresh_ marks a clip that has not yet entered a frame, so its first script is still
 * due.
 */
#include "runtime/display/MovieClip.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace rt {
namespace {

// One shared empty timeline stands in for null, so timeline_ can be read without a check.
std::shared_ptr<const Timeline> emptyTimeline() {
    static auto t = std::make_shared<const Timeline>();
    return t;
}

// Returns the last listed key at or before the frame, or null when there is none, and sets next to
// its successor. Keys must be in frame order: with keys at 1, 10 and 20, frame 12 gives 10 and
// next 20.
const Keyframe* keyAt(const Placement& p, int frame, const Keyframe** next) {
    const Keyframe* found = nullptr;
    *next = nullptr;
    for (std::size_t i = 0; i < p.keys.size(); ++i) {
        if (p.keys[i].frame <= frame) {
            found = &p.keys[i];
            *next = i + 1 < p.keys.size() ? &p.keys[i + 1] : nullptr;
        }
    }
    return found;
}

void applyKey(DisplayObject& d, const Placement& p, int frame) {
    const Keyframe* next = nullptr;
    const Keyframe* k = keyAt(p, frame, &next);
    if (!k) return;
    Keyframe v = *k;
    // The frame comparison keeps the divisor above zero. Keys at 1 and 11 give t = 0.5 at frame 6.
    // Visibility is not blended and holds the earlier key's value.
    if (k->tween && next && next->frame > k->frame) {
        double t = double(frame - k->frame) / double(next->frame - k->frame);
        auto lerp = [t](double a, double b) { return a + (b - a) * t; };
        v.x = lerp(k->x, next->x);
        v.y = lerp(k->y, next->y);
        v.scaleX = lerp(k->scaleX, next->scaleX);
        v.scaleY = lerp(k->scaleY, next->scaleY);
        v.rotation = lerp(k->rotation, next->rotation);
        v.alpha = lerp(k->alpha, next->alpha);
    }
    d.setPosition(v.x, v.y);
    d.setScaleX(v.scaleX);
    d.setScaleY(v.scaleY);
    d.setRotation(v.rotation);
    d.setAlpha(v.alpha);
    d.setVisible(v.visible);
}

} // namespace

MovieClip::MovieClip() : timeline_(emptyTimeline()) {}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : emptyTimeline()) {
    playing_ = timeline_->autoPlay && timeline_->totalFrames > 1;
    buildFrame();
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    // When several labels share a frame, the one listed last wins.
    for (const auto& l : timeline_->labels)
        if (l.frame <= frame_ && (!best || l.frame >= best->frame)) best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : timeline_->labels)
        if (l.frame == frame_) return l.name;
    return {};
}

int MovieClip::clampFrame(int frame) const {
    // The inner max keeps the range valid for a timeline with no frames.
    return std::clamp(frame, 1, std::max(1, timeline_->totalFrames));
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before entering the frame, so a stop() in that frame's script has the last word.
    playing_ = true;
    enterFrame(clampFrame(frame), true);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(clampFrame(frame), true);
}

void MovieClip::gotoAndPlay(std::string_view label) {
    int f = timeline_->frameOfLabel(label);
    if (!f) {
        Log::error("gotoAndPlay: no frame label \"" + std::string(label) + "\" in " + path());
        return;
    }
    gotoAndPlay(f);
}

void MovieClip::gotoAndStop(std::string_view label) {
    int f = timeline_->frameOfLabel(label);
    if (!f) {
        Log::error("gotoAndStop: no frame label \"" + std::string(label) + "\" in " + path());
        return;
    }
    gotoAndStop(f);
}

void MovieClip::nextFrame() {
    playing_ = false;
    enterFrame(clampFrame(frame_ + 1), true);
}

void MovieClip::prevFrame() {
    playing_ = false;
    enterFrame(clampFrame(frame_ - 1), true);
}

void MovieClip::addFrameScript(int frame, FrameScript script) { scripts_[frame] = std::move(script); }

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    // Children that have been moved to another parent are left alone.
    for (auto& [index, weak] : placed_)
        if (auto child = weak.lock(); child && child->parent() == this) removeChild(*child);
    // The keys index the old timeline's placements, so they must go before the new one is built.
    // Frame scripts are kept.
    placed_.clear();
    timeline_ = timeline ? std::move(timeline) : emptyTimeline();
    frame_ = 1;
    fresh_ = true;
    playing_ = timeline_->autoPlay && timeline_->totalFrames > 1;
    buildFrame();
}

void MovieClip::enterFrame(int frame, bool runScript) {
    bool changed = frame != frame_;
    // Saved and cleared before the script runs, so a go-to inside it does not count as a first
    // entry. While the clip is fresh, entering its current frame still runs the script.
    bool firstScript = fresh_;
    fresh_ = false;
    if (changed) {
        frame_ = frame;
        buildFrame();
    }
    if (runScript && (changed || firstScript)) {
        auto it = scripts_.find(frame_);
        if (it != scripts_.end()) {
            // Keeps the clip alive if its script drops the last other reference.
            auto keep = weak_from_this().lock();
            auto script = it->second; // the script may replace itself
            script(*this);
        }
    }
}

void MovieClip::advance() {
    if (fresh_) {
        // A new clip shows its first frame for one frame and runs its script there.
        enterFrame(frame_, true);
        return;
    }
    // Comes after the fresh check, so stopped and one-frame clips still run their first script.
    if (!playing_ || timeline_->totalFrames <= 1) return;
    if (frame_ >= timeline_->totalFrames) {
        if (timeline_->playOnce) {
            playing_ = false;
            return;
        }
        enterFrame(1, true);
    } else {
        enterFrame(frame_ + 1, true);
    }
}

void MovieClip::buildFrame() {
    const auto& placements = timeline_->placements;
    // Children whose span ended go; those that continue stay as they are.
    for (auto it = placed_.begin(); it != placed_.end();) {
        const Placement& p = placements[it->first];
        auto child = it->second.lock();
        bool spans = frame_ >= p.firstFrame && frame_ <= p.lastFrame;
        // Once forgotten here, the placement gets a new child in the second loop if its span
        // covers this frame.
        if (!child || child->parent() != this) {
            it = placed_.erase(it);
            continue;
        }
        if (!spans) {
            removeChild(*child);
            it = placed_.erase(it);
            continue;
        }
        // A single key is applied only at creation, so later changes made by code last; with
        // several keys, each frame change overwrites them.
        if (p.keys.size() > 1) applyKey(*child, p, frame_);
        ++it;
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        if (frame_ < p.firstFrame || frame_ > p.lastFrame || placed_.count(i) || !p.make) continue;
        DisplayObjectPtr child = p.make();
        if (!child) continue;
        child->setName(p.name);
        applyKey(*child, p, frame_);
        // Above the nearest lower placement that is present, else at the bottom.
        int index = 0;
        // Counts down from i - 1 without wrapping below zero. If placement 3 is new while 0 and 2
        // are present, it goes directly above 2.
        for (std::size_t j = i; j-- > 0;) {
            auto it = placed_.find(j);
            if (it == placed_.end()) continue;
            auto below = it->second.lock();
            if (below && below->parent() == this) {
                index = getChildIndex(*below) + 1;
                break;
            }
        }
        placed_[i] = child;
        addChildAt(child, index);
    }
}

std::optional<double> MovieClip::getNumber(std::string_view name) const {
    if (name == "frame") return frame_;
    return Container::getNumber(name);
}

bool MovieClip::setNumber(std::string_view name, double value) {
    if (name == "frame") {
        // Rounds positive values to the nearest frame, so 2.6 goes to 3, and stops the clip.
        gotoAndStop(static_cast<int>(value + 0.5));
        return true;
    }
    return Container::setNumber(name, value);
}

} // namespace rt
