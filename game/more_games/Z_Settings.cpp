#include "more_games/Z_Settings.h"

namespace more_games {

Z_Settings Z_Settings::device() {
    return Z_Settings{
        .partnerHost = "https://promo.partner.example",
        .networkHost = "https://feeds.partner-network.example",
        .probeUrl = "https://track.partner.example/",
    };
}

Z_Settings Z_Settings::loopback() {
    return Z_Settings{
        .partnerHost = "http://127.0.0.1:9",
        .networkHost = "http://127.0.0.1:9",
        .probeUrl = "http://127.0.0.1:9/",
    };
}

Z_Settings& Z_Settings::current() {
    static Z_Settings settings = loopback();
    return settings;
}

} // namespace more_games
