#pragma once
// Stands in for the frame loop in network tests: calls rt::Net::update() until a condition holds.
#include <chrono>
#include <functional>

namespace test {

// True when done() held before the wall-clock limit ran out.
bool pumpNetUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
// Keeps updating for the whole duration (to show that nothing arrives).
void pumpNetFor(std::chrono::milliseconds duration);

} // namespace test
