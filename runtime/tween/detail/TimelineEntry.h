#pragma once
// A sequence of tweens (on one or more targets) and calls, played in passes. Each child has a start
// time within the pass; a pass lasts until its last child ends, then the timeline rests repeatDelay
// seconds (children left at their ends) and plays again from time 0.
//
// Children are visited in the order they were added. A tween child reads its values the first time
// it starts (a `from` child at once, when added) and replays those values on every later pass; it
// takes its properties over from tweens outside the timeline at that first start only. Children of
// one timeline never take properties from each other. A child whose target died or whose last
// property was taken drops out silently; a timeline whose tween children have all dropped out (and
// that holds no calls) dies without completion.
#include "runtime/tween/detail/Entry.h"
#include "runtime/tween/detail/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt::detail {

class TimelineEntry final : public Entry {
  public:
    TimelineEntry(TrackRegistry& registry, TimelineOptions options);

    // Places the child at the current end of the pass plus offset (not before 0); the child's own
    // delay moves it further.
    void addTween(const std::shared_ptr<Animatable>& target, double duration, TweenCore::Mode mode,
                  const TweenProps& to, const TweenProps& from, TweenOptions options, double offset);
    void addCall(std::function<void()> fn, double offset);
    // The length of one pass.
    double passDuration() const;

    void advance(double dt) override;
    void finish() override;
    void onCoreEmptied(TweenCore& core) override;
    void killTweensOf(const Animatable* key, const std::vector<std::string>& names) override;
    bool isAnimating(const Animatable* key) const override;
    void killOwnedBy(const std::weak_ptr<const void>& owner) override;

  private:
    struct Child {
        double start = 0.0;
        std::unique_ptr<TweenCore> core; // null for a call
        std::function<void()> call;
        bool dead = false;
        bool everStarted = false;
        bool startedThisPass = false;
        bool doneThisPass = false;
    };

    double endOfSequence() const;
    // Brings every child up to `time` within the pass. False when the timeline died meanwhile.
    bool playTo(double time);
    // False when the timeline died meanwhile.
    bool startChild(Child& child, bool takeOver);
    void dropChild(Child& child);
    // Before a child's callback: false when the timeline's owner or the child's has died (the
    // timeline died, or the child dropped out).
    bool mayCall(Child& child);
    void dieIfEmpty();
    void releaseAll() override;

    TimelineOptions options_;
    // Stable addresses: a callback may add children while the list is being walked.
    std::vector<std::unique_ptr<Child>> children_;
    bool started_ = false;
    double waited_ = 0.0;
    double time_ = 0.0;
    bool resting_ = false;
    double restLeft_ = 0.0;
    int passesDone_ = 0;
};

} // namespace rt::detail
