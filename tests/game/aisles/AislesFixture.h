#pragma once
// Levels 6, 7, 10 and 11 opened alone by the game's screen manager, as the hub opens them, on a
// trip whose cart (colour 2) was chosen in level 0: script paths start at the level
// ("Level6Screen:door2"), its completion brings the real hub back. Time is the engine's virtual
// clock, 30 frames a second; the engine draws only for AisleScreenshotTest.
#include "../hub/HubFixture.h"
#include "../produce/ProduceFixture.h"
#include "cls/screens/Level10Screen.h"
#include "cls/screens/Level11Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "support/Screenshot.h"

#include <optional>
#include <string>
#include <vector>

namespace aislestest {

using cls::data::Repository;
using cls::screens::Level10Screen;
using cls::screens::Level11Screen;
using cls::screens::Level6Screen;
using cls::screens::Level7Screen;

class AisleTest : public hubtest::HubTest {
  protected:
    explicit AisleTest(bool draw = false) : HubTest(draw) {}

    void SetUp() override {
        HubTest::SetUp();
        restart();
    }

    // A fresh manager on a fresh game state, with the sounds and lines forgotten.
    void restart(const hubtest::Trip& trip = {.carrier = 2, .colour = 2}) {
        if (manager && manager->parent()) manager->parent()->removeChild(*manager);
        manager.reset();
        testsupport::resetGameState();
        startManager();
        setTrip(trip);
        rt::Audio::recorder().clear();
        lines.clear();
    }

    // Level n (6, 7, 10 or 11) from the manager; its start runs inside.
    template <class T> std::shared_ptr<T> open(int n) {
        switch (n) {
        case 6:
            manager->addLevel6Screen();
            break;
        case 7:
            manager->addLevel7Screen();
            break;
        case 10:
            manager->addLevel10Screen();
            break;
        case 11:
            manager->addLevel11Screen();
            break;
        default:
            ADD_FAILURE() << "not one of these aisles: " << n;
            return nullptr;
        }
        prefix_ = "Level" + std::to_string(n) + "Screen:";
        return level<T>(n);
    }

    // A path inside the open level.
    std::string in(const std::string& path) const { return prefix_ + path; }
    rt::MovieClipPtr clip(const std::string& path) const {
        return std::dynamic_pointer_cast<rt::MovieClip>(at(in(path)));
    }
    bool visible(const std::string& path) const {
        auto o = at(in(path));
        return o && o->visible();
    }
    void press(const std::string& path) { play("press " + in(path) + "\nrelease"); }
    void tap(const std::string& path) { play("tap " + in(path)); }

    // The sounds asked for since the last clear, in order (missing names too).
    static std::vector<std::string> sounds() { return producetest::soundsPlayed(); }

    std::optional<rt::Image> screenshot(const std::string& name) {
        return testsupport::saveScreenshot(engine, "aisles", name);
    }

  private:
    std::string prefix_;
};

class AisleScreenshotTest : public AisleTest {
  protected:
    AisleScreenshotTest() : AisleTest(true) {}
};

} // namespace aislestest
