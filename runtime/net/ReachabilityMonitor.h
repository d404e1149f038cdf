#pragma once
// Watches whether one address answers. Probes it when started and then again every interval of
// rt::Clock time, counted from the end of the previous probe (probes never overlap). Reports its
// first result and every change, never an unchanged one. A probe is "available" when the address
// answers with a status below 400.
//
// Ticked by Net::update(); the status handler runs from there too. The handler may stop or destroy
// the monitor. Not copyable or movable: Net keeps a pointer to it while it runs.
#include "runtime/net/Net.h"

#include <functional>
#include <string>

namespace rt {

struct ReachabilityOptions {
    std::string probeUrl{};
    double intervalMs = 5000; // rt::Clock milliseconds
    ProbeMethod method = ProbeMethod::Head;
    NetLimits limits{.connectTimeoutMs = 5000, .totalTimeoutMs = 10'000};
};

class ReachabilityMonitor {
  public:
    using StatusHandler = std::function<void(bool available)>;

    ReachabilityMonitor(ReachabilityOptions options, StatusHandler onStatus);
    ~ReachabilityMonitor();
    ReachabilityMonitor(const ReachabilityMonitor&) = delete;
    ReachabilityMonitor& operator=(const ReachabilityMonitor&) = delete;

    // The first probe goes out on the next Net::update(). Starting a running monitor does nothing.
    void start();
    // Drops a probe in flight; no event follows. The last known status is kept, so a restart
    // reports only a change from it.
    void stop();

    bool isRunning() const { return running_; }
    bool hasResult() const { return hasResult_; }
    // False until the first result.
    bool isAvailable() const { return available_; }
    bool isProbing() const { return probe_.isPending(); }
    const ReachabilityOptions& options() const { return options_; }

  private:
    friend class Net;
    void tick();
    void onResult(bool available, const std::string& reason);

    ReachabilityOptions options_;
    StatusHandler onStatus_;
    Download probe_;
    bool running_ = false;
    bool hasResult_ = false;
    bool available_ = false;
    double nextProbeAtMs_ = 0;
};

} // namespace rt
