/*
 * Plays child tweens and calls against one pass clock. advance() uses up the delay and any rest,
 * then gives playTo() a time within the pass; finish() takes the same children straight to their
 * ends. Both start tweens through startChild() and ask mayCall() before a child's callback. A
 * callback may kill the timeline, so dead_ is checked before a walk goes on; dropped children are
 * only marked, which keeps indexes and references valid during it.
 */
#include "runtime/tween/detail/TimelineEntry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt::detail {

TimelineEntry::TimelineEntry(TrackRegistry& registry, TimelineOptions options)
    : Entry(registry, WeakOwner(options.owner)), options_(std::move(options)) {
    options_.delay = std::max(0.0, options_.delay);
    options_.repeatDelay = std::max(0.0, options_.repeatDelay);
}

double TimelineEntry::endOfSequence() const {
    double end = 0.0;
    for (const auto& c : children_) {
        double length = 0.0;
        // A child repeating forever is placed after as if it had one leg.
        if (c->core) length = c->core->repeatsForever() ? 0.0 : c->core->totalDuration();
        end = std::max(end, c->start + length);
    }
    return end;
}

// Dropped children are not skipped, so losing one does not pull the end of the pass forward.
double TimelineEntry::passDuration() const {
    double end = 0.0;
    for (const auto& c : children_)
        end = std::max(end, c->start + (c->core ? c->core->totalDuration() : 0.0));
    return end;
}

void TimelineEntry::addTween(const std::shared_ptr<Animatable>& target, double duration, TweenCore::Mode mode,
                             const TweenProps& to, const TweenProps& from, TweenOptions options,
                             double offset) {
    if (dead_) return;
    auto child = std::make_unique<Child>();
    // The offset is clamped before the delay is added: with the sequence ending at 2.0, offset
    // -0.5 and delay 0.25 give 1.75; with it ending at 0.3 they give 0.25. The delay now lives in
    // start, hence the reset below.
    child->start = std::max(0.0, endOfSequence() + offset) + std::max(0.0, options.delay);
    options.delay = 0.0;
    child->core = std::make_unique<TweenCore>(*this, target, duration, mode, to, from, std::move(options));
    // The start values show while the timeline is still being built. If the target is gone or
    // resolve() fails, the child is never listed and takes up no time.
    if (mode == TweenCore::Mode::From) {
        auto locked = child->core->lockTarget();
        if (!locked || !child->core->resolve()) return;
        child->core->renderStart(*locked);
    }
    children_.push_back(std::move(child));
}

void TimelineEntry::addCall(std::function<void()> fn, double offset) {
    if (dead_) return;
    auto child = std::make_unique<Child>();
    child->start = std::max(0.0, endOfSequence() + offset);
    child->call = std::move(fn);
    children_.push_back(std::move(child));
}

// False means the timeline has died. True does not promise a usable child: it may have been
// dropped here, so callers test child.dead too. Resolving and taking properties over happen once
// per timeline, onStart once per pass.
bool TimelineEntry::startChild(Child& child, bool takeOver) {
    child.startedThisPass = true;
    if (!child.everStarted) {
        child.everStarted = true;
        if (!child.core->resolve()) {
            dropChild(child);
            return !dead_;
        }
        if (takeOver) registry_.hold(*child.core, child.core->options().overwrite);
    }
    if (child.core->options().onStart && mayCall(child)) child.core->options().onStart();
    return !dead_;
}

bool TimelineEntry::playTo(double time) {
    // By index: callbacks may append children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& child = *children_[i];
        if (child.dead || child.doneThisPass || time < child.start - kTimeEpsilon) continue;
        if (!child.core) {
            // Set before the call runs: if it leads back into finish(), this child is skipped
            // rather than run twice.
            child.doneThisPass = true;
            if (child.call && mayCall(child)) child.call();
            if (dead_) return false;
            continue;
        }
        if (!child.startedThisPass) {
            if (!startChild(child, true)) return false;
            if (child.dead) continue;
        }
        const double local = time - child.start;
        {
            // Locked for the render only; the block closes before onUpdate, so this lock does not
            // keep the target alive through the callbacks.
            auto target = child.core->lockTarget();
            if (!target || child.core->ownerGone()) {
                dropChild(child);
                if (dead_) return false;
                continue;
            }
            child.core->renderAt(*target, local);
        }
        const auto& opts = child.core->options();
        if (opts.onUpdate && mayCall(child)) {
            opts.onUpdate();
            if (dead_) return false;
        }
        // mayCall() can itself end the timeline while answering false, so this check is needed
        // even when no callback ran.
        if (dead_) return false;
        // One long step can start and complete a child: with start 1.0 and length 0.5, a step to
        // 1.6 gives local 0.6, which is past the end.
        if (child.dead || local < child.core->totalDuration() - kTimeEpsilon) continue;
        child.doneThisPass = true;
        if (opts.onComplete && mayCall(child)) {
            opts.onComplete();
            if (dead_) return false;
        }
        if (dead_) return false;
    }
    return true;
}

