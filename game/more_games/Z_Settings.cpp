/*
 * Builds the two address profiles and holds the one set of settings the kit reads.
 */
#include "more_games/Z_Settings.h"

#include "runtime/net/ClosedPort.h"

namespace more_games {

Z_Settings Z_Settings::device() {
    // Fields not named here keep the defaults of the struct.
    return Z_Settings{
        .partnerHost = "https://promo.partner.example",
        .networkHost = "https://feeds.partner-network.example",
        .probeUrl = "https://track.partner.example/",
    };
}

Z_Settings Z_Settings::loopback() {
    const std::string host = "http://127.0.0.1:" + std::to_string(rt::closedLoopbackPort());
    return Z_Settings{
        .partnerHost = host,
        .networkHost = host,
        .probeUrl = host + "/",
    };
}

Z_Settings& Z_Settings::current() {
    // Made on first use and handed out by reference, so assigning to it changes what later readers
    // see.
    static Z_Settings settings = loopback();
    return settings;
}

} // namespace more_games
