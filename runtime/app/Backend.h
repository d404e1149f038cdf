#pragma once
// What the engine needs of a platform: a surface to draw the stage on, input, and the wall clock.
// The SDL backend serves both the window and the headless runs (SDL's offscreen video driver with
// the software renderer); which one is the runtime's choice (RuntimeOptions::backend).
#include "runtime/app/Runtime.h"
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
    int signal = 0; // Quit: the signal that asked a headless run to stop, 0 for any other quit
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Returns an empty string on success, else a message for the person starting the game.
    // Opens what options.backend names, with its title and design size.
    virtual std::string open(const RuntimeOptions& options) = 0;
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
