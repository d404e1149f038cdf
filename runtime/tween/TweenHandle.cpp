/*
 * Turns calls on a handle into calls on an entry the engine owns. The weak pointer is locked anew
 * for each call, so the entry cannot be freed halfway through it. The timeline builders pass their
 * arguments on to the TimelineEntry and return the handle itself, so a chain can go on even if the
 * timeline has ended in the meantime.
 */
#include "runtime/tween/TweenHandle.h"

#include "runtime/tween/detail/TimelineEntry.h"

namespace rt {

bool TweenHandle::isActive() const {
    auto entry = entry_.lock();
    // A killed entry can still be locked until the engine compacts its list, so a non-null pointer
    // alone does not mean active.
    return entry && !entry->isDead();
}

void TweenHandle::kill() {
    if (auto entry = entry_.lock()) entry->kill();
}

std::shared_ptr<detail::TimelineEntry> TweenTimeline::lock() const {
    // Only the engine makes TweenTimeline handles, always over a timeline entry.
    return std::static_pointer_cast<detail::TimelineEntry>(entry_.lock());
}

TweenTimeline& TweenTimeline::to(const std::shared_ptr<Animatable>& target, double seconds,
                                 const TweenProps& props, TweenOptions options, double offset) {
    if (auto tl = lock())
        tl->addTween(target, seconds, detail::TweenCore::Mode::To, props, {}, std::move(options), offset);
    return *this;
}

TweenTimeline& TweenTimeline::from(const std::shared_ptr<Animatable>& target, double seconds,
                                   const TweenProps& props, TweenOptions options, double offset) {
    if (auto tl = lock())
        tl->addTween(target, seconds, detail::TweenCore::Mode::From, {}, props, std::move(options), offset);
    return *this;
}

TweenTimeline& TweenTimeline::fromTo(const std::shared_ptr<Animatable>& target, double seconds,
                                     const TweenProps& fromProps, const TweenProps& toProps,
                                     TweenOptions options, double offset) {
    // The entry takes the end values first, the reverse of this method's own parameter order.
    if (auto tl = lock())
        tl->addTween(target, seconds, detail::TweenCore::Mode::FromTo, toProps, fromProps, std::move(options),
                     offset);
    return *this;
}

TweenTimeline& TweenTimeline::call(std::function<void()> fn, double offset) {
    if (auto tl = lock()) tl->addCall(std::move(fn), offset);
    return *this;
}

double TweenTimeline::passDuration() const {
    auto tl = lock();
    return tl && !tl->isDead() ? tl->passDuration() : 0.0;
}

} // namespace rt
