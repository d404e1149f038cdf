/*
 * Drives network requests where no frame loop runs, sleeping a millisecond between updates so that
 * waiting does not spin. Two loops end on a condition, checked before any update, and one on
 * elapsed real time.
 */
#include "support/NetPump.h"

#include "runtime/core/Clock.h"
#include "runtime/net/Net.h"

#include <thread>

namespace test {

bool pumpNetUntil(const std::function<bool()>& done) {
    while (!done()) {
        // An update delivers what has arrived and starts the probes that are due.
        rt::Net::update();
        // The update just made may have fulfilled the condition, so it is asked once more.
        if (rt::Net::pendingCount() == 0) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool framesUntil(const std::function<bool()>& done, const std::function<void()>& frame, double gameMs) {
    const double end = rt::Clock::nowMs() + gameMs;
    while (!done()) {
        if (rt::Net::pendingCount() > 0) {
            rt::Net::update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (rt::Clock::nowMs() >= end) {
            // Reached only with nothing in flight, so a pending request can outlast the limit.
            return false;
        } else {
            frame();
        }
    }
    return true;
}

void pumpNetFor(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        rt::Net::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace test
