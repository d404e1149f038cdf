#pragma once
// A function run once after some seconds of engine time.
#include "runtime/tween/detail/Entry.h"

#include <functional>

namespace rt::detail {

class DelayedCallEntry final : public Entry {
  public:
    DelayedCallEntry(TrackRegistry& registry, double seconds, std::function<void()> fn, WeakOwner owner);

    void advance(double dt) override;
    void finish() override { fire(); }
    void onCoreEmptied(TweenCore&) override {}

  private:
    void fire();

    double delay_;
    double waited_ = 0.0;
    std::function<void()> fn_;
};

} // namespace rt::detail
