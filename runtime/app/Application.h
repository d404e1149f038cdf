#pragma once
// The application object: keys arrive here (after the stage), and the default action of the Back
// key (leaving the application) runs only when no handler cancelled it.
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class Application : public EventDispatcher {
  public:
    // The current runtime's.
    static Application& instance();

    // Dispatches keyDown to the stage and then to the application; returns whether the default
    // action ran (for Back: an exit request).
    bool keyDown(Stage& stage, KeyCode code);

    // The loop ends after the frame in which exit was asked for (see System).
    void requestExit();
    bool exitRequested() const;

    // Activation as the window sees it: dispatched on the stage, only on a change.
    void setActive(Stage& stage, bool active);
    bool isActive() const { return active_; }

  private:
    bool active_ = true;
};

} // namespace rt
