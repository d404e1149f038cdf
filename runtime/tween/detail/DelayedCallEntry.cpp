/*
 * Adds up engine time and runs a function once the delay is reached, or earlier through finish().
 */
#include "runtime/tween/detail/DelayedCallEntry.h"

#include "runtime/tween/detail/TweenCore.h"

#include <algorithm>

namespace rt::detail {

DelayedCallEntry::DelayedCallEntry(TrackRegistry& registry, double seconds, std::function<void()> fn,
                                   WeakOwner owner)
    : Entry(registry, std::move(owner)), delay_(std::max(0.0, seconds)), fn_(std::move(fn)) {}

void DelayedCallEntry::advance(double dt) {
    waited_ += dt;
    if (waited_ >= delay_ - kTimeEpsilon) fire();
}

void DelayedCallEntry::fire() {
    if (dead_ || ownerLeft()) return;
    // Taken out and marked dead before the call, so fn can neither finish nor kill it again.
    auto fn = std::move(fn_);
    markDead();
    if (fn) fn();
}

} // namespace rt::detail
