/*
 * Forwards static calls to the tween engine of the current runtime. The engine is looked up on
 * each call and never kept, so a call goes to whichever runtime is current at that moment. Code
 * that works with another engine must call that engine directly, or its tweens will not be found
 * by the kill and query calls here.
 */
#pragma once
// Static calls on the current runtime's engine (TweenEngine::main()), for code that does not hold
// an engine. Same meaning as the engine's members of the same name.
#include "runtime/tween/TweenEngine.h"

namespace rt {

class Tween {
  public:
    // Only static members exist, so there is nothing to construct.
    Tween() = delete;

    // The options are taken by value and moved on, so a caller passing a temporary avoids copying
    // what it holds. The other calls that take options do the same.
    static TweenHandle to(const std::shared_ptr<Animatable>& target, double seconds, const TweenProps& props,
                          TweenOptions options = {}) {
        return TweenEngine::main().to(target, seconds, props, std::move(options));
    }
    static TweenHandle from(const std::shared_ptr<Animatable>& target, double seconds,
                            const TweenProps& props, TweenOptions options = {}) {
        return TweenEngine::main().from(target, seconds, props, std::move(options));
    }
    static TweenHandle fromTo(const std::shared_ptr<Animatable>& target, double seconds,
                              const TweenProps& fromProps, const TweenProps& toProps,
                              TweenOptions options = {}) {
        return TweenEngine::main().fromTo(target, seconds, fromProps, toProps, std::move(options));
    }
    static TweenHandle set(const std::shared_ptr<Animatable>& target, const TweenProps& props,
                           TweenOptions options = {}) {
        return TweenEngine::main().set(target, props, std::move(options));
    }
    static TweenTimeline timeline(TimelineOptions options = {}) {
        return TweenEngine::main().timeline(std::move(options));
    }
    static TweenHandle delayedCall(double seconds, std::function<void()> fn) {
        return TweenEngine::main().delayedCall(seconds, std::move(fn));
    }
    // The owner is a weak pointer, so the pending call does not keep it alive through this
    // argument. Since the type is weak_ptr<const void>, a shared_ptr to an object of any class
    // converts to it.
    static TweenHandle delayedCall(double seconds, std::function<void()> fn,
                                   std::weak_ptr<const void> owner) {
        return TweenEngine::main().delayedCall(seconds, std::move(fn), std::move(owner));
    }
    static void killAllOf(const std::weak_ptr<const void>& owner) { TweenEngine::main().killAllOf(owner); }
    static void killTweensOf(const Animatable* target, const std::vector<std::string>& properties = {}) {
        TweenEngine::main().killTweensOf(target, properties);
    }
    // Lets a caller holding a shared_ptr pass it as it is, since a shared_ptr does not convert to
    // the raw pointer the overload above takes. isTweening has the same pair.
    static void killTweensOf(const std::shared_ptr<const Animatable>& target,
                             const std::vector<std::string>& properties = {}) {
        TweenEngine::main().killTweensOf(target, properties);
    }
    static bool isTweening(const Animatable* target) { return TweenEngine::main().isTweening(target); }
    static bool isTweening(const std::shared_ptr<const Animatable>& target) {
        return TweenEngine::main().isTweening(target);
    }
    // Does not stop a Timer running on the same engine; its owner has to do that.
    static void killAll(bool complete = false) { TweenEngine::main().killAll(complete); }
};

} // namespace rt
