#pragma once
// Application state shared by every screen, dialog and service: plain static fields, read and written
// directly on the one thread. Numbers are NaN until their writer runs.
#include <limits>
#include <string>

namespace rt {
class Stage;
}

namespace cls::data {

class AppConfig {
  public:
    AppConfig() = delete;

    // Non-owning; set by AppInfo at start-up, the stage outlives the game.
    inline static rt::Stage* STAGE_REF = nullptr;
    // Read before the landscape lock.
    inline static double STAGE_WIDTH = std::numeric_limits<double>::quiet_NaN();
    inline static double STAGE_HEIGHT = std::numeric_limits<double>::quiet_NaN();

    // The ad-network wrapper's online flag; nothing sets it.
    inline static bool internetStatus = false;
    inline static bool adMobStatus = false;
    // Persisted under "privacyOneTimeClickedStatus".
    inline static bool privacyOneTimeClickedStatus = false;
    inline static bool preloadingPromptStatus = false;
    inline static std::string currentScreen;

    inline static bool bannerReceivedStatus = false;
    inline static bool interstitialReceivedStatus = false;
    inline static bool rewardedVideoAdReceivedStatus = false;

    // Every field back to its value at program start (tests start the game more than once).
    static void reset();
};

} // namespace cls::data
