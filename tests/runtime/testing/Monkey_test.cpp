/*
 * Lets the random-event exerciser loose on a toy game of screens, a dialog and buttons, and checks
 * both its reports: a full run without a fault, and an early stop that names the fault. The toy
 * game keeps a display list and a map of what each child is; showing and closing change both
 * together, and the guide reads both to tell the exerciser what is on show, top first. A faulty
 * button is built only into a Home made after the fault is set, so cases that use one replace the
 * first Home.
 */
#include "runtime/testing/Monkey.h"

#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/testing/ScriptRunner.h"
#include "support/Boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace rt;

namespace {

using testsupport::filledBox;

// A game of two screens and a dialog: Home (play, rate and whatever a case adds), Level (home_btn
// back to Home) and Rate, a small dialog that leaves Home's buttons free and closes by `close`.
struct ToyGame {
    Engine engine;
    ContainerPtr screens = make<Container>();
    // Keyed by the child's address. Each child of `screens` needs an entry here, because show()
    // and guide() look children up with at(), which throws for a missing key.
    std::map<const DisplayObject*, ShownScope> kinds;
    ContainerPtr home;
    // A case's faulty button on every Home.
    std::function<void(ToyGame&)> faulty;

    ToyGame() {
        engine.stage().addChild(screens);
        // `faulty` is still empty at this point, so this first Home never has the faulty button.
        home = showHome();
    }

    // A dialog sits at x 900, clear of Home's buttons, which end at x 580; they can still be
    // pressed while it is open.
    ContainerPtr show(const std::string& cls, bool dialog, double w = 1280, double h = 800) {
        auto c = filledBox(cls, dialog ? 900 : 0, 0, w, h);
        // A screen goes below every open dialog, as a game's screen manager puts it.
        int at = screens->numChildren();
        // Finds the lowest dialog and takes its index. With Home at 0 and Rate at 1, a new Level
        // goes in at 1, which gives Home, Level, Rate. With no dialog open it goes on top.
        for (int i = 0; !dialog && i < screens->numChildren(); ++i)
            if (kinds.at(screens->getChildAt(i).get()).dialog) {
                at = i;
                break;
            }
        screens->addChildAt(c, at);
        kinds[c.get()] = {cls, c, dialog};
        return c;
    }
    // Buttons hold their screen weakly, as it holds them.
    void close(const std::weak_ptr<Container>& weak) {
        // The locked pointer keeps the container alive until both the list and the map have
        // dropped it. If the container is already gone, the call does nothing.
        auto c = weak.lock();
        if (!c) return;
        screens->removeChild(*c);
        kinds.erase(c.get());
    }
    bool isOpen(const std::string& cls) const {
        for (auto& [_, k] : kinds)
            if (k.className == cls) return true;
        return false;
    }
    static void button(const ContainerPtr& on, const std::string& name, double x, double y,
                       std::function<void()> click) {
        auto b = filledBox(name, x, y, 80, 80);
        b->addEventListener(EventType::Click, [click](Event&) { click(); });
        on->addChild(b);
    }

    ContainerPtr showHome() {
        auto h = show("Home", false);
        // Home is closed before Level is shown; the other order would put two screens up at once,
        // which the exerciser reports as a fault.
        button(h, "play", 100, 600, [this, weak = std::weak_ptr<Container>(h)] {
            close(weak);
            auto level = show("Level", false);
            button(level, "home_btn", 50, 50, [this, weak = std::weak_ptr<Container>(level)] {
                close(weak);
                // `home` has to follow the Home on show, since the case without a way back closes
                // whatever `home` points to.
                home = showHome();
            });
        });
        button(h, "rate", 300, 600, [this] {
            // Rate leaves this button uncovered, so it can be pressed again while the dialog is
            // open. Without the check a healthy game would open Rate twice.
            if (isOpen("Rate")) return;
            auto rate = show("Rate", true, 300, 300);
            button(rate, "close", 100, 100, [this, weak = std::weak_ptr<Container>(rate)] { close(weak); });
        });
        if (faulty) button(h, "faulty", 500, 600, [this] { faulty(*this); });
        return h;
    }

    // The callback holds a plain pointer to this game, so the game must outlive the exerciser or
    // runner that is given the guide.
    MonkeyGuide guide() {
        return {.shown =
                    [this] {
                        std::vector<ShownScope> out;
                        // Children are stored bottom first, so the walk runs backwards: Home below
                        // Rate is returned as Rate, Home.
                        for (int i = screens->numChildren() - 1; i >= 0; --i)
                            out.push_back(kinds.at(screens->getChildAt(i).get()));
                        return out;
                    },
                .homeScreen = "Home",
                .homeButtons = {"home_btn", "close"}};
    }
};

} // namespace

