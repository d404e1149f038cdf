#include "support/NetPump.h"

#include "runtime/net/Net.h"

#include <thread>

namespace test {

bool pumpNetUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        rt::Net::update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
