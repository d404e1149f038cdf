#pragma once
// A lone tween: waits out its delay, then starts (reads its values, takes its properties over, runs
// onStart) and runs its legs until the last one ends.
#include "runtime/tween/detail/Entry.h"
#include "runtime/tween/detail/TweenCore.h"

namespace rt::detail {

class TweenEntry final : public Entry {
  public:
    TweenEntry(TrackRegistry& registry, const std::shared_ptr<Animatable>& target, double duration,
               TweenCore::Mode mode, const TweenProps& to, const TweenProps& from, TweenOptions options);

    // Called once, by the engine, right after the entry is listed: a `from` tween shows its start
    // values; a tween without delay starts (a zero-length one also ends) here.
    void begin();
    void advance(double dt) override;
    void finish() override;
    void onCoreEmptied(TweenCore& core) override;
    void killTweensOf(const Animatable* key, const std::vector<std::string>& names) override;
    bool isAnimating(const Animatable* key) const override;

  private:
    void start(double carry, bool render);
    void step();
    void end();
    void releaseAll() override;

    TweenCore core_;
    double waited_ = 0.0;
    double local_ = 0.0;
    bool started_ = false;
};

} // namespace rt::detail