TEST(Monkey, AHealthyGameRunsItsCountAndComesHomeEachTrip) {
    ToyGame game;
    Monkey monkey(game.engine, game.guide());
    auto report = monkey.run(3, 2000);
    EXPECT_EQ(report.fault, "");
    EXPECT_EQ(report.events, 2000u);
    EXPECT_EQ(report.tripsHome, 2000 / Monkey::kHomeEvery);
    EXPECT_GT(report.frames, report.events);
    // Dialogs share this container with the screens, so a single child means that Rate was closed
    // on the way home too.
    ASSERT_EQ(game.screens->numChildren(), 1);
    EXPECT_EQ(game.kinds.at(game.screens->getChildAt(0).get()).className, "Home");
}

TEST(Monkey, OneSeedPlaysOneGame) {
    auto play = [](std::uint64_t seed) {
        // Each play gets a new game, so the seed is the only thing that differs between runs.
        ToyGame game;
        Monkey monkey(game.engine, game.guide());
        return monkey.run(seed, 500);
    };
    auto a = play(11), b = play(11), c = play(12);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.lastEvents, b.lastEvents);
    EXPECT_NE(a.lastEvents, c.lastEvents);
}

// Each case adds one faulty button to Home; the walk must find it and say what it found.
TEST(Monkey, FindsEachKindOfFault) {
    struct Case {
        const char* name;
        std::function<void(ToyGame&)> fault;
        const char* said;
    };
    // Pressing the second case's button once may leave just one Rate, which is no fault; it takes
    // another press, or an ordinary Rate already open, to make two. Trap has no buttons at all, so
    // no step back can leave it.
    const Case cases[] = {
        {"a second screen over the first", [](ToyGame& g) { g.show("Level", false); },
         "more than one screen is shown (Level over Home)"},
        {"a dialog opened twice", [](ToyGame& g) { g.show("Rate", true, 100, 100); },
         "two dialogs Rate are open at once"},
        {"an error line", [](ToyGame&) { Log::line("[LINK]:[ERROR]:Error occurred!"); },
         "an error line was logged: [LINK]:[ERROR]:Error occurred!"},
        {"a screen without a way back",
         [](ToyGame& g) {
             g.close(g.home);
             g.show("Trap", false);
         },
         "Home is not reachable: after 40 steps back the game shows Trap"},
    };
    for (const Case& c : cases) {
        ToyGame game;
        // Set before showHome(), which decides there and then whether to add the button.
        game.faulty = c.fault;
        game.close(game.home);
        game.home = game.showHome();
        Monkey monkey(game.engine, game.guide());
        auto report = monkey.run(5, 20000);
        EXPECT_NE(report.fault.find(c.said), std::string::npos) << c.name << ": " << report.fault;
        // A count below the 20000 asked for shows that the run stopped at the fault.
        EXPECT_LT(report.events, 20000u) << c.name;
        EXPECT_FALSE(report.lastEvents.empty()) << c.name;
    }
}

// The tag alone does not decide: a [RUNTIME] line about a failed connection or download passes,
// while one about a missing frame label counts as an error without any [ERROR] mark.
TEST(Monkey, NetworkFailuresOfAHeadlessRunAreNoFault) {
    EXPECT_FALSE(Monkey::isErrorLine("[RUNTIME]: unreachable http://127.0.0.1:9/: Failed to connect"));
    EXPECT_FALSE(Monkey::isErrorLine("[RUNTIME]: download failed http://127.0.0.1:9/x: refused"));
    EXPECT_TRUE(Monkey::isErrorLine("[RUNTIME]: gotoAndStop: no frame label \"on\" in stage.main"));
    EXPECT_TRUE(Monkey::isErrorLine("[COOKIE]:[ERROR]: SAVE failed, cookies not on the device: *x"));
    EXPECT_FALSE(Monkey::isErrorLine("[TRACE]: Init ExitPrompt"));
}

TEST(Monkey, TheScriptCommandReportsTheRunOrTheFault) {
    ToyGame game;
    ScriptRunner runner(game.engine);
    runner.setMonkeyGuide(game.guide());
    ASSERT_TRUE(runner.runText("monkey 3 100"));
    const std::string& said = runner.loggedLines().back();
    EXPECT_TRUE(said.starts_with("[MONKEY]: seed 3: 100 events, ")) << said;
    EXPECT_TRUE(said.ends_with(" frames, 1 trips home, no fault")) << said;

    ToyGame broken;
    broken.faulty = [](ToyGame& g) { g.show("Level", false); };
    broken.close(broken.home);
    broken.home = broken.showHome();
    ScriptRunner failing(broken.engine);
    failing.setMonkeyGuide(broken.guide());
    // The fault fails the script as well, and its message carries the script's name and line
    // before the seed.
    EXPECT_FALSE(failing.runText("monkey 5 20000", "m.txt"));
    const std::string& last = failing.loggedLines().back();
    EXPECT_TRUE(last.starts_with("[SCRIPT]: error: m.txt:1: monkey seed 5: ")) << last;
    EXPECT_NE(last.find("more than one screen is shown"), std::string::npos) << last;
    // The events that led there come first, so the fault can be replayed.
    EXPECT_TRUE(failing.loggedLines().end()[-2].starts_with("[MONKEY]: event "))
        << failing.loggedLines().end()[-2];
}
