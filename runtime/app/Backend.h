#pragma once
// What the engine needs of a platform: a surface to draw the stage on, input, and the wall clock.
// The SDL backend serves both the window and the headless runs (SDL's offscreen video driver with
// the software renderer); which one is chosen once, at start-up, by BackendOptions.
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Key, Activate, Deactivate, Quit };
    Kind kind;
    Point stage; // pointer position in stage coordinates
    KeyCode key = KeyCode::Unknown;
};

struct BackendOptions {
    bool headless = false;
    // Headless only: false draws nothing frame by frame (a long play script runs in a fraction of
    // the time); a screenshot still draws the frame it saves.
    bool drawFrames = true;
    std::string title = "Shop";
    int designWidth = 1280;
    int designHeight = 800;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Returns an empty string on success, else a message for the person starting the game.
    virtual std::string open(const BackendOptions& options) = 0;
    virtual void pollInput(std::vector<InputEvent>& out) = 0;
    virtual void render(Stage& stage) = 0;
    virtual bool saveScreenshot(Stage& stage, const std::string& path) = 0;
    // Milliseconds of wall time, for the window's frame pacing only.
    virtual double wallMs() = 0;
    virtual void sleepMs(double ms) = 0;
    virtual void setHandCursor(bool on) = 0;
};

std::unique_ptr<Backend> makeSdlBackend();

} // namespace rt
