#include "runtime/app/System.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/detail/ServicesState.h"

namespace rt {
namespace {

detail::SystemState& state() { return Runtime::current().system(); }

// A copy: a backend may replace itself while it runs.
std::shared_ptr<SystemBackend> currentBackend() { return state().backend; }

} // namespace

void System::requestExit() {
    state().exit = true;
    // Every request reaches the backend, so a recorder can tell one from two.
    if (auto backend = currentBackend()) backend->exitRequested();
}

bool System::exitRequested() { return state().exit; }

void System::setKeepAwake(bool on) {
    state().keepAwake = on;
    // Passed on every time, not only on a change: the platform may have reset it behind our back
    // (a phone's screen saver returns when the app comes back from the background).
    if (auto backend = currentBackend()) backend->setKeepAwake(on);
}

bool System::keepAwake() { return state().keepAwake; }

void System::lockLandscape() {
    state().landscape = true;
    if (auto backend = currentBackend()) backend->lockLandscape();
}

bool System::landscapeLocked() { return state().landscape; }

void System::setBackend(std::shared_ptr<SystemBackend> backend) { state().backend = std::move(backend); }
SystemBackend* System::backend() { return state().backend.get(); }

void System::resetState() {
    state().exit = false;
    state().keepAwake = false;
    state().landscape = false;
}

} // namespace rt
