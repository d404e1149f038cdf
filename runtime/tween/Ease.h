#pragma once
// Easing curves: pure functions from normalised time t in [0, 1] to eased progress, 0 at t = 0 and 1 at
// t = 1. Back curves overshoot (below 0 or above 1 in between) by Penner's 1.70158.
#include <optional>
#include <string_view>

namespace rt {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut, // the default of every tween that names none
    QuadInOut,
    BackIn,
    BackOut,
    BackInOut,
    SineIn,
    SineOut,
    SineInOut,
};

namespace easing {
double linear(double t);
double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);
} // namespace easing

double applyEase(Ease ease, double t);

// Names as the asset data writes them: "Linear.easeNone", "Quad.easeOut", "Back.easeInOut",
// "Sine.easeIn"... Also accepted: "Linear.easeIn/easeOut/easeInOut", "Power0.easeNone" (linear) and
// "Power1.*" (quad). nullopt for any other name.
std::optional<Ease> easeFromName(std::string_view name);
// The canonical name, the one easeFromName reads back.
std::string_view easeName(Ease ease);

} // namespace rt
