#pragma once
// A weighing level on its own, on the game tests' shared setup with the stage in Repository: the
// level dressed in its library symbol and added to the stage as the screen manager would, its
// callbacks counted, and play-script paths that start at the level ("bg.item3",
// "prompt_cantar.cantar.hitZone"). The engine is only started (and frames drawn) for tests that
// take screenshots, so a minute of play stays quick.
#include "cls/data/Repository.h"
#include "cls/screens/Level1Screen.h"
#include "cls/screens/Level5Screen.h"
#include "cls/utils/AssetLibrary.h"
#include "runtime/app/Engine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/testing/ScriptRunner.h"
#include "support/GameFixture.h"
#include "support/LevelScripts.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace producetest {

using cls::data::Repository;
using cls::screens::WeighingScreen;
using testsupport::rgbAt;

using testsupport::weighingScript;

class LevelTest : public testsupport::GameTest {
  protected:
    explicit LevelTest(bool draw = false) : GameTest({.draw = draw, .alone = true, .seed = 11}) {}

    // A fresh run on the same engine: no level, the game's state as at program start.
    void restart() {
        level.reset();
        freshRun();
        lines.clear();
        hubAdds = destroys = nextAdds = 0;
    }

    // Level 1 or 5, dressed and on the stage; its start runs inside the add.
    void open(int n) {
        cls::Callback toHub = [this] { ++hubAdds; };
        cls::Callback destroy = [this] {
            ++destroys;
            if (level && level->parent()) level->parent()->removeChild(*level);
        };
        cls::Callback next = [this] { ++nextAdds; };
        if (n == 1)
            level = rt::make<cls::screens::Level1Screen>(cls::Callback{}, toHub, cls::Callback{},
                                                         cls::Callback{}, cls::Callback{}, cls::Callback{},
                                                         cls::Callback{}, destroy, next);
        else
            level = rt::make<cls::screens::Level5Screen>(cls::Callback{}, toHub, cls::Callback{},
                                                         cls::Callback{}, cls::Callback{}, cls::Callback{},
                                                         cls::Callback{}, destroy, next);
        ASSERT_TRUE(cls::utils::AssetLibrary::get().applySymbol(*level, level->className()));
        engine.stage().addChild(level);
        setScopes([this]() -> std::vector<rt::ScriptScope> {
            if (!level || !level->parent()) return {};
            return {{level->className(), level}};
        });
    }

    template <class T = rt::DisplayObject> std::shared_ptr<T> at(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(GameTest::at(path));
    }
    rt::MovieClipPtr clip(const std::string& path) const { return at<rt::MovieClip>(path); }

    // The shelf screen holding product n (1 to 9 on the first, 10 to 18 on the second).
    static int screenOf(int n) { return n <= 9 ? 1 : 2; }
    // Any product other than n on the same shelf screen.
    static int neighbourOf(int n) { return n == 1 ? 2 : (n == 10 ? 11 : n - 1); }

    // From the start to the products listening: the walk (3 s) and the card (1 s).
    void walkIn() { seconds(4.2); }
    // Level 1 on its first shelf screen, walked in, the wanted product picked and carried to x, y.
    void dragWantedTo(double x, double y) {
        open(1);
        walkIn();
        play("press bg.item" + std::to_string(level->requiredItem()) + "\nmove " + std::to_string(int(x)) +
             " " + std::to_string(int(y)) + "\nrelease");
    }
    // Presses product n and drops it into the empty bag, then waits for the full bag's slide.
    void bagProduct(int n) {
        play("press bg.item" + std::to_string(n) + "\nmove punga.hitZone\nrelease");
        seconds(3.2);
    }
    void scrollTo(int screen) {
        if (level->currentScreen() == screen) return;
        play(screen == 2 ? "tap next" : "tap back");
        seconds(4.2);
    }
    // Step 1 right: find the wanted product, bag it, confirm it; then the card leaves (3 s) and the
    // full bag slides in (1.5 s).
    void passStep1() {
        int wanted = level->requiredItem();
        scrollTo(screenOf(wanted));
        bagProduct(wanted);
        play("press punga_plina\nrelease");
        seconds(4.7);
    }
    // Step 2 right: the bag onto the scale, the key of the product, the receipt (1 s).
    void passStep2() {
        play("press punga_plina\nmove prompt_cantar.cantar.hitZone\nrelease");
        int n = level->selectedItem();
        if (n > 9) play("tap prompt_cantar.next");
        play("tap prompt_cantar.btn" + std::to_string(n));
        seconds(1.2);
    }
    // Step 3: the label onto the bag.
    void passStep3() { play("press prompt_cantar.cantar.chitanta\nmove punga_plina.hitZone\nrelease"); }

    // Saves the frame on screen (an engine that draws: see ScreenshotTest) under <build>/screenshots/produce/
    // and reads it back for checks.
    std::optional<rt::Image> screenshot(const std::string& name) {
        return testsupport::saveScreenshot(engine, "produce", name);
    }

    std::shared_ptr<WeighingScreen> level;
    int hubAdds = 0, destroys = 0, nextAdds = 0;

    void TearDown() override {
        level.reset();
        GameTest::TearDown();
    }
};

// The same with the engine started, so frames are drawn and can be saved.
class ScreenshotTest : public LevelTest {
  protected:
    ScreenshotTest() : LevelTest(true) {}
};

} // namespace producetest
