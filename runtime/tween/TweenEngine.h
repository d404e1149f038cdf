#pragma once
// The tweening engine: tweens of numeric properties of Animatable objects, timelines, delayed calls and
// timers, all on one clock that only update() moves (seconds, passed in by the frame loop; nothing
// here reads the wall clock). One thread.
//
// Ownership: the engine owns every tween, timeline and delayed call; callers get non-owning handles.
// Targets are held by std::weak_ptr: a target that dies is skipped and its tweens are dropped
// silently, without completion. Callbacks may name an owner (TweenOptions::owner, the delayed call's
// owner argument), held weakly the same way: once it has died they never run; killAllOf stops all
// of one owner's at once.
//
// Starting: a tween without delay starts inside the call that creates it: it reads its start values,
// takes its properties over and runs onStart there; a zero-length one also applies its end values and
// runs onComplete there. A delayed tween does all of this when its delay ends. A `from` tween shows its
// start values at once, even while waiting out a delay, and reads the values it goes to at creation.
// A tween runs its first frame on the update after the one it was created in.
//
// Overwrite, keyed by (target pointer, property name): when a tween starts (see above), every other
// started tween of the same target that animates one of its properties stops animating that property;
// one left with no property to animate is killed without its completion. Tweens still waiting out a
// delay are not touched (they take over when they start). Timeline children count as started from
// their first start until the timeline ends.
//
// Re-entrancy: any callback may create, kill or complete tweens, timelines and delayed calls, itself
// included, and may let its target die. Entries are only marked dead while callbacks can run and the
// list is compacted once the outermost engine call returns. Entries created during update() are first
// advanced by the next update().
#include "runtime/core/Animatable.h"
#include "runtime/tween/TweenHandle.h"
#include "runtime/tween/TweenOptions.h"
#include "runtime/tween/detail/TrackRegistry.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

namespace detail {
class Entry;
class TweenEntry;
struct TimerState;
} // namespace detail

class TweenEngine {
  public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The current runtime's engine, advanced by the frame loop (see Runtime.h).
    static TweenEngine& main();

    // From the current values to `props` over `seconds`.
    TweenHandle to(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& props,
                   TweenOptions options = {});
    // From `props` to the current values.
    TweenHandle from(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& props,
                     TweenOptions options = {});
    TweenHandle fromTo(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& fromProps,
                       const TweenProps& toProps, TweenOptions options = {});
    // A zero-length `to`: applied inside the call (or when options.delay ends).
    TweenHandle set(const std::shared_ptr<Animatable>& target, const TweenProps& props,
                    TweenOptions options = {});

    // An empty timeline that starts now (after options.delay); fill it through the handle before the
    // next update.
    TweenTimeline timeline(TimelineOptions options = {});

    // Runs fn once, `seconds` from now; with 0 on the next update, never inside this call. With an
    // owner, not at all once the owner has died.
    TweenHandle delayedCall(double seconds, std::function<void()> fn);
    TweenHandle delayedCall(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner);
    // Kills every tween, timeline (and timeline child) and delayed call the owner owns, without
    // completion.
    void killAllOf(const std::weak_ptr<const void>& owner);

    // Kills every tween of the target, waiting or running, and every timeline with a child animating
    // it, without completion. With property names: only those properties stop (a tween or timeline
    // child left with none is killed; a timeline left with no child, too).
    void killTweensOf(const Animatable* target, const std::vector<std::string>& properties = {});
    void killTweensOf(const std::shared_ptr<const Animatable>& target,
                      const std::vector<std::string>& properties = {}) {
        killTweensOf(target.get(), properties);
    }
    // True while a started (past its delay), live tween or timeline animates the target.
    bool isTweening(const Animatable* target) const;
    bool isTweening(const std::shared_ptr<const Animatable>& target) const {
        return isTweening(target.get());
    }

    // Kills every tween, timeline and delayed call (timers are not touched). With complete, those live
    // at the call are first, in the order they were created, brought to their end and completed: a
    // tween gets its end values (and onStart first if it was still waiting), a timeline finishes its
    // current pass, a delayed call runs. One that an earlier completion killed is skipped. Tweens,
    // timelines and delayed calls that those completions create are killed too, before this returns,
    // so nothing started by a leaving screen outlives the call. A tween or timeline repeating forever
    // completes at the end of its forward leg / current pass.
    void killAll(bool complete = false);

    // One step of the clock: timers first, then tweens, timelines and delayed calls in the order they
    // were created. Not re-entrant: never call it from a callback.
    void update(double dtSeconds);

    // Tweens, timelines and delayed calls not yet ended or killed.
    std::size_t activeCount() const;

  private:
    friend class Timer;
    void addTimer(const std::shared_ptr<detail::TimerState>& timer);
    TweenHandle addTween(const std::shared_ptr<detail::TweenEntry>& entry);
    void compact();

    // Marks an engine call that may run callbacks; the outermost one compacts when it ends.
    class Busy {
      public:
        explicit Busy(TweenEngine& engine) : engine_(engine) { ++engine_.depth_; }
        ~Busy() {
            if (--engine_.depth_ == 0) engine_.compact();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        TweenEngine& engine_;
    };

    // Declared before the lists: entries are destroyed first.
    detail::TrackRegistry registry_;
    std::vector<std::shared_ptr<detail::Entry>> entries_;
    // Dead entries between leaving the list and their end.
    std::vector<std::shared_ptr<detail::Entry>> dying_;
    std::vector<std::shared_ptr<detail::TimerState>> timers_;
    int depth_ = 0;
    bool updating_ = false;
};

} // namespace rt
