#pragma once
// Game state shared by every screen and dialog: plain static fields, read and written directly on the
// one thread. Only soundStatus is persisted (through Cookie); the rest starts afresh at every launch,
// so a restart begins a new shopping trip. Numbers are NaN until their writer runs.
#include <array>
#include <limits>
#include <string>
#include <vector>

namespace rt {
class Stage;
}

namespace cls::data {

class Repository {
  public:
    Repository() = delete;

    // Non-owning; set by AppInfo at start-up.
    inline static rt::Stage* STAGE_REF = nullptr;
    // Read after the first landscape lock.
    inline static double STAGE_WIDTH = std::numeric_limits<double>::quiet_NaN();
    inline static double STAGE_HEIGHT = std::numeric_limits<double>::quiet_NaN();

    // The sound switch; persisted under "soundStatus".
    inline static bool soundStatus = true;
    // Master volume at start.
    inline static int MUSIC_VOLUME = 1;
    // The persistence store is open.
    inline static bool cookieStatus = false;
    // Result of the last reachability event.
    inline static bool internetStatus = false;
    // Short class name of the screen that started last.
    inline static std::string currentScreen;
    inline static double ration = std::numeric_limits<double>::quiet_NaN();

    // The shopping trip.
    inline static int currentLevel = 0;
    // 1 basket, 2 cart.
    inline static double selectedItem = std::numeric_limits<double>::quiet_NaN();
    // Frame of the chosen carrier colour.
    inline static double selectedItemColor = std::numeric_limits<double>::quiet_NaN();
    inline static bool skipIntroLvlScreen = false;
    inline static bool levelsDecidedStatus = false;
    // Level numbers in list order.
    inline static std::vector<int> playableLevelsArray;
    inline static double unlockedCurrentLevels = 3;
    inline static double requiredCurrentLevels = std::numeric_limits<double>::quiet_NaN();
    inline static std::vector<int> requiredArray;
    inline static double completedLevels = 0;
    // Frame of the product variant each level put into the carrier, indexed by level number; twelve
    // entries (0 to 11): level 12 has none.
    inline static std::vector<int> framePosArray{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    // The dialogs.
    inline static bool exitPromptStatus = false;
    inline static bool ratePromptStatus = false;
    inline static bool neverRateStatus = false;
    // The store app link; the application identifier follows.
    inline static std::string _market = "market://details?id=";

    static constexpr int kLevelCount = 13;
    // The flag "level" + n + "CompletedStatus", reached through n (0 to 12).
    static bool& levelCompletedStatus(int n);

    static void reset();

  private:
    inline static std::array<bool, kLevelCount> levelCompleted_{};
};

} // namespace cls::data
