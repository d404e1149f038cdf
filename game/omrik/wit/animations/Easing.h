#pragma once
// The framework's easings. Every one has the same form:
//   (start value, elapsed ms, duration ms, per-quantum step, ratio size) -> value
// and moves in whole quanta: value = start + whole part (towards zero) of (f(t) * size) * step,
// t = elapsed / duration. With the default quantum (a thousandth of the distance, size 1000) a
// tween moves in steps of a thousandth of its distance, so a value is never off by more than that
// and the last computed frame may stop short of the target: the tween's end sets it exactly.
#include <functional>

namespace omrik::wit::animations {

using EaseFunction =
    std::function<double(double start, double elapsedMs, double durationMs, double step, int ratioSize)>;

struct Easing {
    // f = t
    static double normal(double start, double elapsedMs, double durationMs, double step, int ratioSize);
    // f = t^3
    static double easeIn(double start, double elapsedMs, double durationMs, double step, int ratioSize);
    // f = (t - 1)^3 + 1
    static double easeOut(double start, double elapsedMs, double durationMs, double step, int ratioSize);
    // cubic in for the first half, cubic out for the second
    static double easeInOut(double start, double elapsedMs, double durationMs, double step, int ratioSize);
    // Overshoots to 1.23607 near t = 0.894, back to 1 at t = 1.
    static double elasticOut(double start, double elapsedMs, double durationMs, double step, int ratioSize);
    // Overshoots to 1.7013 near t = 0.855, back to 1 at t = 1.
    static double strongElasticOut(double start, double elapsedMs, double durationMs, double step,
                                   int ratioSize);
};

} // namespace omrik::wit::animations
