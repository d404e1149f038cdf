#pragma once
// The hub's tests: the game's screen manager alone on a headless stage (or the whole game through
// Main), on the game tests' shared setup. The engine is not started, so scenarios of a minute of
// play stay quick; HubScreenshotTest starts it.
#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "runtime/app/Engine.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/TweenEngine.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hubtest {

using cls::data::Repository;
using cls::screens::LevelScreen;

// A shopping trip as Repository holds it.
struct Trip {
    int carrier = 1; // 1 basket, 2 cart
    int colour = 1;
    std::vector<int> list{};      // empty: not drawn yet
    std::vector<int> completed{}; // levels whose completed flag is set
    double completedLevels = 0;
};

class HubTest : public testsupport::GameTest {
  protected:
    explicit HubTest(bool draw = false) : GameTest({.draw = draw}) {}

    // The screen manager alone, with what AppInfo would have stored.
    void startManager() {
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = engine.stage().stageWidth();
        Repository::STAGE_HEIGHT = engine.stage().stageHeight();
        // Answered long ago: a title the hub hands back to shows no notice over what follows.
        cls::data::AppConfig::privacyOneTimeClickedStatus = true;
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        setScopes([this] { return manager->scopes(); });
    }

    static void setTrip(const Trip& trip) {
        Repository::skipIntroLvlScreen = true;
        Repository::selectedItem = trip.carrier;
        Repository::selectedItemColor = trip.colour;
        if (!trip.list.empty()) {
            Repository::levelsDecidedStatus = true;
            Repository::playableLevelsArray = trip.list;
            Repository::requiredCurrentLevels = static_cast<double>(trip.list.size());
        }
        for (int n : trip.completed) Repository::levelCompletedStatus(n) = true;
        Repository::completedLevels = trip.completedLevels;
    }

    // A new hub from the manager (its start runs inside).
    std::shared_ptr<LevelScreen> openHub() {
        manager->addLevelScreen();
        return hub();
    }
};

} // namespace hubtest
