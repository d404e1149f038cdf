#pragma once
// The network of one runtime (see Net.h): the requests in flight (libcurl's multi handle, made on
// the first request and released by Net::shutdown), the reachability monitors being ticked, and the
// default limits.
#include "runtime/net/Net.h"

#include <memory>
#include <vector>

namespace rt {
class ReachabilityMonitor;
}

namespace rt::detail {

class NetTransfers;

struct NetState {
    NetState();
    ~NetState();
    NetState(const NetState&) = delete;
    NetState& operator=(const NetState&) = delete;

    std::unique_ptr<NetTransfers> transfers; // null until the first request, and after shutdown
    std::vector<ReachabilityMonitor*> monitors;
    NetLimits defaults{};
    // Set for headless runtimes (tests, play scripts), whose addresses all point at 127.0.0.1.
    bool thisMachineOnly = true;
};

} // namespace rt::detail
