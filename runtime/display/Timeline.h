#pragma once
// What a clip shows on each frame: labelled frames and the children that span them. Built by the
// asset library from a symbol's data, shared by every instance of the symbol.
//
// Frames are numbered from 1. A placement puts one child (made by `make`) on frames
// firstFrame..lastFrame; its keyframes give its transform, and a keyframe with `tween` moves
// linearly to the next keyframe. A placement with a single keyframe is placed once, when its child
// is made, and from then on the child's state belongs to the code.
#include "runtime/display/DisplayObject.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

struct Keyframe {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool tween = false;
};

struct Placement {
    std::string name;
    std::function<DisplayObjectPtr()> make;
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<Keyframe> keys; // sorted by frame, first at firstFrame
};

struct FrameLabel {
    int frame;
    std::string name;
};

struct Timeline {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    // Bottom first.
    std::vector<Placement> placements;
    // A play-once clip stops on its last frame instead of starting again.
    bool playOnce = false;
    // Whether a new instance plays (true) or stands on frame 1.
    bool autoPlay = true;

    // 0 when the label does not exist.
    int frameOfLabel(std::string_view label) const;
};

} // namespace rt
