/*
 * Runs a screen's unload and load phases by polling once a frame. unload and load set the phase,
 * keep the completion and start the loop; poll waits for the animation to stop, then runs the
 * completion and the finish hook. Both phases share one phase_ and one pending_, so starting a
 * second before the first has ended replaces its completion.
 */
#include "omrik/wit/screen/CoreScreen.h"

#include "runtime/core/Log.h"

#include <utility>

namespace omrik::wit::screen {

void CoreScreen::create(BaseScreenManager&, int) {}
void CoreScreen::onPreload(const std::any&) {}
void CoreScreen::onUnload(const std::any&) {}
void CoreScreen::onLoad(const std::any&) {}

void CoreScreen::resetScreen() { rt::Log::line("~~~ OVERRIDE ME ~~~ " + name()); }

void CoreScreen::unload(std::function<void()> _onScreenFinishedUnloading, const std::any& param) {
    poll_.start();
    phase_ = Phase::Unloading;
    pending_ = std::move(_onScreenFinishedUnloading);
    onUnload(param);
}

void CoreScreen::load(std::function<void()> finishLoadScreen, const std::any& param) {
    onLoad(param);
    phase_ = Phase::Loading;
    pending_ = std::move(finishLoadScreen);
    poll_.start();
}

void CoreScreen::poll() {
    bool busy = phase_ == Phase::Unloading ? isUnloadAnimating() : isLoadAnimating();
    if (phase_ == Phase::None || busy) return;
    // The completion may let the manager drop this screen.
    auto keep = weak_from_this().lock();
    Phase ended = phase_;
    // All phase state is reset before done() runs, so a completion that starts a new phase on this
    // screen does not have it wiped afterwards. `ended` still tells which finish hook to call.
    phase_ = Phase::None;
    poll_.stop();
    if (auto done = std::exchange(pending_, nullptr)) done();
    ended == Phase::Unloading ? onUnloadFinish() : onLoadFinish();
}

} // namespace omrik::wit::screen
