#pragma once
// The base of the framework's screens: hooks that do nothing until a screen overrides them, and
// the two phases a switch runs a screen through. A phase ends on the first frame after it began at
// which the screen is not animating: a screen that starts animating in onUnload or onLoad holds the
// switch until it stops.
#include "omrik/wit/utils/FrameLoop.h"

#include "runtime/display/Container.h"

#include <any>
#include <functional>

namespace omrik::wit::screen {

class BaseScreenManager;

class CoreScreen : public rt::Container {
  public:
    explicit CoreScreen(BaseScreenManager& _manager) : manager_(&_manager) {}

    virtual void create(BaseScreenManager& _manager, int index = 0);
    virtual void destroy() {}
    virtual void onInit() {}
    virtual void onPreload(const std::any& param);
    virtual void onUnload(const std::any& param);
    virtual void onUnloadFinish() {}
    virtual void onLoad(const std::any& param);
    virtual void onLoadFinish() {}
    virtual void resetScreen();

    void startAnimating() { isAnimating = true; }
    void stopAnimating() { isAnimating = false; }
    virtual bool isUnloadAnimating() const { return isAnimating; }
    virtual bool isLoadAnimating() const { return isAnimating; }

    // Run by the manager: onUnload (onLoad) now, then the completion and onUnloadFinish
    // (onLoadFinish) once the screen has stopped animating.
    void unload(std::function<void()> _onScreenFinishedUnloading, const std::any& param = {});
    void load(std::function<void()> finishLoadScreen, const std::any& param = {});

    // Not owned: the manager that made the screen.
    BaseScreenManager* manager() const { return manager_; }

    bool isAnimating = false;

  private:
    enum class Phase { None, Unloading, Loading };
    void poll();

    BaseScreenManager* manager_;
    Phase phase_ = Phase::None;
    std::function<void()> pending_;
    utils::FrameLoop poll_{[this] { poll(); }};
};

using CoreScreenPtr = std::shared_ptr<CoreScreen>;

} // namespace omrik::wit::screen
