#pragma once
// The base of every screen and dialog: it keeps the callbacks it was constructed with, in their
// positions, and on its first added-to-stage event logs "[TRACE]: Init <class name>" (unless told
// not to: some dialogs write no lines) and runs start() for whatever it already does. It is a clip, so the
// screen manager can dress it in the library symbol of its class before adding it.
//
// Wiring: every listener a screen adds on its art (or anywhere else) goes into connections(); the
// bag is emptied when the screen is taken off its parent (it leaves) and when it dies, so leaving
// never needs a list of what to unwire. Tweens and delayed calls whose callbacks capture `this`
// name owner() as their owner, so none of them runs once the screen is gone.
#include "cls/Callback.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Connection.h"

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
    void listen(rt::EventDispatcher& on, std::string_view type, rt::EventDispatcher::Handler handler);
    void listen(rt::EventDispatcher& on, std::string_view type, std::string_view name,
                rt::EventDispatcher::Handler handler);
    // False when nothing was registered under that name.
    bool unlisten(rt::EventDispatcher& on, std::string_view type, std::string_view name);
    // This screen, for TweenOptions::owner, delayed calls and the transition.
    std::weak_ptr<const void> owner() { return self(); }

  private:
    std::string className_;
    std::vector<Callback> arguments_;
    rt::ConnectionBag connections_;
};

} // namespace cls
