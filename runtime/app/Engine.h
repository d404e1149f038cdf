#pragma once
// The frame loop. One frame, always in this order:
//   1. queued input (pointer, keys, activation) is dispatched
//   2. the clock advances; timers, delayed calls and tweens run
//   3. clips on the stage advance, running frame scripts; then the per-frame event
//   4. work handed to the main thread (sound end notices), then network completions
// (sound ends due by the clock are found in step 2, delivered in step 4)
//   5. the stage is drawn
// The window runs frames at the stage's frame rate from the wall clock; headless runs step a
// virtual clock by exactly one frame's time per frame.
#include "runtime/app/Backend.h"
#include "runtime/app/PointerInput.h"
#include "runtime/app/Runtime.h"
#include "runtime/display/Stage.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class Engine {
  public:
    // The stage takes the runtime's design size; the backend opens on start().
    explicit Engine(Runtime& runtime = Runtime::current());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the runtime's backend and starts its mixer. On failure returns the message to show and
    // leaves the engine unusable.
    std::string start();

    Runtime& runtime() { return runtime_; }
    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    PointerInput& pointer() { return pointer_; }
    bool headless() const { return runtime_.headless(); }

    // Queues input for the next frame (the script runner pushes its taps here).
    void queueInput(const InputEvent& e) { queued_.push_back(e); }

    // Runs one frame of dtMs milliseconds of game time.
    void frame(double dtMs);
    double frameMs() const { return 1000.0 / stage_->frameRate(); }
    // Runs the window until the application exits.
    void run();
    // Draws the stage as it stands now, whether or not frames are drawn.
    bool saveScreenshot(const std::string& path);
    // Off: frames skip step 5 and the stage is drawn only for a screenshot. Tests that only look at
    // some frames spend most of their time drawing the others.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    // The signal (SIGINT, SIGTERM) that asked a headless run to stop, 0 while none has. Whatever
    // runs frames for a script (the script runner, the monkey) stops at the next frame.
    int stopSignal() const { return stopSignal_; }

  private:
    void dispatchInput();

    Runtime& runtime_;
    StagePtr stage_;
    PointerInput pointer_;
    std::unique_ptr<Backend> backend_;
    std::vector<InputEvent> queued_;
    bool started_ = false;
    bool drawEveryFrame_ = true;
    int stopSignal_ = 0;
};

} // namespace rt
