#pragma once
// The game's settings: every address and identifier that is not the game's own state, in one place.
//
// Two profiles. The device profile holds the real addresses; the loopback profile points every
// address at a port of 127.0.0.1 that this process holds closed (rt::closedLoopbackPort()), so a
// headless run or a test never reaches outside the machine and never finds anything answering.
// Loopback is the default: only the window build selects the device profile, and a test may point
// single addresses at its own server through current().
#include <array>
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
    // Store identifiers of the four titles on the exit dialog's tiles, in tile order.
    std::array<std::string, 4> exitGameStoreIds{"com.brightpebble.kidskitchen", "com.brightpebble.kidscars",
                                                "com.brightpebble.kidsfarm", "com.brightpebble.kidsbakery"};
    // The store's web details page up to and including "id=".
    std::string storePageBase;
    // The maker's privacy-policy page, shown in the policy dialog's web view.
    std::string policyUrl;
    // The page the house interstitial probes for reachability.
    std::string interstitialProbeUrl;
    // A reply of the pop-up data script advertising this key is not shown: it is this game.
    std::string interstitialOwnGameKey = "Zuziv-Erorov-Avi";
    // The ad network's identifiers of this game (the ad service is never started).
    std::string adMobApplicationId = "ca-app-pub-0000000000000000~0000000000";
    std::string adMobBannerId = "ca-app-pub-0000000000000000/0000000001";
    std::string adMobInterstitialId = "ca-app-pub-0000000000000000/0000000002";

    static Settings device();
    static Settings loopback();

    // The profile in use; loopback until selected otherwise.
    static Settings& current();
    static void select(Settings settings);
};

} // namespace cls::data
