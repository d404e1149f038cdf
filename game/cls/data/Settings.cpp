/*
 * Builds the two address profiles and holds the one in use. current() hands out a reference to a
 * single object and select() assigns over it, so references taken earlier stay valid and see the
 * new values.
 */
#include "cls/data/Settings.h"

#include "runtime/net/ClosedPort.h"

namespace cls::data {

Settings Settings::device() {
    return Settings{
        .moreGamesUrl = "https://games.shopgame.example/",
        .mainXmlUrl = "https://games.shopgame.example/config/main.xml",
        .probeUrl = "https://www.example.com/",
        .makerHost = "https://games.shopgame.example",
        .storePageBase = "https://play.example.invalid/store/apps/details?id=",
        .policyUrl = "https://games.shopgame.example/privacy.html",
        .interstitialProbeUrl = "https://www.example.com/",
    };
}

Settings Settings::loopback() {
    // The port is asked for once, so all addresses built from host share it.
    const std::string host = "http://127.0.0.1:" + std::to_string(rt::closedLoopbackPort());
    return Settings{
        .moreGamesUrl = host + "/",
        .mainXmlUrl = host + "/config/main.xml",
        .probeUrl = host + "/",
        .makerHost = host,
        .storePageBase = "https://play.example.invalid/store/apps/details?id=",
        .policyUrl = host + "/privacy.html",
        .interstitialProbeUrl = host + "/",
    };
}

Settings& Settings::current() {
    // Built on the first call, even when that call comes from select(), which then overwrites it.
    static Settings settings = loopback();
    return settings;
}

void Settings::select(Settings settings) { current() = std::move(settings); }

} // namespace cls::data
