#include "omrik/wit/utils/FrameLoop.h"

#include "runtime/core/Clock.h"
#include "runtime/events/EventDispatcher.h"

#include <cmath>

namespace omrik::wit::utils {

double clockMs() {
    // The headless clock steps by a third of a millisecond a frame; keep 100 from reading 99.99.
    return std::floor(rt::Clock::nowMs() + 1e-6);
}

// Hands the per-frame broadcast a strong reference, so a loop stopped inside its own tick
// outlives that dispatch.
class FrameLoop::Ticker : public rt::EventDispatcher, public std::enable_shared_from_this<Ticker> {
  protected:
    std::shared_ptr<const void> retainForDispatch() const override { return shared_from_this(); }
};

void FrameLoop::start() {
    if (ticker_) return;
    ticker_ = std::make_shared<Ticker>();
    // The listener lives in the ticker, which the loop owns: `this` is alive whenever it runs,
    // unless the tick itself ended the loop, after which nothing here touches it.
    ticker_->addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { tick_(); });
}

void FrameLoop::stop() {
    if (!ticker_) return;
    ticker_->removeAllEventListeners();
    ticker_.reset();
}

} // namespace omrik::wit::utils
