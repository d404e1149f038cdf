/*
 * Gives range-checked access to the per-level completion flags and restates the in-class initial
 * values in reset(). A field added to the header needs a line there too, or its value survives the
 * reset.
 */
#include "cls/data/Repository.h"

#include <cassert>

namespace cls::data {

bool& Repository::levelCompletedStatus(int n) {
    // Level 13 or -1 stops a debug build here; with asserts compiled out, at() throws instead.
    assert(n >= 0 && n < kLevelCount);
    return levelCompleted_.at(static_cast<std::size_t>(n));
}

void Repository::reset() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    STAGE_REF = nullptr;
    STAGE_WIDTH = STAGE_HEIGHT = nan;
    soundStatus = true;
    MUSIC_VOLUME = 1;
    cookieStatus = false;
    internetStatus = false;
    currentScreen.clear();
    ration = nan;
    currentLevel = 0;
    selectedItem = selectedItemColor = nan;
    skipIntroLvlScreen = false;
    levelsDecidedStatus = false;
    playableLevelsArray.clear();
    unlockedCurrentLevels = 3;
    requiredCurrentLevels = nan;
    requiredArray.clear();
    completedLevels = 0;
    framePosArray = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    exitPromptStatus = ratePromptStatus = neverRateStatus = false;
    _market = "market://details?id=";
    levelCompleted_.fill(false);
}

} // namespace cls::data
