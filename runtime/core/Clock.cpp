#include "runtime/core/Clock.h"

namespace rt {
namespace {
double current = 0.0;
}

double Clock::nowMs() { return current; }
void Clock::advance(double ms) {
    if (ms > 0) current += ms;
}
void Clock::reset() { current = 0.0; }

} // namespace rt
