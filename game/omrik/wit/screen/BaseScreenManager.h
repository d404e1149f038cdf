#pragma once
// Switches between framework screens one at a time, in the order they were asked for. A switch
// makes and preloads the new screen, refreshes the clips, lets the previous screen unload, destroys
// it, lets the new one load, then sends "sm_finishedloadscr"; only then does the next queued
// switch start. Screens place themselves (in their create hook); the manager never does.
#include "omrik/wit/Params.h"
#include "omrik/wit/Stacker.h"
#include "omrik/wit/screen/CoreScreen.h"

#include "runtime/display/MovieClip.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace omrik::wit::screen {

// A screen kind that a switch makes: its name for the traces and how to make one.
struct ScreenClass {
    std::string name;
    std::function<CoreScreenPtr(BaseScreenManager&)> make;
};

template <class T> ScreenClass screenClass(std::string name) {
    return {std::move(name), [](BaseScreenManager& m) { return rt::make<T>(m); }};
}

class BaseScreenManager {
  public:
    static constexpr std::string_view FINISHED_LOAD_SCREEN = "sm_finishedloadscr";

    BaseScreenManager();
    virtual ~BaseScreenManager();
    BaseScreenManager(const BaseScreenManager&) = delete;
    BaseScreenManager& operator=(const BaseScreenManager&) = delete;

    void loadScreen(ScreenClass screenName, std::any param = {});

    virtual rt::DisplayObject* getRoot() const { return nullptr; }
    virtual void createContainers();
    virtual void refreshClips();
    virtual void fireEvent(std::string_view event, std::optional<Params> parameters = std::nullopt);
    virtual rt::ListenerKey attachEvent(std::string_view event, rt::EventDispatcher::Handler fn);
    virtual void removeEvent(std::string_view event, const rt::ListenerKey& key);

    virtual std::string toString() const { return "[object BaseScreenManager]"; }

    rt::MovieClipPtr screenContainer;
    rt::MovieClipPtr overContainer;
    bool CLEAR_LAST_SCREEN = true;
    CoreScreenPtr currentScreen;
    Stacker stacker;

  private:
    void switchTo(const ScreenClass& screen, const std::any& param);
    void afterUnload(const std::any& param);
    void finish();
    // Completions hold this weakly: a screen still polling when its manager has gone calls nothing.
    std::function<void()> whileAlive(std::function<void()> fn);

    CoreScreenPtr previous_;
    std::optional<ScreenClass> screenClass_;
    std::any param_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace omrik::wit::screen
