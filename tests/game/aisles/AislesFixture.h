#pragma once
// Levels 6, 7, 10 and 11 opened alone by the game's screen manager, as the hub opens them, on a
// trip whose cart (colour 2) was chosen in level 0: script paths start at the level
// ("Level6Screen:door2"), its completion brings the real hub back. Time is the engine's virtual
// clock, 30 frames a second; the engine draws only for AisleScreenshotTest.
#include "../hub/HubFixture.h"
#include "../produce/ProduceFixture.h"
#include "cls/screens/Level10Screen.h"
#include "cls/screens/Level11Screen.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "game/toys_burgers/AisleScripts.h"
#include "support/Screenshot.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace aislestest {

using cls::data::Repository;
using cls::screens::Level10Screen;
using cls::screens::Level11Screen;
using cls::screens::Level6Screen;
using cls::screens::Level7Screen;

// Each level played from its start to the hub coming back, as play-script lines whose paths start
// at `screen` ("Level6Screen:"). Levels 6 and 7: the walk (and level 6's doors), a wrong item, the
// wanted one carried to the shopper.
inline std::string findItemScript(const std::string& screen, bool doors, int wanted) {
    const std::string& s = screen;
    std::string script = "wait 4200\n";
    if (doors) script += "tap " + s + "door2\ntap " + s + "door1\n";
    script += "tap " + s + "item" + std::to_string(wanted == 1 ? 2 : 1) + "\n";
    script += "press " + s + "item" + std::to_string(wanted) + "\nmove 640 400\nrelease\nmove " + s +
              "character\nwait 3200\n";
    return script;
}
// Level 10: a wrong dress, the right one, its wrong partner (the undo), the right dress again, then
// the slippers and the hat; each try is over 4 s after its tap.
inline std::string dressUpScript(const std::string& screen) {
    std::string script = "wait 5100\n";
    for (int garment : {1, 2, 1, 2, 4, 6})
        script += "tap " + screen + "item" + std::to_string(garment) + "\nwait 4000\n";
    return script;
}
// Level 11: hair, hair again with another option, then lips, eyes and accessories, each closed.
inline std::string makeOverScript(const std::string& screen) {
    const std::string& s = screen;
    std::string script = "wait 4100\n";
    for (auto [c, o] : {std::pair{1, 2}, {1, 3}, {2, 1}, {3, 4}, {4, 2}})
        script += "tap " + s + "btn" + std::to_string(c) + "\nwait 3600\ntap " + s + "item" +
                  std::to_string(c) + "btn" + std::to_string(o) + "\ntap " + s + "close_btn\nwait 4100\n";
    return script;
}

// The product a level open on the screen manager asks for (0 when it is not open).
template <class L> int wantedBy(const cls::ScreenManager& screens, int n) {
    auto level = std::dynamic_pointer_cast<L>(screens._levelScreens.at(static_cast<std::size_t>(n)));
    return level ? level->requiredItem() : 0;
}

// The lines that play listed level n, open on the game's screen manager, from its start to its
// completion; empty for a level no script plays.
inline std::string levelScript(const cls::ScreenManager& screens, int n) {
    const std::string screen = "Level" + std::to_string(n) + "Screen:";
    switch (n) {
    case 1:
    case 5:
        return producetest::weighingScript(screen.substr(0, screen.size() - 1),
                                           wantedBy<cls::screens::WeighingScreen>(screens, n));
    case 2:
        return aisletest::toyAisleScript(screen.substr(0, screen.size() - 1),
                                         wantedBy<cls::screens::Level2Screen>(screens, 2));
    case 3:
        return aisletest::burgerScript(screen.substr(0, screen.size() - 1));
    case 6:
        return findItemScript(screen, true, wantedBy<Level6Screen>(screens, 6));
    case 7:
        return findItemScript(screen, false, wantedBy<Level7Screen>(screens, 7));
    case 10:
        return dressUpScript(screen);
    case 11:
        return makeOverScript(screen);
    default:
        return {};
    }
}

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

    // The success has just been shown: the cover starts 3 s later, not before, and the hub follows.
    void expectTheCoverAfterTheWait() {
        seconds(2.8);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
        seconds(0.3);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
        ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 3));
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
