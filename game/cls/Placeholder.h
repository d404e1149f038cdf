#pragma once
// The base of every screen and dialog: it keeps the callbacks it was constructed with, in their
// positions, and on its first added-to-stage event logs "[TRACE]: Init <class name>" (unless told
// not to: some dialogs write no lines) and runs start() for whatever it already does. It is a clip, so the
// screen manager can dress it in the library symbol of its class before adding it.
//
// Lifetime: what the screen owns ends when it is taken off its parent (it leaves), without code of
// its own: every listener it wired through listen() (or put into connections()) is disconnected,
// and every tween and delayed call it started through tweenTo(), tweenFromTo(), tweenSet() or
// delayedCall() (they name the screen their owner) is stopped without completion. Leaving never
// needs a list of what to unwire or stop. A tween that something else owns goes through rt::Tween
// with that owner.
#include "cls/Callback.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Connection.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/tween/TweenEngine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cls {

class Placeholder : public rt::MovieClip {
  public:
    Placeholder(std::string className, std::vector<Callback> arguments, bool logsInit = true);

    const std::string& className() const { return className_; }
    // The constructor arguments, in order.
    const std::vector<Callback>& arguments() const { return arguments_; }

  protected:
    // Runs after the Init line.
    virtual void start() {}
    const Callback& argument(std::size_t position) const { return arguments_.at(position); }

    rt::ConnectionBag& connections() { return connections_; }
    // Adds a listener into connections(). Under a name (one of the screen's listener-key
    // constants), adding it again is a no-op and unlisten takes it off before the screen leaves.
    // With {.once = true} it is taken off just before its first call: a one-shot needs no unlisten.
    void listen(rt::EventDispatcher& on, std::string_view type, rt::EventDispatcher::Handler handler,
                rt::ListenOptions options = {});
    void listen(rt::EventDispatcher& on, std::string_view type, std::string_view name,
                rt::EventDispatcher::Handler handler, rt::ListenOptions options = {});
    // False when nothing was registered under that name.
    bool unlisten(rt::EventDispatcher& on, std::string_view type, std::string_view name);

    // The current runtime's tweens and delayed calls, owned by this screen (the options' owner is
    // set to it): same meaning as rt::Tween's calls of the same name.
    rt::TweenHandle tweenTo(const std::shared_ptr<rt::Animatable>& target, double seconds,
                            const rt::TweenProps& props, rt::TweenOptions options = {});
    rt::TweenHandle tweenFromTo(const std::shared_ptr<rt::Animatable>& target, double seconds,
                                const rt::TweenProps& fromProps, const rt::TweenProps& toProps,
                                rt::TweenOptions options = {});
    rt::TweenHandle tweenSet(const std::shared_ptr<rt::Animatable>& target, const rt::TweenProps& props,
                             rt::TweenOptions options = {});
    rt::TweenHandle delayedCall(double seconds, std::function<void()> fn);
    // This screen as an owner, for what another service runs on its behalf (the transition).
    std::weak_ptr<const void> owner() { return self(); }

  private:
    // Leaving: see Lifetime above.
    void endOwned();

    std::string className_;
    std::vector<Callback> arguments_;
    rt::ConnectionBag connections_;
};

} // namespace cls
