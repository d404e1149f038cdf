#pragma once
// Stands in for the frame loop in network tests: calls rt::Net::update() until a condition holds.
#include <chrono>
#include <functional>

namespace test {

// Waits on the event, not on the clock: true once done() holds, false when it still does not once
// no request is left in flight (each request ends by itself, at the latest at its own time-out).
bool pumpNetUntil(const std::function<bool()>& done);
// The same with game time: runs frame() while no request is in flight, and waits for the network
// in real time, without frames, while one is. False once `gameMs` of game time (rt::Clock) have
// passed with done() still false.
bool framesUntil(const std::function<bool()>& done, const std::function<void()>& frame, double gameMs);
// Keeps updating for the whole duration (to show that nothing arrives).
void pumpNetFor(std::chrono::milliseconds duration);

} // namespace test