void TimelineEntry::advance(double dt) {
    if (ownerLeft()) return;
    if (!started_) {
        waited_ += dt;
        if (waited_ < options_.delay - kTimeEpsilon) return;
        // Time beyond the delay goes into the first pass: delay 0.5 with 0.6 waited leaves 0.1 to
        // play.
        dt = std::max(0.0, waited_ - options_.delay);
        started_ = true;
        if (options_.onStart) {
            options_.onStart();
            if (dead_) return;
        }
    }
    while (true) {
        // Passes are also separated by a rest when repeatDelay is 0, because only this block
        // resets time_ and the children's flags.
        if (resting_) {
            restLeft_ -= dt;
            if (restLeft_ > kTimeEpsilon) return;
            dt = std::max(0.0, -restLeft_);
            resting_ = false;
            time_ = 0.0;
            for (auto& c : children_) c->startedThisPass = c->doneThisPass = false;
        }
        const double time = time_ + dt;
        if (!playTo(time)) return;
        // Read after playTo(), since a callback may have appended children and lengthened the
        // pass. With no children it is 0, so the pass ends at once.
        const double pass = passDuration();
        if (time < pass - kTimeEpsilon) {
            time_ = time;
            return;
        }
        ++passesDone_;
        if (options_.repeat >= 0 && passesDone_ > options_.repeat) {
            if (ownerLeft()) return;
            auto onComplete = std::move(options_.onComplete);
            markDead();
            if (onComplete) onComplete();
            return;
        }
        // The overshoot carries on: a pass of 1.0 reached at 1.1 takes 0.1 off the rest, and what
        // the rest does not use plays in the next pass.
        dt = std::max(0.0, time - pass);
        resting_ = true;
        restLeft_ = options_.repeatDelay;
        // A pass and rest of no length would loop here forever: one pass per update then.
        if (pass + options_.repeatDelay <= kTimeEpsilon) return;
    }
}

void TimelineEntry::finish() {
    if (dead_ || ownerLeft()) return;
    if (!started_) {
        started_ = true;
        if (options_.onStart) {
            options_.onStart();
            if (dead_) return;
        }
    }
    // During a rest the pass has already been played out, so only the timeline's own completion
    // remains.
    if (!resting_) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            Child& child = *children_[i];
            if (child.dead || child.doneThisPass) continue;
            // Marked first, so a nested finish() from one of its callbacks skips this child,
            // finishes the others and leaves this loop to stop on dead_.
            child.doneThisPass = true;
            if (!child.core) {
                if (child.call && mayCall(child)) child.call();
                if (dead_) return;
                continue;
            }
            // Everything is being stopped: no property is taken over.
            if (!child.startedThisPass) {
                if (!startChild(child, false)) return;
                if (child.dead) continue;
            }
            {
                auto target = child.core->lockTarget();
                if (!target || child.core->ownerGone()) {
                    dropChild(child);
                    if (dead_) return;
                    continue;
                }
                child.core->renderEnd(*target);
            }
            const auto& opts = child.core->options();
            if (opts.onUpdate && mayCall(child)) {
                opts.onUpdate();
                if (dead_) return;
            }
            if (dead_) return;
            if (opts.onComplete && mayCall(child)) {
                opts.onComplete();
                if (dead_) return;
            }
            if (dead_) return;
        }
    }
    if (ownerLeft()) return;
    // Moved out and marked dead first, so onComplete runs with the properties already released and
    // cannot be reached a second time.
    auto onComplete = std::move(options_.onComplete);
    markDead();
    if (onComplete) onComplete();
}

// May end the whole timeline through dieIfEmpty(), so callers check dead_ afterwards.
void TimelineEntry::dropChild(Child& child) {
    if (child.dead) return;
    child.dead = true;
    if (child.core) registry_.release(*child.core);
    dieIfEmpty();
}

// The timeline's owner leaving ends everything; a child's owner leaving drops just that child.
bool TimelineEntry::mayCall(Child& child) {
    if (ownerLeft()) return false;
    if (child.core && child.core->ownerGone()) {
        dropChild(child);
        return false;
    }
    return true;
}

void TimelineEntry::killOwnedBy(const std::weak_ptr<const void>& owner) {
    Entry::killOwnedBy(owner);
    for (std::size_t i = 0; i < children_.size() && !dead_; ++i)
        if (children_[i]->core && children_[i]->core->isOwnedBy(owner)) dropChild(*children_[i]);
}

// A tween that is done for this pass is not dead and still counts, as it may play again in the
// next one.
void TimelineEntry::dieIfEmpty() {
    bool anyTween = false;
    for (const auto& c : children_) {
        if (!c->core) return; // calls keep it alive
        anyTween = true;
        if (!c->dead) return;
    }
    if (anyTween) markDead();
}

void TimelineEntry::onCoreEmptied(TweenCore& core) {
    for (auto& c : children_)
        if (c->core.get() == &core) dropChild(*c);
}

void TimelineEntry::killTweensOf(const Animatable* key, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < children_.size() && !dead_; ++i) {
        Child& child = *children_[i];
        if (child.dead || !child.core || child.core->key() != key) continue;
        if (names.empty()) {
            markDead();
            return;
        }
        bool removed = false;
        for (const auto& name : names) {
            if (!child.core->animates(name)) continue;
            registry_.release(*child.core, name);
            child.core->removeTrack(name);
            removed = true;
        }
        if (removed && !child.core->hasTracks()) dropChild(child);
    }
}

// Once the timeline has started, children not yet reached or already done this pass count as well.
bool TimelineEntry::isAnimating(const Animatable* key) const {
    if (!started_) return false;
    return std::any_of(children_.begin(), children_.end(), [&](const auto& c) {
        return !c->dead && c->core && c->core->key() == key && c->core->isTargetAlive();
    });
}

// The children themselves stay, because markDead() can run beneath a loop that still holds a
// reference to one.
void TimelineEntry::releaseAll() {
    for (auto& c : children_)
        if (c->core) registry_.release(*c->core);
}

} // namespace rt::detail
