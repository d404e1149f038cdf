/*
 * Runs a screen's life from its first arrival on the stage to its removal: the constructor wires
 * one listener that calls start() and one that calls endOwned(). In between, listen() gathers
 * connections in connections_, and the tween calls mark what they start with owner(). endOwned()
 * works from those two records alone, so a listener or tween made another way is not ended here.
 */
#include "cls/Placeholder.h"

#include "cls/utils/Tracer.h"
#include "runtime/tween/Tween.h"

namespace cls {

Placeholder::Placeholder(std::string className, std::vector<Callback> arguments, bool logsInit)
    : className_(std::move(className)), arguments_(std::move(arguments)) {
    // Reads the member, because the className parameter has already been moved from.
    setName(className_);
    // Added directly rather than through listen(), so endOwned() does not disconnect this listener
    // or the removal one. A screen that is added again does not run start() again, yet its next
    // removal still ends what it owns.
    addEventListener(rt::EventType::AddedToStage,
                     [this, logsInit](rt::Event&) {
                         if (logsInit) utils::Tracer::log("[TRACE]:", " Init ", className_);
                         start();
                     },
                     {.once = true});
    // "removed" bubbles: only this screen's own removal counts.
    addEventListener(rt::EventType::Removed, [this](rt::Event& e) {
        if (e.target() == this) endOwned();
    });
}

void Placeholder::endOwned() {
    rt::Tween::killAllOf(owner());
    connections_.disconnectAll();
}

void Placeholder::listen(rt::EventDispatcher& on, std::string_view type, rt::EventDispatcher::Handler handler,
                         rt::ListenOptions options) {
    connections_ += on.addEventListener(type, std::move(handler), options);
}

void Placeholder::listen(rt::EventDispatcher& on, std::string_view type, std::string_view name,
                         rt::EventDispatcher::Handler handler, rt::ListenOptions options) {
    // The key is this screen plus the name, so unlisten() needs the same pair to find the
    // listener.
    connections_ +=
        on.addEventListener(type, rt::ListenerKey(this, std::string(name)), std::move(handler), options);
}

bool Placeholder::unlisten(rt::EventDispatcher& on, std::string_view type, std::string_view name) {
    return on.removeEventListener(type, rt::ListenerKey(this, std::string(name)));
}

rt::TweenHandle Placeholder::tweenTo(const std::shared_ptr<rt::Animatable>& target, double seconds,
                                     const rt::TweenProps& props, rt::TweenOptions options) {
    // Replaces any owner the caller put in the options, so that endOwned() can find the tween.
    options.owner = owner();
    return rt::Tween::to(target, seconds, props, std::move(options));
}

rt::TweenHandle Placeholder::tweenFromTo(const std::shared_ptr<rt::Animatable>& target, double seconds,
                                         const rt::TweenProps& fromProps, const rt::TweenProps& toProps,
                                         rt::TweenOptions options) {
    options.owner = owner();
    return rt::Tween::fromTo(target, seconds, fromProps, toProps, std::move(options));
}

rt::TweenHandle Placeholder::tweenSet(const std::shared_ptr<rt::Animatable>& target,
                                      const rt::TweenProps& props, rt::TweenOptions options) {
    options.owner = owner();
    return rt::Tween::set(target, props, std::move(options));
}

rt::TweenHandle Placeholder::delayedCall(double seconds, std::function<void()> fn) {
    return rt::Tween::delayedCall(seconds, std::move(fn), owner());
}

} // namespace cls
