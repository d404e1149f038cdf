#pragma once
// The game's settings: every address and identifier that is not the game's own state, in one place.
//
// Two profiles. The device profile holds the real addresses; the loopback profile points every
// address at 127.0.0.1 (port 9, where nothing answers), so a headless run or a test never reaches
// outside the machine. Loopback is the default: only the window build selects the device profile,
// and a test may point single addresses at its own server through current().
#include <string>

namespace cls::data {

struct Settings {
    // The maker's web site; the more-games panel probes it for reachability.
    std::string moreGamesUrl;
    // The main remote-configuration document, the first the reader loads.
    std::string mainXmlUrl;
    // The page the reachability monitor probes: the secure address of a public web page.
    std::string probeUrl;
    // Host of the maker's data scripts (/data/getdata.php, /data/getdatapop.php).
    std::string makerHost;
    // Value of the `game` query key of the maker's data scripts.
    std::string makerGameKey = "Zuziv-Erorov-Avi";
    // Store identifiers of the maker's two other titles on the hub's shop background.
    std::string hubGame1StoreId = "com.brightpebble.kidskitchen";
    std::string hubGame2StoreId = "com.brightpebble.kidscars";

    static Settings device();
    static Settings loopback();

    // The profile in use; loopback until selected otherwise.
    static Settings& current();
    static void select(Settings settings);
};

} // namespace cls::data
