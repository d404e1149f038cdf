#include "runtime/tween/TweenEngine.h"

#include "runtime/app/Runtime.h"
#include "runtime/tween/detail/DelayedCallEntry.h"
#include "runtime/tween/detail/TimelineEntry.h"
#include "runtime/tween/detail/TimerState.h"
#include "runtime/tween/detail/TweenEntry.h"

#include <algorithm>
#include <cassert>

namespace rt {

TweenEngine::TweenEngine() = default;

TweenEngine::~TweenEngine() {
    // Dropping an entry drops its callbacks, and what they hold may call back in while it dies
    // (kill tweens of itself, start one): the lists are emptied before anything is destroyed.
    auto entries = std::move(entries_);
    auto timers = std::move(timers_);
    entries_.clear();
    timers_.clear();
    entries.clear();
    // Entries created by those destructors go with the members, before the registry.
}

TweenEngine& TweenEngine::main() { return Runtime::current().tweens(); }

TweenHandle TweenEngine::addTween(const std::shared_ptr<detail::TweenEntry>& entry) {
    Busy busy(*this);
    entries_.push_back(entry);
    entry->begin();
    return TweenHandle(entry);
}

TweenHandle TweenEngine::to(const std::shared_ptr<Animatable>& target, double seconds,
                            const TweenProps& props, TweenOptions options) {
    return addTween(std::make_shared<detail::TweenEntry>(
        registry_, target, seconds, detail::TweenCore::Mode::To, props, TweenProps{}, std::move(options)));
}

TweenHandle TweenEngine::from(const std::shared_ptr<Animatable>& target, double seconds,
                              const TweenProps& props, TweenOptions options) {
    return addTween(std::make_shared<detail::TweenEntry>(
        registry_, target, seconds, detail::TweenCore::Mode::From, TweenProps{}, props, std::move(options)));
}

TweenHandle TweenEngine::fromTo(const std::shared_ptr<Animatable>& target, double seconds,
                                const TweenProps& fromProps, const TweenProps& toProps,
                                TweenOptions options) {
    return addTween(std::make_shared<detail::TweenEntry>(
        registry_, target, seconds, detail::TweenCore::Mode::FromTo, toProps, fromProps, std::move(options)));
}

TweenHandle TweenEngine::set(const std::shared_ptr<Animatable>& target, const TweenProps& props,
                             TweenOptions options) {
    return to(target, 0.0, props, std::move(options));
}

TweenTimeline TweenEngine::timeline(TimelineOptions options) {
    auto entry = std::make_shared<detail::TimelineEntry>(registry_, std::move(options));
    entries_.push_back(entry);
    return TweenTimeline(entry);
}

TweenHandle TweenEngine::delayedCall(double seconds, std::function<void()> fn) {
    return delayedCall(seconds, std::move(fn), std::weak_ptr<const void>{});
}

TweenHandle TweenEngine::delayedCall(double seconds, std::function<void()> fn,
                                     std::weak_ptr<const void> owner) {
    auto entry = std::make_shared<detail::DelayedCallEntry>(registry_, seconds, std::move(fn),
                                                            WeakOwner(std::move(owner)));
    entries_.push_back(entry);
    return TweenHandle(entry);
}

void TweenEngine::killAllOf(const std::weak_ptr<const void>& owner) {
    // By index, as killTweensOf.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->isDead()) entries_[i]->killOwnedBy(owner);
}

void TweenEngine::killTweensOf(const Animatable* target, const std::vector<std::string>& properties) {
    if (!target) return;
    // By index: nothing is added here, but killing releases registry entries, never list entries.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->isDead()) entries_[i]->killTweensOf(target, properties);
}

bool TweenEngine::isTweening(const Animatable* target) const {
    if (!target) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->isDead() && e->isAnimating(target); });
}

void TweenEngine::killAll(bool complete) {
    Busy busy(*this);
    if (complete) {
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->isDead() && !e->ownerLeft()) e->finish();
    }
    // Also those that the completions above created.
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->kill();
}

void TweenEngine::update(double dtSeconds) {
    assert(!updating_ && "TweenEngine::update called from one of its own callbacks");
    if (updating_) return;
    updating_ = true;
    {
        Busy busy(*this);
        const double dt = dtSeconds > 0.0 ? dtSeconds : 0.0;
        const std::size_t timerCount = timers_.size();
        for (std::size_t i = 0; i < timerCount; ++i) {
            auto timer = timers_[i]; // keeps it alive through a tick that drops its Timer
            if (timer->running) timer->advance(dt * 1000.0);
        }
        // Entries created by these callbacks are appended past `count` and wait for the next update.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto entry = entries_[i];
            if (!entry->isDead() && !entry->ownerLeft()) entry->advance(dt);
        }
    }
    updating_ = false;
}

std::size_t TweenEngine::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->isDead(); }));
}

void TweenEngine::addTimer(const std::shared_ptr<detail::TimerState>& timer) {
    if (timer->listed) return;
    timer->listed = true;
    timers_.push_back(timer);
}

void TweenEngine::compact() {
    // Dead entries leave the list before they are destroyed: what their callbacks hold may call the
    // engine while it dies. They wait in room kept from earlier frames, so a frame in which a tween
    // ends allocates nothing; the kept ones keep their order.
    auto firstDead =
        std::find_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->isDead(); });
    if (firstDead != entries_.end()) {
        auto kept = firstDead;
        for (auto it = firstDead; it != entries_.end(); ++it) {
            if ((*it)->isDead())
                dying_.push_back(std::move(*it));
            else
                *kept++ = std::move(*it);
        }
        entries_.erase(kept, entries_.end());
    }
    std::erase_if(timers_, [](const auto& t) {
        if (t->running) return false;
        t->listed = false;
        return true;
    });
    // One at a time, taken out first: a nested engine call may compact (and add to the room) meanwhile.
    for (std::size_t i = 0; i < dying_.size(); ++i) {
        auto entry = std::move(dying_[i]);
        entry.reset();
    }
    dying_.clear();
}

} // namespace rt
