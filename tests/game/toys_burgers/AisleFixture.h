#pragma once
// The toy aisle and the burger counter on the game's own screen manager, as the hub opens them,
// on a trip that lists both first (the panel shows its first two entries): completions bring the
// real hub back, the next-level button opens the real next level. Paths of play-script lines start
// at the screens ("Level2Screen:item3"). Time is the engine's virtual clock, 30 frames a second;
// AisleScreenshotTest starts the engine to draw.
#include "AisleScripts.h"
#include "cls/screens/Level2Screen.h"
#include "cls/screens/Level3Screen.h"
#include "cls/utils/Use.h"
#include "game/hub/HubFixture.h"
#include "support/Screenshot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aisletest {

using cls::data::Repository;
using cls::screens::Level2Screen;
using cls::screens::Level3Screen;
using cls::screens::LevelShell;

inline std::string num(const std::string& prefix, int n) { return prefix + std::to_string(n); }

class AisleTest : public hubtest::HubTest {
  protected:
    explicit AisleTest(bool draw = false) : HubTest(draw) {}

    void SetUp() override {
        HubTest::SetUp();
        startManager();
        setTrip({.carrier = 2, .colour = 2, .list = {3, 2, 1}});
    }

    // The first seed from which the toy aisle's draw gives `toy` (the draw is the level's first).
    static std::uint64_t seedFor(int toy) {
        for (std::uint64_t s = 1;; ++s) {
            rt::Random::seed(s);
            if (static_cast<int>(cls::utils::Use::randomRange(1, Level2Screen::kTotalItems)) == toy) return s;
        }
    }

    // Play-script lines; a tap that lands on something else than its target fails the test too.
    void play(const std::string& text) {
        const std::size_t before = lines.size();
        HubTest::play(text);
        for (std::size_t i = before; i < lines.size(); ++i)
            EXPECT_FALSE(lines[i].starts_with("[SCRIPT]: warning")) << lines[i];
    }

    std::shared_ptr<Level2Screen> toys() const { return level<Level2Screen>(2); }
    std::shared_ptr<Level3Screen> burger() const { return level<Level3Screen>(3); }

    // Level 2 wanting `toy`, just started.
    void openToys(int toy) {
        rt::Random::seed(seedFor(toy));
        manager->addLevel2Screen();
        ASSERT_TRUE(toys());
        ASSERT_EQ(toys()->requiredItem(), toy);
    }
    void openBurger() {
        manager->addLevel3Screen();
        ASSERT_TRUE(burger());
    }

    // ---- level 2 (the pieces of AisleScripts.h) ----
    void pickToy() { play(pickToyScript("Level2Screen", toys()->requiredItem())); }
    void toTheTray() { play(trayScript("Level2Screen")); }
    void place(int p) { play(placeScript("Level2Screen", p)); }
    // A toy of 1 to 7 from the shelf to its sixth part.
    void assemble() { play(toyAisleScript("Level2Screen", toys()->requiredItem())); }

    // ---- level 3 ----
    void openBun() { play(openBunScript("Level3Screen")); }
    void serveIngredient() {
        const int n = burger()->currentItem();
        play(ingredientScript("Level3Screen", Level3Screen::subItemsArray[static_cast<std::size_t>(n)]));
    }
    void sauces() { play(saucesScript("Level3Screen")); }
    void wholeBurger() { play(burgerScript("Level3Screen")); }

    // The hub is back and its start has settled.
    bool backAtTheHub(double limit = 8) {
        if (!runUntil([this] { return hub() != nullptr; }, limit)) return false;
        seconds(1.5);
        return true;
    }
    // How many hubs are on the manager now.
    int hubsShown() const {
        int n = 0;
        for (const auto& c : manager->children()) n += manager->classNameOf(*c) == "LevelScreen";
        return n;
    }
    // The level's product in the cart and its entry of the list ticked.
    void expectDeliveredOnTheHub(int level, int frame) {
        auto product = findAs<rt::MovieClip>("LevelScreen:character.cart.cos.items." + num("item", level));
        ASSERT_TRUE(product);
        EXPECT_TRUE(product->visible());
        EXPECT_EQ(product->currentFrame(), frame);
        EXPECT_TRUE(shown("LevelScreen:list." + num("item", level) + ".ok"));
    }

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
};

class AisleScreenshotTest : public AisleTest {
  protected:
    AisleScreenshotTest() : AisleTest(true) {}
    std::optional<rt::Image> screenshot(const std::string& name) {
        return testsupport::saveScreenshot(engine, "toys_burgers", name);
    }
};

} // namespace aisletest
