#pragma once
// The kit's settings: the partners' hosts, the probe address, the analytics property and
// collector, the installed-apps list of the desktop extension and the download limits.
//
// Loopback is the default: every address points at the port of 127.0.0.1 this process holds closed
// (rt::closedLoopbackPort()), where nothing answers, so a run or a test never reaches outside the
// machine unless it selects the device profile or points an address at its own server.
#include "runtime/apps/InstalledApps.h"
#include "runtime/net/Net.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace more_games {

struct Z_Settings {
    // Host of the partner's feeds ("/moregames/moregames_config.xml" and its siblings).
    std::string partnerHost;
    // Host of the partner network's feeds.
    std::string networkHost;
    // The probe address of the reachability monitor: the partner's tracking host.
    std::string probeUrl;
    // How often the probe asks again, in clock milliseconds.
    double probeIntervalMs = 5000;
    std::string trackId = "UA-00000000-1";
    // Where analytics hits go; empty keeps them in memory.
    std::string collectorUrl{};
    // What the desktop extension reports as installed.
    std::vector<std::string> installedApps{};
    // The platform's extension; null builds the desktop one from installedApps.
    std::function<std::shared_ptr<rt::AppsExtension>()> appsExtension{};
    // Every feed and picture download obeys these: a reply that hangs ends as a failure.
    rt::NetLimits limits{.connectTimeoutMs = 10'000,
                         .totalTimeoutMs = 20'000,
                         .maxBodyBytes = 4u << 20,
                         .maxImagePixels = 1024 * 1024};

    static Z_Settings device();
    static Z_Settings loopback();
    // Loopback until selected otherwise.
    static Z_Settings& current();
};

} // namespace more_games
