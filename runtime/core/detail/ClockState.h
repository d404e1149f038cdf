#pragma once
// The clock's reading, owned by the runtime (see Clock.h).
namespace rt::detail {

struct ClockState {
    double nowMs = 0.0;
};

} // namespace rt::detail
