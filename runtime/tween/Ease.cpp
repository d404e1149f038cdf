/*
 * Computes the easing curves and translates between Ease values and their names. applyEase picks
 * the formula for a value, while easeFromName and easeName scan one constant table in opposite
 * directions. Nothing here keeps state or clamps t, so a t outside 0 to 1 simply extends the
 * formula.
 */
#include "runtime/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace rt {
namespace easing {
namespace {
constexpr double kOvershoot = 1.70158;
// Back in-out spreads the overshoot over both halves.
constexpr double kOvershootInOut = kOvershoot * 1.525;
} // namespace

double linear(double t) { return t; }
double quadIn(double t) { return t * t; }
double quadOut(double t) { return t * (2.0 - t); }
double quadInOut(double t) { return t < 0.5 ? 2.0 * t * t : -1.0 + (4.0 - 2.0 * t) * t; }

// The bracket is negative until t passes about 0.63, which makes the curve dip below 0 first: t =
// 0.5 gives about -0.088.
double backIn(double t) { return t * t * ((kOvershoot + 1.0) * t - kOvershoot); }
// backIn turned half a circle: u runs from -1 to 0, and t = 0.5 gives about 1.088, above the
// target before settling at 1.
double backOut(double t) {
    const double u = t - 1.0;
    return u * u * ((kOvershoot + 1.0) * u + kOvershoot) + 1.0;
}
// u runs from 0 to 2. The first half is a backIn at half height; the second shifts u to -1..0 and
// mirrors it, the + 2.0 lifting it to end at 1. t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
double backInOut(double t) {
    const double s = kOvershootInOut;
    double u = t * 2.0;
    if (u < 1.0) return 0.5 * (u * u * ((s + 1.0) * u - s));
    u -= 2.0;
    return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
}

double sineIn(double t) { return 1.0 - std::cos(t * std::numbers::pi / 2.0); }
double sineOut(double t) { return std::sin(t * std::numbers::pi / 2.0); }
double sineInOut(double t) { return -0.5 * (std::cos(std::numbers::pi * t) - 1.0); }
} // namespace easing

double applyEase(Ease ease, double t) {
    switch (ease) {
    case Ease::Linear:
        return easing::linear(t);
    case Ease::QuadIn:
        return easing::quadIn(t);
    case Ease::QuadOut:
        return easing::quadOut(t);
    case Ease::QuadInOut:
        return easing::quadInOut(t);
    case Ease::BackIn:
        return easing::backIn(t);
    case Ease::BackOut:
        return easing::backOut(t);
    case Ease::BackInOut:
        return easing::backInOut(t);
    case Ease::SineIn:
        return easing::sineIn(t);
    case Ease::SineOut:
        return easing::sineOut(t);
    case Ease::SineInOut:
        return easing::sineInOut(t);
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new Ease has no case.
    return t;
}

namespace {
struct EaseName {
    std::string_view name;
    Ease ease;
};
// The first entry for each ease is its canonical name.
constexpr std::array kNames{
    EaseName{"Linear.easeNone", Ease::Linear},     EaseName{"Quad.easeIn", Ease::QuadIn},
    EaseName{"Quad.easeOut", Ease::QuadOut},       EaseName{"Quad.easeInOut", Ease::QuadInOut},
    EaseName{"Back.easeIn", Ease::BackIn},         EaseName{"Back.easeOut", Ease::BackOut},
    EaseName{"Back.easeInOut", Ease::BackInOut},   EaseName{"Sine.easeIn", Ease::SineIn},
    EaseName{"Sine.easeOut", Ease::SineOut},       EaseName{"Sine.easeInOut", Ease::SineInOut},
    EaseName{"Linear.easeIn", Ease::Linear},       EaseName{"Linear.easeOut", Ease::Linear},
    EaseName{"Linear.easeInOut", Ease::Linear},    EaseName{"Power0.easeNone", Ease::Linear},
    EaseName{"Power1.easeIn", Ease::QuadIn},       EaseName{"Power1.easeOut", Ease::QuadOut},
    EaseName{"Power1.easeInOut", Ease::QuadInOut},
};
} // namespace

// The match is exact, including case: "quad.easeOut" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const auto& entry : kNames)
        if (entry.name == name) return entry.ease;
    return std::nullopt;
}

// Takes the first match, so table order matters: Ease::QuadIn gives "Quad.easeIn", not the later
// "Power1.easeIn". An alias placed above its canonical entry would change the result.
std::string_view easeName(Ease ease) {
    for (const auto& entry : kNames)
        if (entry.ease == ease) return entry.name;
    return "Quad.easeOut";
}

} // namespace rt
