#pragma once
// A function run once after some seconds of engine time.
#include "runtime/tween/detail/Entry.h"

#include <functional>

namespace rt::detail {

class DelayedCallEntry final : public Entry {
  public:
    DelayedCallEntry(TrackRegistry& registry, double seconds, std::function<void()> fn, const void* owner);

    void advance(double dt) override;
    void finish() override { fire(); }
    void onCoreEmptied(TweenCore&) override {}
    bool isDelayedCallOf(const void* owner) const override { return owner_ != nullptr && owner_ == owner; }

  private:
    void fire();

    double delay_;
    double waited_ = 0.0;
    std::function<void()> fn_;
    const void* owner_;
};

} // namespace rt::detail
