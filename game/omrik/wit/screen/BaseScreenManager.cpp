/*
 * Carries each screen switch through a chain of completions. loadScreen queues switchTo on the
 * stacker; switchTo makes the new screen and unloads the old one, afterUnload loads the new one,
 * and finish reports the end and releases the stacker. The steps share currentScreen and
 * previous_, so every path has to reach finish, or the stacker is never told that the switch
 * ended.
 */
#include "omrik/wit/screen/BaseScreenManager.h"

#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"

#include <exception>

namespace omrik::wit::screen {

BaseScreenManager::BaseScreenManager() = default;
BaseScreenManager::~BaseScreenManager() = default;

void BaseScreenManager::loadScreen(ScreenClass screenName, std::any param) {
    // The list's order must match the indexes the lambda reads: any_cast throws unless item 0
    // holds exactly a ScreenClass.
    stacker.stackFunction(
        [this](const Params& p) { switchTo(std::any_cast<const ScreenClass&>(p.at(0)), p.at(1)); },
        {std::move(screenName), std::move(param)});
}

void BaseScreenManager::createContainers() { rt::Log::line("TO override! #screenmanager createContainers"); }

void BaseScreenManager::refreshClips() { rt::Log::line("Must override, refresh triggered"); }

void BaseScreenManager::fireEvent(std::string_view, std::optional<Params>) { rt::Log::line("OVERRIDE"); }

rt::ListenerKey BaseScreenManager::attachEvent(std::string_view, rt::EventDispatcher::Handler) {
    rt::Log::line("OVERRIDE");
    return {};
}

void BaseScreenManager::removeEvent(std::string_view, const rt::ListenerKey&) { rt::Log::line("OVERRIDE"); }

std::function<void()> BaseScreenManager::whileAlive(std::function<void()> fn) {
    // Only the manager owns alive_, so lock() fails once it is destroyed and fn, which uses the
    // raw `this`, is not run.
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
        if (alive.lock()) fn();
    };
}

void BaseScreenManager::switchTo(const ScreenClass& screen, const std::any& param) {
    screenClass_ = screen;
    param_ = param;
    rt::Log::line("\n******* Initialize loading screen: [class " + screen.name + "] *******\n ");
    // The old screen is set aside before anything can throw. If make throws, currentScreen stays
    // null; if create or onPreload throws, the new screen is already assigned and the switch still
    // goes on to load it.
    previous_ = currentScreen;
    currentScreen = nullptr;
    try {
        currentScreen = screen.make ? screen.make(*this) : nullptr;
        if (currentScreen) {
            currentScreen->create(*this);
            currentScreen->onPreload(param);
        }
    } catch (const std::exception&) {
        rt::Log::line("Error @ load screen: " + utils::stackText());
    }
    refreshClips();
    if (!previous_) {
        afterUnload(param);
        return;
    }
    // The lambda holds its own copy of param, because the completion runs on a later frame, after
    // this call's reference may have ended.
    previous_->unload(whileAlive([this, param] { afterUnload(param); }), param);
}

void BaseScreenManager::afterUnload(const std::any& param) {
    if (CLEAR_LAST_SCREEN && previous_) {
        // Moving it out leaves previous_ null while destroy() runs. With CLEAR_LAST_SCREEN off,
        // the old screen is not destroyed and stays referenced until a later switch overwrites
        // previous_.
        auto gone = std::move(previous_);
        gone->destroy();
    }
    // A screen that could not be made has nothing to load: the switch ends there.
    if (!currentScreen) {
        finish();
        return;
    }
    currentScreen->load(whileAlive([this] { finish(); }), param);
}

void BaseScreenManager::finish() {
    rt::Log::line("\n******* Finished loading screen *******\n");
    // Listeners hear of the finished screen before the stacker is released, so they run ahead of
    // the next queued switch.
    fireEvent(FINISHED_LOAD_SCREEN, Params{});
    stacker.endProgress();
}

} // namespace omrik::wit::screen
