#pragma once
// Non-owning handles to what the engine runs. A handle keeps nothing alive: once its tween, timeline
// or delayed call has ended or been killed, the handle is inactive and every call on it does nothing.
#include "runtime/core/Animatable.h"
#include "runtime/tween/TweenOptions.h"

#include <functional>
#include <memory>

namespace rt {

namespace detail {
class Entry;
class TimelineEntry;
} // namespace detail

class TweenHandle {
  public:
    TweenHandle() = default;
    // False once it has completed, been killed, lost its last property to an overwrite or seen its
    // target die.
    bool isActive() const;
    // Stops it where it stands, without completion.
    void kill();

  protected:
    friend class TweenEngine;
    explicit TweenHandle(std::weak_ptr<detail::Entry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<detail::Entry> entry_;
};

// A handle that also builds the timeline: each call places one child at the end of the pass so far
// plus `offset` seconds (negative overlaps the previous child). Children added to a running timeline
// join it from the next update.
class TweenTimeline : public TweenHandle {
  public:
    TweenTimeline() = default;
    TweenTimeline& to(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& props,
                      TweenOptions options = {}, double offset = 0.0);
    TweenTimeline& from(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& props,
                        TweenOptions options = {}, double offset = 0.0);
    TweenTimeline& fromTo(const std::shared_ptr<Animatable>& target, double seconds,
                          const TweenProps& fromProps, const TweenProps& toProps, TweenOptions options = {},
                          double offset = 0.0);
    TweenTimeline& call(std::function<void()> fn, double offset = 0.0);
    // One pass, in seconds (0 for an ended timeline).
    double passDuration() const;

  private:
    friend class TweenEngine;
    explicit TweenTimeline(std::weak_ptr<detail::Entry> entry) : TweenHandle(std::move(entry)) {}
    std::shared_ptr<detail::TimelineEntry> lock() const;
};

} // namespace rt
