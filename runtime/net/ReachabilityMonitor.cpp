/*
 * Works as a small state machine driven by tick(): while running with no probe pending, it sends
 * one once the clock reaches nextProbeAtMs_. Both callbacks of a probe lead to onResult, which
 * sets the next due time and decides whether the handler hears of the answer.
 */
#include "runtime/net/ReachabilityMonitor.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

namespace rt {

ReachabilityMonitor::ReachabilityMonitor(ReachabilityOptions options, StatusHandler onStatus)
    : options_(std::move(options)), onStatus_(std::move(onStatus)) {}

ReachabilityMonitor::~ReachabilityMonitor() { stop(); }

void ReachabilityMonitor::start() {
    if (running_) return;
    running_ = true;
    nextProbeAtMs_ = Clock::nowMs();
    Net::addMonitor(this);
}

void ReachabilityMonitor::stop() {
    if (!running_) return;
    running_ = false;
    probe_.cancel();
    Net::removeMonitor(this);
}

void ReachabilityMonitor::tick() {
    if (!running_ || probe_.isPending()) return;
    double now = Clock::nowMs();
    if (now < nextProbeAtMs_) return;
    // Should the probe vanish without an answer (Net::shutdown), try again an interval from now.
    nextProbeAtMs_ = now + options_.intervalMs;
    probe_ = Net::probe(
        HttpRequest{.url = options_.probeUrl, .query = {}, .limits = options_.limits}, options_.method,
        [this](long) { onResult(true, {}); },
        [this](const NetError& error) { onResult(false, error.message); });
}

void ReachabilityMonitor::onResult(bool available, const std::string& reason) {
    // Replaces the due time set in tick(): a probe sent at 0 and answered at 800 is followed by
    // one at 5800 for an interval of 5000.
    nextProbeAtMs_ = Clock::nowMs() + options_.intervalMs;
    // Without hasResult_, a first answer of false would equal the initial available_ and go
    // unreported.
    if (hasResult_ && available == available_) return;
    hasResult_ = true;
    available_ = available;
    if (!available) Log::error("unreachable " + options_.probeUrl + ": " + reason);
    // A copy, and the last thing done: the handler may destroy this monitor.
    if (auto handler = onStatus_) handler(available);
}

} // namespace rt
