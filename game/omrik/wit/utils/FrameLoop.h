#pragma once
// Calls `tick` once per stage frame while running, through the per-frame event, which reaches
// objects off the display too. Nothing listens while stopped, so an idle engine costs nothing.
//
// Each start listens through a fresh dispatcher, kept alive until the frame that runs it is over:
// stopping from inside `tick`, or destroying the loop's owner there, is safe.
#include <functional>
#include <memory>

namespace omrik::wit::utils {

// The runtime's clock in whole milliseconds, as every timing of the framework reads it.
double clockMs();

class FrameLoop {
  public:
    explicit FrameLoop(std::function<void()> tick) : tick_(std::move(tick)) {}
    ~FrameLoop() { stop(); }
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // No-op while running. The first tick comes with the next frame.
    void start();
    void stop();
    bool running() const { return ticker_ != nullptr; }

  private:
    class Ticker;
    std::function<void()> tick_;
    std::shared_ptr<Ticker> ticker_;
};

} // namespace omrik::wit::utils
