/*
 * Drives one TweenCore through delay, start, steps and end. begin() or advance() calls start()
 * once the delay is over, and step() then renders, runs onUpdate and calls end() when the last leg
 * is done; finish() jumps to the end values instead. Callbacks may kill the entry, so ownerLeft()
 * is asked before each one and dead_ is read again after onStart and onUpdate.
 */
#include "runtime/tween/detail/TweenEntry.h"

namespace rt::detail {

// The base is initialised before core_, so options.owner is read before options is moved from.
TweenEntry::TweenEntry(TrackRegistry& registry, const std::shared_ptr<Animatable>& target, double duration,
                       TweenCore::Mode mode, const TweenProps& to, const TweenProps& from,
                       TweenOptions options)
    : Entry(registry, WeakOwner(options.owner)),
      core_(*this, target, duration, mode, to, from, std::move(options)) {}

void TweenEntry::begin() {
    if (ownerLeft()) return;
    // The values are read here, before the delay, and resolve() in start() then does nothing. The
    // properties are not taken over until start().
    if (core_.mode() == TweenCore::Mode::From) {
        // A `from` tween shows its start values at once, also while it waits out its delay.
        auto target = core_.lockTarget();
        if (!target || !core_.resolve()) {
            markDead();
            return;
        }
        core_.renderStart(*target);
    }
    if (core_.options().delay <= 0.0) start(0.0, core_.totalDuration() <= 0.0);
}

void TweenEntry::start(double carry, bool render) {
    // Set before onStart runs, so a finish() called from that callback does not run it again.
    started_ = true;
    local_ = carry;
    if (!core_.resolve()) {
        markDead();
        return;
    }
    // After resolve(), so names the target lacks are never taken from other tweens.
    registry_.hold(core_, core_.options().overwrite);
    if (core_.options().onStart) {
        if (ownerLeft()) return;
        core_.options().onStart();
        if (dead_) return;
    }
    if (render) step();
}

void TweenEntry::advance(double dt) {
    if (!started_) {
        waited_ += dt;
        const double delay = core_.options().delay;
        if (waited_ < delay - kTimeEpsilon) return;
        // With delay 0.5 and steps of 0.2, the third step starts the tween about 0.1 in. The
        // epsilon above can let waited_ fall just short of the delay, hence the max.
        start(std::max(0.0, waited_ - delay), true);
        return;
    }
    local_ += dt;
    step();
}

void TweenEntry::step() {
    {
        // The strong reference ends with this block, so the entry does not keep the target alive
        // during the callbacks.
        auto target = core_.lockTarget();
        if (!target) {
            markDead();
            return;
        }
        core_.renderAt(*target, local_);
    }
    if (core_.options().onUpdate) {
        if (ownerLeft()) return;
        core_.options().onUpdate();
        if (dead_) return;
    }
    if (local_ >= core_.totalDuration() - kTimeEpsilon) end();
}

void TweenEntry::end() {
    if (ownerLeft()) return;
    // Moved out first, so the callback runs from a local once the entry is already dead; a
    // finish() from inside it returns at once.
    auto onComplete = std::move(core_.options().onComplete);
    markDead();
    if (onComplete) onComplete();
}

void TweenEntry::finish() {
    if (dead_) return;
    if (!started_) {
        started_ = true;
        if (!core_.resolve()) {
            markDead();
            return;
        }
        if (core_.options().onStart) {
            if (ownerLeft()) return;
            core_.options().onStart();
            if (dead_) return;
        }
    }
    {
        auto target = core_.lockTarget();
        if (!target) {
            markDead();
            return;
        }
        core_.renderEnd(*target);
    }
    if (core_.options().onUpdate) {
        if (ownerLeft()) return;
        core_.options().onUpdate();
        if (dead_) return;
    }
    end();
}

void TweenEntry::onCoreEmptied(TweenCore&) { markDead(); }

void TweenEntry::killTweensOf(const Animatable* key, const std::vector<std::string>& names) {
    if (core_.key() != key) return;
    if (names.empty()) {
        markDead();
        return;
    }
    bool removed = false;
    for (const auto& name : names) {
        if (!core_.animates(name)) continue;
        // releaseAll() walks only the tracks still present, so a name removed from the core alone
        // would leave the registry pointing at this core.
        registry_.release(core_, name);
        core_.removeTrack(name);
        removed = true;
    }
    // Without a match nothing ends, even if the core had no tracks to begin with.
    if (removed && !core_.hasTracks()) markDead();
}

bool TweenEntry::isAnimating(const Animatable* key) const {
    return started_ && core_.key() == key && core_.isTargetAlive();
}

void TweenEntry::releaseAll() { registry_.release(core_); }

} // namespace rt::detail
