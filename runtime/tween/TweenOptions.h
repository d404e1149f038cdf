#pragma once
// The values a tween is made of: target properties (absolute or relative) and the options struct.
#include "runtime/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A property's target: absolute, or relative to the value the property has when the tween starts.
struct TweenValue {
    TweenValue(double v) : value(v) {}
    TweenValue(double v, bool rel) : value(v), relative(rel) {}
    double value;
    bool relative = false;
};

// A relative target: `{"x", by(-20)}` moves 20 to the left of wherever x is when the tween starts.
inline TweenValue by(double delta) { return TweenValue(delta, true); }

struct TweenProperty {
    std::string name;
    TweenValue value;
};

// `{{"scaleX", 1}, {"scaleY", 1}}`. A name listed twice keeps its last value.
using TweenProps = std::vector<TweenProperty>;

// Designated initialisers must follow this order: delay, ease, repeat, yoyo, repeatDelay, onStart,
// onUpdate, onComplete, overwrite, owner. Times are in seconds.
struct TweenOptions {
    // Waiting time before the tween starts; relative values are read when it ends.
    double delay = 0.0;
    Ease ease = Ease::QuadOut;
    // Extra legs after the first one; -1 repeats forever (and never completes).
    int repeat = 0;
    // Every second leg runs backwards.
    bool yoyo = false;
    // Rest between legs, at the end of the leg just played.
    double repeatDelay = 0.0;
    // onStart runs once, when the delay ends; onUpdate after every change of the values; onComplete
    // when the last leg has ended. A tween killed, overwritten away or whose target died runs none of
    // them again.
    std::function<void()> onStart{};
    std::function<void()> onUpdate{};
    std::function<void()> onComplete{};
    // false: this tween takes no property from running tweens (they may still take its own).
    bool overwrite = true;
    // What the callbacks serve (usually the screen whose `this` they capture), held weakly: once it
    // has died the tween is dropped and none of its callbacks runs. Groups tweens for killAllOf.
    // As a timeline child, a child whose owner died drops out.
    std::weak_ptr<const void> owner{};
};

// Designated initialisers in this order: delay, repeat, repeatDelay, onStart, onComplete, owner.
struct TimelineOptions {
    double delay = 0.0;
    // Extra passes after the first; -1 repeats forever.
    int repeat = 0;
    // Rest after each pass, with every child left at its end.
    double repeatDelay = 0.0;
    // onStart when the delay ends; onComplete after the last pass (never for repeat -1).
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
    // As TweenOptions::owner, for the timeline's own callbacks and its calls.
    std::weak_ptr<const void> owner{};
};

} // namespace rt
