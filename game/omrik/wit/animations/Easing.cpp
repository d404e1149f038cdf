/*
 * Computes tweened values from elapsed time. Each easing turns elapsedMs / durationMs into a curve
 * fraction, and one shared helper cuts that to whole quanta and adds it to the start. No state is
 * kept and no time is clamped, so the duration must not be zero and a time past it follows the
 * curve beyond its end.
 */
#include "omrik/wit/animations/Easing.h"

#include <cmath>

namespace omrik::wit::animations {
namespace {

// With start 100, step 0.2 and size 1000, f = 0.3337 gives 333.7, cut to 333 quanta, so 166.6.
double quantised(double start, double f, double step, int ratioSize) {
    return start + std::trunc(f * ratioSize) * step;
}

} // namespace

double Easing::normal(double start, double elapsedMs, double durationMs, double step, int ratioSize) {
    return quantised(start, elapsedMs / durationMs, step, ratioSize);
}

double Easing::easeIn(double start, double elapsedMs, double durationMs, double step, int ratioSize) {
    double t = elapsedMs / durationMs;
    return quantised(start, t * t * t, step, ratioSize);
}

double Easing::easeOut(double start, double elapsedMs, double durationMs, double step, int ratioSize) {
    double t = elapsedMs / durationMs - 1;
    return quantised(start, t * t * t + 1, step, ratioSize);
}

double Easing::easeInOut(double start, double elapsedMs, double durationMs, double step, int ratioSize) {
    double u = 2 * elapsedMs / durationMs;
    if (u < 1) return quantised(start, u * u * u / 2, step, ratioSize);
    // Shifts the second half to run from -1 to 0: at t = 0.75, u goes from 1.5 to -0.5 and f is
    // (-0.125 + 2) / 2 = 0.9375. Both branches meet at f = 0.5 when u is 1.
    u -= 2;
    return quantised(start, (u * u * u + 2) / 2, step, ratioSize);
}

double Easing::elasticOut(double start, double elapsedMs, double durationMs, double step, int ratioSize) {
    double t = elapsedMs / durationMs;
    // The factor is about 1 / sin(2.19911), which brings f back to about 1 at t = 1; changing
    // either number alone moves the end value.
    return quantised(start, 1.23607 * std::sin(2.19911 * t * t * t), step, ratioSize);
}

double Easing::strongElasticOut(double start, double elapsedMs, double durationMs, double step,
                                int ratioSize) {
    double t = elapsedMs / durationMs;
    return quantised(start, 1.7013 * std::sin(2.51327 * t * t * t), step, ratioSize);
}

} // namespace omrik::wit::animations
