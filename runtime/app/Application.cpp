/*
 * Offers a key to the stage and then to the application, and asks to exit on Back unless either
 * cancelled it. System keeps the exit request; only the active state is held here.
 */
#include "runtime/app/Application.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/System.h"

namespace rt {

Application& Application::instance() { return Runtime::current().application(); }

void Application::requestExit() { System::requestExit(); }
bool Application::exitRequested() const { return System::exitRequested(); }

bool Application::keyDown(Stage& stage, KeyCode code) {
    KeyboardEvent onStage(std::string(EventType::KeyDown), code);
    stage.dispatchEvent(onStage);
    KeyboardEvent onApp(std::string(EventType::KeyDown), code);
    // The application gets its own event, so a cancellation on the stage has to be carried over by
    // hand.
    if (onStage.isDefaultPrevented()) onApp.preventDefault();
    dispatchEvent(onApp);
    bool runDefault = !onApp.isDefaultPrevented();
    if (runDefault && code == KeyCode::Back) requestExit();
    return runDefault;
}

void Application::setActive(Stage& stage, bool active) {
    // The state starts as active, so a first setActive(true) dispatches nothing.
    if (active == active_) return;
    // Set before the dispatch, so handlers that call isActive() see the new state.
    active_ = active;
    Event e(std::string(active ? EventType::Activate : EventType::Deactivate));
    stage.dispatchEvent(e);
}

} // namespace rt
