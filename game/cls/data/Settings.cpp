#include "cls/data/Settings.h"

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
    return Settings{
        .moreGamesUrl = "http://127.0.0.1:9/",
        .mainXmlUrl = "http://127.0.0.1:9/config/main.xml",
        .probeUrl = "http://127.0.0.1:9/",
        .makerHost = "http://127.0.0.1:9",
        .storePageBase = "https://play.example.invalid/store/apps/details?id=",
        .policyUrl = "http://127.0.0.1:9/privacy.html",
        .interstitialProbeUrl = "http://127.0.0.1:9/",
    };
}

Settings& Settings::current() {
    static Settings settings = loopback();
    return settings;
}

void Settings::select(Settings settings) { current() = std::move(settings); }

} // namespace cls::data
