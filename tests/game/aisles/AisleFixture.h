#pragma once
// The aisles (levels 2, 3, 6, 7, 10 and 11) opened alone by the game's screen manager, as the hub
// opens them, on a trip whose cart (colour 2) was chosen in level 0 and whose list holds the
// burger counter, the toy aisle and level 1 (the panel shows its first two entries): completions
// bring the real hub back, the next-level button opens the real next level. Script paths start at
// the level ("Level6Screen:door2"; in() adds the open level's own). Time is the engine's virtual
// clock, 30 frames a second; the engine draws only for AisleScreenshotTest. The levels' play
// scripts are the shared ones (support/LevelScripts.h).
#include "../hub/HubFixture.h"
#include "cls/screens/Level10Screen.h"
#include "cls/screens/Level11Screen.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level3Screen.h"
#include "cls/screens/Level6Screen.h"
#include "cls/screens/Level7Screen.h"
#include "cls/utils/Use.h"
#include "support/LevelScripts.h"
#include "support/Screenshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aisletest {

using namespace testsupport; // the play scripts
using cls::data::Repository;
using cls::screens::Level10Screen;
using cls::screens::Level11Screen;
using cls::screens::Level2Screen;
using cls::screens::Level3Screen;
using cls::screens::Level6Screen;
using cls::screens::Level7Screen;
using cls::screens::LevelShell;

inline std::string num(const std::string& prefix, int n) { return prefix + std::to_string(n); }

class AisleTest : public hubtest::HubTest {
  protected:
    explicit AisleTest(bool draw = false) : HubTest(draw) {}

    void SetUp() override {
        HubTest::SetUp();
        restart();
    }

    // A fresh manager on a fresh game state, with the sounds and lines forgotten.
    void restart(const hubtest::Trip& trip = {.carrier = 2, .colour = 2, .list = {3, 2, 1}}) {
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

    // The first seed from which the toy aisle's draw gives `toy` (the draw is the level's first).
    static std::uint64_t seedFor(int toy) {
        for (std::uint64_t s = 1;; ++s) {
            rt::Random::seed(s);
            if (static_cast<int>(cls::utils::Use::randomRange(1, Level2Screen::kTotalItems)) == toy) return s;
        }
    }
    std::shared_ptr<Level2Screen> toys() const { return level<Level2Screen>(2); }
    std::shared_ptr<Level3Screen> burger() const { return level<Level3Screen>(3); }
    // Level 2 wanting `toy`, just started.
    void openToys(int toy) {
        rt::Random::seed(seedFor(toy));
        manager->addLevel2Screen();
        prefix_ = "Level2Screen:";
        ASSERT_TRUE(toys());
        ASSERT_EQ(toys()->requiredItem(), toy);
    }
    void openBurger() {
        manager->addLevel3Screen();
        prefix_ = "Level3Screen:";
        ASSERT_TRUE(burger());
    }

    // ---- level 2, piece by piece ----
    void pickToy() { play(pickToyScript("Level2Screen", toys()->requiredItem())); }
    void toTheTray() { play(trayScript("Level2Screen")); }
    void place(int p) { play(placeScript("Level2Screen", p)); }
    // A toy of 1 to 7 from the shelf to its sixth part.
    void assemble() { play(toyAisleScript("Level2Screen", toys()->requiredItem())); }

    // ---- level 3, piece by piece ----
    void openBun() { play(openBunScript("Level3Screen")); }
    void serveIngredient() {
        const int n = burger()->currentItem();
        play(ingredientScript("Level3Screen", Level3Screen::subItemsArray[static_cast<std::size_t>(n)]));
    }
    void sauces() { play(saucesScript("Level3Screen")); }
    void wholeBurger() { play(burgerScript("Level3Screen")); }

    // Play-script lines; a tap that lands on something else than its target fails the test too.
    void play(const std::string& text) {
        const std::size_t before = lines.size();
        HubTest::play(text);
        for (std::size_t i = before; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i].starts_with("[SCRIPT]: warning")) << lines[i];
    }

    // The success has just been shown: the cover starts 3 s later, not before, and the hub follows.
    void expectTheCoverAfterTheWait() {
        seconds(2.8);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 0);
        seconds(0.3);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
        ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 3));
    }
    // How many hubs are on the manager now.
    int hubsShown() const {
        int n = 0;
        for (const auto& c : manager->children()) n += manager->classNameOf(*c) == "LevelScreen";
        return n;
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
    // A press or a tap at the thing inside the open level, as play() without its check: it may be
    // meant to reach what lies on top.
    void press(const std::string& path) { HubTest::play("press " + in(path) + "\nrelease"); }
    void tap(const std::string& path) { HubTest::play("tap " + in(path)); }

    std::shared_ptr<rt::MovieClip> clipAt(const std::string& path) const {
        return findAs<rt::MovieClip>(path);
    }
    bool listens(const std::string& path, std::string_view type) const {
        auto d = find(path);
        return d && cls::utils::Use::checkEvent(*d, type);
    }
    double x(const std::string& path) const {
        auto d = find(path);
        return d ? d->x() : -1e9;
    }

    // The sounds asked for since the last clear, in order (missing names too).
    static std::vector<std::string> sounds() { return soundsPlayed(); }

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

} // namespace aisletest
