// The level-screen shell: the empty levels 4, 8 and 9 as the screen manager makes them, the row and
// its ways out, the step-name rule, the drag rule and hint, and the completion with its race
// against the row.
#include "FrontFixture.h"
#include "cls/ScreenManager.h"
#include "cls/screens/LevelShell.h"
#include "cls/utils/AssetLibrary.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tween.h"

#include <cmath>

using cls::data::Repository;
using cls::screens::LevelShell;

namespace {

// A level with a small game of its own, made by the test: its callbacks are the manager's, its
// destroy callback takes it off the manager.
class ProbeLevel : public LevelShell {
  public:
    // The callbacks are matched by position, so their order must stay that of the base class's
    // list. The destroy callback calls self() only when it runs, not during construction, and it
    // holds the manager by reference, so the manager must outlive any call to it. With withNext,
    // "Level5Screen" gets the operation "addLevel6Screen"; otherwise the last callback is empty.
    ProbeLevel(const std::string& className, cls::ScreenManager& m, bool withNext)
        : LevelShell({.className = className},
                     {m.operation("addTitleScreen"), m.operation("addLevelScreen"),
                      m.operation("addPreloadingPrompt"), m.operation("addMoreGamesPrompt"),
                      m.operation("addExitPrompt"), m.operation("addInterstitialPrompt"),
                      m.operation("addRatePrompt"), [this, &m] { m.destroyObj(self()); },
                      withNext ? m.operation("addLevel" + std::to_string(levelOf(className) + 1) + "Screen")
                               : cls::Callback{}}) {}

    // Skips the five letters of "Level" and reads digits up to the first other character, so
    // "Level12Screen" gives 12. A name with no number at that place makes std::stoi throw.
    static int levelOf(const std::string& name) { return std::stoi(name.substr(5)); }

    // Names of the step handlers in the order they ran; the tests compare this list to see which
    // step a name was resolved to.
    std::vector<std::string> calls;
    // Read by showItems(), so a test must set it before it adds the probe to the manager.
    bool playDrag = false;
    int drops = 0;

    using LevelShell::beginStep;
    using LevelShell::callStep;
    using LevelShell::completeLevel;
    using LevelShell::completeNow;
    using LevelShell::nextStep;
    using LevelShell::setStep;
    using LevelShell::unwireStep;
    using LevelShell::wireStep;
    // Stands in for a choice made in play: completion later stores this value as the level's
    // variant in Repository::framePosArray.
    void deliver(double variant) { selectedItem_ = variant; }

  protected:
    // The lookup may find nothing, since a probe can wear art that has no dragItem.
    void hideItems() override {
        if (auto d = getChildByName("dragItem")) d->setVisible(false);
    }
    void showItems() override {
        // Plain recorders for two steps. There is deliberately no "finishStep1" and no "dragStep1"
        // here: the step tests count on those names being unknown. Each lambda keeps its own copy
        // of the name because it runs long after the loop.
        for (const char* name : {"clickStep1", "clickStep2", "beginStep1", "beginStep2", "beginStep3"}) {
            std::string n = name;
            addStepHandler(n, [this, n](rt::Event&) { calls.push_back(n); });
        }
        // Without the drag game nothing begins by itself; the test calls beginStep() when it is
        // ready.
        if (!playDrag) return;
        // The first two names replace their recorders, while beginStep2 keeps its own and so marks
        // the arrival at step 2. beginStep() comes last because it looks up "beginStep1" at once.
        addStepHandler("beginStep1", &ProbeLevel::beginStep1);
        addStepHandler("clickStep1", &ProbeLevel::clickStep1);
        addStepHandler("dragStep1", &ProbeLevel::dragStep1);
        beginStep();
    }

  private:
    void beginStep1() {
        calls.push_back("beginStep1");
        pointHint(*getChildByName("item"), HintPlacement::Local);
        // Resolved now, in step 1, to "clickStep1". It listens for the press rather than the
        // click, so that the drag can start while the pointer is still down.
        wireStep(*getChildByName("item"), rt::EventType::MouseDown, "clickStep");
    }
    void clickStep1(rt::Event&) {
        calls.push_back("clickStep1");
        // Must happen while the step is still 1: the name is built from the current step, so after
        // nextStep() it would mean "clickStep2" and leave this listener in place.
        unwireStep(*getChildByName("item"), rt::EventType::MouseDown, "clickStep");
        hideHint();
        startDrag(*getChildByName("dragItem"), true);
    }
    void dragStep1(rt::Event& e) {
        auto drag = getChildByName("dragItem");
        // The object is moved first and tested afterwards, so the drop is judged at the new
        // pointer position and not at the one before.
        followPointer(*drag, e, PointerSpace::Screen);
        if (dropWhenOver(*drag, hitPart(*getChildByName("target")))) {
            ++drops;
            // Runs only on the move that drops the object, and starts beginStep2 from within this
            // handler.
            nextStep();
        }
    }
};

// Puts a real screen manager on the engine's stage and drives it with play-script lines, so taps
// go through the same hit testing and callbacks as in the game. A test may add a probe level
// beside the manager's own screens.
class LevelShellTest : public fronttest::FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        // Set before the manager exists and cleared only after it is gone, so the screens it makes
        // can rely on it throughout.
        Repository::STAGE_REF = &engine.stage();
        // Level 12 leads to the title, which would open the one-time notice on top.
        cls::data::AppConfig::privacyOneTimeClickedStatus = true;
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        runner = std::make_unique<rt::ScriptRunner>(engine);
        // The list is built anew at each call, so it follows screens that come and go and also a
        // manager that a test has replaced.
        runner->setScopeProvider([this] {
            std::vector<rt::ScriptScope> out;
            // The manager did not make the probe, so it is listed here by its class name. Once it
            // has left the manager it has no parent and can no longer be tapped.
            if (probe && probe->parent()) out.push_back({probe->className(), probe});
            for (auto& s : manager->scopes()) out.push_back(s);
            return out;
        });
    }
    void TearDown() override {
        // The probe's callbacks refer to the manager, so the fixture lets go of the probe before
        // it lets go of the manager.
        probe.reset();
        engine.stage().removeChildren();
        manager.reset();
        Repository::STAGE_REF = nullptr;
        FrontTest::TearDown();
    }

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on with its next line.
    void run(const std::string& line) { ASSERT_TRUE(runner->runText(line)) << line; }
    std::shared_ptr<LevelShell> level(int n) {
        // An empty slot gives null, which the tests read as "this level is gone". A number beyond
        // the slots throws.
        return std::dynamic_pointer_cast<LevelShell>(manager->_levelScreens.at(std::size_t(n)));
    }
    // The manager's screens, bottom first.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& c : manager->children()) {
            auto name = manager->classNameOf(*c);
            // Children for which the manager has no class name are listed by their own name, so
            // nothing stacked on the manager can go unnoticed.
            out.push_back(name.empty() ? c->name() : name);
        }
        return out;
    }

    // A probe level wearing the game's art of that level (its row), added like a screen.
    std::shared_ptr<ProbeLevel> addProbe(const std::string& className, bool withNext = false) {
        probe = rt::make<ProbeLevel>(className, *manager, withNext);
        // The art goes on before the probe joins the manager, so the row's buttons already exist
        // when the level starts.
        cls::utils::AssetLibrary::get().applySymbol(*probe, className);
        manager->addChild(probe);
        return probe;
    }

    std::shared_ptr<ProbeLevel> probe;
    std::unique_ptr<rt::ScriptRunner> runner;
};

constexpr std::array<const char*, 6> kRow = {"home_btn",  "moregames_btn", "logo_btn",
                                             "sound_btn", "nextlvl_btn",   "rate_btn"};

struct EmptyLevel {
    int n;
    const char* nextLeadsTo; // the class the next-level button adds
};

void PrintTo(const EmptyLevel& e, std::ostream* os) { *os << "level " << e.n; }

// Joins the shared fixture with a test parameter, so each empty level runs as a test of its own
// with a fresh engine and manager.
class EmptyLevelTest : public LevelShellTest, public ::testing::WithParamInterface<EmptyLevel> {};

TEST_P(EmptyLevelTest, StartsShowsItsRowAndLeavesByHomeAndByNext) {
    const EmptyLevel c = GetParam();
    const std::string name = "Level" + std::to_string(c.n) + "Screen";
    // A value that is none of the tested level numbers and not 0, so that any write to it would
    // show.
    Repository::currentLevel = 3;
    manager->operation("addLevel" + std::to_string(c.n) + "Screen")();
    auto screen = level(c.n);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(linesStarting("[TRACE]:").back(), "[TRACE]: Init " + name);
    EXPECT_EQ(count("[TRANSITION]: Transition wasn't started and will not resume!"), 1);
    EXPECT_EQ(Repository::currentScreen, name);
    EXPECT_EQ(Repository::currentLevel, 3) << "only level 0 sets it";
    EXPECT_EQ(screen->levelNumber(), c.n);
    for (const char* b : kRow) {
        SCOPED_TRACE(b);
        auto button = screen->getChildByName(b);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->visible());
        EXPECT_EQ(button->stage(), &engine.stage());
    }
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(screen->getChildByName("sound_btn"))->currentFrame(),
              1);
    ASSERT_NE(screen->getChildByName("ad"), nullptr);
    // The ad area is part of the art but must start hidden.
    EXPECT_FALSE(screen->getChildByName("ad")->visible());
    frames(2);

    // Home: every tween and delayed call stops, the hub comes back.
    bool ran = false;
    // Still pending when home is tapped. The full second that follows would let it run if leaving
    // had not stopped it.
    rt::Tween::delayedCall(0.5, [&] { ran = true; });
    run("tap " + name + ":home_btn");
    EXPECT_EQ(shown(), std::vector<std::string>{"LevelScreen"});
    EXPECT_EQ(level(c.n), nullptr);
    seconds(1);
    EXPECT_FALSE(ran);

    // Next level.
    manager->destroyLevelScreen();
    // The hub is gone by now, so whatever the next-level button adds must be the only screen
    // shown. The flag is still false from the first half and can be used again.
    manager->operation("addLevel" + std::to_string(c.n) + "Screen")();
    rt::Tween::delayedCall(0.5, [&] { ran = true; });
    run("tap " + name + ":nextlvl_btn");
    EXPECT_EQ(shown(), std::vector<std::string>{c.nextLeadsTo});
    seconds(1);
    // Level 4's next-level button leaves running calls alone; a fallback to home stops them.
    EXPECT_EQ(ran, std::string(c.nextLeadsTo) == "Level5Screen");
    EXPECT_EQ(Repository::completedLevels, 0) << "nothing is recorded";
}

INSTANTIATE_TEST_SUITE_P(Empty, EmptyLevelTest,
                         ::testing::Values(EmptyLevel{4, "Level5Screen"}, EmptyLevel{8, "LevelScreen"},
                                           EmptyLevel{9, "LevelScreen"}),
                         [](const ::testing::TestParamInfo<EmptyLevel>& info) {
                             return "Level" + std::to_string(info.param.n);
                         });

TEST_F(LevelShellTest, TheEmptyLevelsWearTheirOwnAisle) {
    for (int n : {4, 8, 9}) {
        SCOPED_TRACE(n);
        manager->operation("addLevel" + std::to_string(n) + "Screen")();
        auto screen = level(n);
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->getChildByName("room"), nullptr);
        EXPECT_NE(screen->getChildByName("goods"), nullptr);
        // The row lies above the art.
        EXPECT_GT(screen->getChildIndex(*screen->getChildByName("home_btn")),
                  screen->getChildIndex(*screen->getChildByName("goods")));
        manager->operation("destroyLevel" + std::to_string(n) + "Screen")();
    }
}

struct Exit {
    int n;
    const char* button;
    const char* leadsTo;
};

// Where home and next lead from the other levels (their games come later; the shell is theirs now).
TEST_F(LevelShellTest, HomeAndNextLeadWhereTheLevelNumberSays) {
    for (Exit e : {Exit{0, "home_btn", "LevelScreen"}, Exit{0, "nextlvl_btn", "Level1Screen"},
                   Exit{3, "nextlvl_btn", "Level4Screen"}, Exit{5, "nextlvl_btn", "Level6Screen"},
                   Exit{6, "nextlvl_btn", "LevelScreen"}, Exit{11, "nextlvl_btn", "LevelScreen"},
                   Exit{12, "home_btn", "TitleScreen"}, Exit{12, "nextlvl_btn", "TitleScreen"}}) {
        SCOPED_TRACE(::testing::Message() << "level " << e.n << " " << e.button);
        // Each case gets a new manager, so that screens left by the case before can't appear in
        // shown().
        engine.stage().removeChild(*manager);
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        manager->operation("addLevel" + std::to_string(e.n) + "Screen")();
        run("tap Level" + std::to_string(e.n) + "Screen:" + e.button);
        auto now = shown();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0], e.leadsTo);
    }
    EXPECT_EQ(Repository::currentLevel, 0) << "level 0 set it as it started";
}

TEST_F(LevelShellTest, LevelZeroLeavesWithEveryTweenCompleted) {
    manager->addLevel0Screen();
    bool ran = false;
    // No time passes between this call and the tap, so the flag can only be set by the exit
    // completing the call early. The empty levels, by contrast, drop such a call without running
    // it.
    rt::Tween::delayedCall(5, [&] { ran = true; });
    run("tap Level0Screen:home_btn");
    EXPECT_TRUE(ran) << "completed as it was stopped";
}

TEST_F(LevelShellTest, TheRowOpensDialogsSwitchesTheSoundAndEveryTapMakesGlitter) {
    manager->addLevel8Screen();
    // The helper ends by switching the sound off, and the second half of this test depends on
    // that.
    expectTheRowOpensItsDialogs("LevelScreen", "Level8Screen", *level(8),
                                [this](const std::string& path) { run("tap " + path); });
    EXPECT_NE(level(8), nullptr) << "the level goes on beneath";

    // A level started with the sound off shows it so.
    manager->destroyLevel8Screen();
    manager->addLevel9Screen();
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(level(9)->getChildByName("sound_btn"))->currentFrame(),
              2);
}

// ---- the step machine ----

TEST_F(LevelShellTest, AStepHandlerIsNamedWithTheStepOfTheMomentItIsWiredUnwiredOrCalled) {
    auto p = addProbe("Level7Screen");
    auto item = p->getChildByName("ad"); // any object of the screen will do, but not a way out
    // Dispatched straight at the object, so neither its position nor what lies over it plays a
    // part.
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);

    EXPECT_EQ(p->stepName("clickStep"), "clickStep1");
    EXPECT_TRUE(p->beginStep());
    EXPECT_FALSE(p->callStep("finishStep")) << "no handler of that name";
    EXPECT_TRUE(p->wireStep(*item, rt::EventType::Click, "clickStep"));
    EXPECT_TRUE(p->wireStep(*item, rt::EventType::Click, "clickStep")) << "again: still one listener";
    // The name resolves to "dragStep1", which the probe registers only when playDrag is set.
    EXPECT_FALSE(p->wireStep(*item, rt::EventType::Click, "dragStep")) << "nothing to wire";
    // Adds "clickStep1" once, although it was wired twice.
    item->dispatchEvent(click);

    p->nextStep(); // step 2: beginStep2 runs
    EXPECT_EQ(p->step(), 2);
    EXPECT_FALSE(p->unwireStep(*item, rt::EventType::Click, "clickStep")) << "names clickStep2";
    item->dispatchEvent(click); // clickStep1 is still wired
    // Calls the handler directly, with no listener involved: this is the "clickStep2" at the end
    // of the list.
    EXPECT_TRUE(p->callStep("clickStep"));

    // Makes the name resolve to "clickStep1" again, so that the listener can be found. It does not
    // begin the step: no second "beginStep1" appears in the list.
    p->setStep(1);
    EXPECT_TRUE(p->unwireStep(*item, rt::EventType::Click, "clickStep"));
    // Nothing is wired any more, so this click must leave the list as it is.
    item->dispatchEvent(click);

    EXPECT_EQ(p->calls, (std::vector<std::string>{"beginStep1", "clickStep1", "beginStep2", "clickStep1",
                                                  "clickStep2"}));
}

TEST_F(LevelShellTest, LevelThreeCountsItsStepsFromZero) {
    manager->addLevel3Screen();
    // By the naming rule its first handlers therefore end in 0, as in "clickStep0", while level 6
    // begins with "clickStep1".
    EXPECT_EQ(level(3)->step(), 0);
    manager->addLevel6Screen();
    EXPECT_EQ(level(6)->step(), 1);
}

// ---- the drag rule and the hint ----

constexpr const char* kDragArt = R"({"symbols": {
  "DragProbe": {"children": [
    {"name": "bg", "shape": [{"rect": [0, 0, 1280, 800], "fill": "#fff3e0"}]},
    {"name": "item", "x": 200, "y": 400, "clip": {"children": [{"shape": [{"rect": [-30, -30, 60, 60], "fill": "#e53935"}]}]}},
    {"name": "target", "x": 1000, "y": 400, "clip": {"children": [
      {"shape": [{"rect": [-100, -100, 200, 200], "fill": "#90caf9"}]},
      {"name": "hitZone", "shape": [{"rect": [-20, -20, 40, 40], "fill": "#00000000"}]}]}},
    {"name": "dragItem", "clip": {"children": [{"shape": [{"rect": [-30, -30, 60, 60], "fill": "#ffca28"}]}]}},
    {"name": "other", "x": 640, "y": 600, "clip": {"children": [{"shape": [{"rect": [-20, -20, 40, 40], "fill": "#000000"}]}]}},
    {"name": "hint", "clip": {"children": [{"shape": [{"rect": [-40, -40, 80, 80], "fill": "#ffffff"}]}]}}
  ]}
}})";

TEST_F(LevelShellTest, TheDraggedObjectFollowsThePointerUntilItsBoxMeetsTheTarget) {
    rt::Library art;
    ASSERT_TRUE(art.loadText(kDragArt, "drag probe"));
    probe = rt::make<ProbeLevel>("Level1Screen", *manager, false);
    // Must come before the probe is added: showItems() reads it to decide whether to begin the
    // drag game.
    probe->playDrag = true;
    ASSERT_TRUE(art.applySymbol(*probe, "DragProbe"));
    manager->addChild(probe);
    auto p = probe;
    auto hint = p->getChildByName("hint");
    auto drag = p->getChildByName("dragItem");
    auto item = p->getChildByName("item");

    // The hint points at the item and lets the pointer through to it.
    EXPECT_TRUE(hint->visible());
    // Hint and item share a parent, so their local coordinates can be compared directly.
    EXPECT_DOUBLE_EQ(hint->x(), item->x());
    EXPECT_DOUBLE_EQ(hint->y(), item->y());
    EXPECT_FALSE(hint->mouseEnabled());
    EXPECT_FALSE(drag->visible());

    // Only presses, without releasing, which is enough because the item listens for MouseDown.
    run("press Level1Screen:item");
    EXPECT_EQ(p->calls, (std::vector<std::string>{"beginStep1", "clickStep1"}));
    EXPECT_FALSE(hint->visible());
    EXPECT_TRUE(drag->visible());
    EXPECT_EQ(p->getChildIndex(*drag), p->numChildren() - 1) << "raised to the top";

    run("move 600 300");
    // The object's origin goes to the pointer itself; no offset from the place where the item was
    // pressed is kept.
    EXPECT_DOUBLE_EQ(drag->x(), 600);
    EXPECT_DOUBLE_EQ(drag->y(), 300);
    run("release");
    run("move 650 320");
    EXPECT_DOUBLE_EQ(drag->x(), 650) << "a release does nothing; it follows again";
    // Over the target's big drawing but not its hit zone: no drop yet.
    run("move 1000 250");
    EXPECT_EQ(p->drops, 0);
    // Centred on y 380, the 60-high box covers 350 to 410 and meets the hit zone, which covers 380
    // to 420. At y 250 it reached down only to 280.
    run("move 1000 380");
    EXPECT_EQ(p->drops, 1);
    EXPECT_EQ(p->step(), 2);
    // Step 2 has just a recorder, so the game goes no further from here.
    EXPECT_EQ(p->calls.back(), "beginStep2");
    run("move 100 100");
    EXPECT_DOUBLE_EQ(drag->x(), 1000) << "stays where it dropped";
    EXPECT_EQ(p->drops, 1);

    // The item was unwired as it was picked: pressing it again starts nothing.
    run("press Level1Screen:item");
    EXPECT_EQ(p->calls.back(), "beginStep2");
}

// ---- completion ----

enum class Interrupt { None, HomeWhilePending, NextWhilePending, HomeWhileCovering, NextWhileCovering };

// One way of disturbing a completion: what the player does and when, whether the level is still
// recorded, and which screens are left, bottom first.
struct RaceCase {
    Interrupt what;
    bool records;
    std::vector<std::string> shownAfter;
};

void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << "interrupt " << int(c.what) << ", records " << c.records;
}

class CompletionRaceTest : public LevelShellTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(CompletionRaceTest, ALeftLevelIsNeverRecordedAndNothingIsStackedOverTheNextScreen) {
    const RaceCase c = GetParam();
    // Level 5 is given a next level, so that leaving by the next button shows Level6Screen and can
    // be told apart from the hub that a completion leads to.
    auto p = addProbe("Level5Screen", true);
    // An arbitrary variant that differs from 1, the value framePosArray[5] is expected to hold
    // when nothing was recorded.
    p->deliver(7);
    frames(2);
    p->completeLevel();
    EXPECT_EQ(p->completion(), LevelShell::Completion::Pending);

    auto tap = [&](const char* button) { run(std::string("tap Level5Screen:") + button); };
    // Short enough that the completion is still waiting, so the first two kinds of tap arrive
    // while it is Pending.
    seconds(1.5);
    if (c.what == Interrupt::HomeWhilePending) tap("home_btn");
    if (c.what == Interrupt::NextWhilePending) tap("nextlvl_btn");
    // Pending ends either way: a tap on home or next has called the completion off, or the wait is
    // over and the shutter has started.
    ASSERT_TRUE(runUntil([&] { return p->completion() != LevelShell::Completion::Pending; }, 2));
    if (c.what == Interrupt::HomeWhileCovering || c.what == Interrupt::NextWhileCovering) {
        ASSERT_EQ(p->completion(), LevelShell::Completion::Covering);
        EXPECT_EQ(count("[TRANSITION]: Transition started!"), 1);
        // Straight to the button: the shutter soon comes down over the row and takes taps itself,
        // but not in its first frames, and not over every button.
        auto button = p->getChildByName(c.what == Interrupt::HomeWhileCovering ? "home_btn" : "nextlvl_btn");
        rt::MouseEvent click(std::string(rt::EventType::Click), button->x(), button->y());
        button->dispatchEvent(click);
        EXPECT_EQ(p->parent(), manager.get()) << "ignored: the level stays until the switch";
        // Recording belongs to the switch, not to the start of the transition, so the count is
        // still 0 while the shutter closes.
        EXPECT_EQ(Repository::completedLevels, 0);
    }
    seconds(4); // well past the covering half's end and the switch

    // Only leaving during the wait counts as leaving. A button pressed while the shutter closes
    // must end exactly like the undisturbed case: recorded, with the hub shown.
    bool left = c.what == Interrupt::HomeWhilePending || c.what == Interrupt::NextWhilePending;
    EXPECT_EQ(count("[TRANSITION]: Transition started!"), left ? 0 : 1);
    EXPECT_EQ(shown(), c.shownAfter);
    EXPECT_EQ(Repository::completedLevels, c.records ? 1 : 0);
    EXPECT_EQ(Repository::levelCompletedStatus(5), c.records);
    EXPECT_EQ(Repository::framePosArray[5], c.records ? 7 : 1);
    // More than one line would mean that the hub had been made a second time over the screen
    // already there.
    EXPECT_EQ(count("[TRACE]: Init LevelScreen"), c.shownAfter.back() == "LevelScreen" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Completion, CompletionRaceTest,
                         ::testing::Values(RaceCase{Interrupt::None, true, {"LevelScreen"}},
                                           RaceCase{Interrupt::HomeWhilePending, false, {"LevelScreen"}},
                                           RaceCase{Interrupt::NextWhilePending, false, {"Level6Screen"}},
                                           RaceCase{Interrupt::HomeWhileCovering, true, {"LevelScreen"}},
                                           RaceCase{Interrupt::NextWhileCovering, true, {"LevelScreen"}}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) {
                             // The branches all return std::string explicitly, because the
                             // lambda's return type is deduced and has to be the same everywhere.
                             switch (info.param.what) {
                             case Interrupt::None:
                                 return std::string("Undisturbed");
                             case Interrupt::HomeWhilePending:
                                 return std::string("HomeWhilePending");
                             case Interrupt::NextWhilePending:
                                 return std::string("NextWhilePending");
                             case Interrupt::HomeWhileCovering:
                                 return std::string("HomeWhileCovering");
                             case Interrupt::NextWhileCovering:
                                 return std::string("NextWhileCovering");
                             }
                             // Reached only by a value outside the enumerators; it gives the
                             // lambda a result on every path.
                             return std::string();
                         });

// What completing a level must leave behind: variant says whether the delivered item is stored,
// completion whether the level is marked and counted as completed. Level 12 leaves neither.
struct Record {
    const char* level;
    bool variant;
    bool completion;
};

TEST_F(LevelShellTest, EachLevelRecordsWhatItsNumberSaysAndEveryCompletionCounts) {
    for (Record r : {Record{"Level1Screen", true, true}, Record{"Level2Screen", true, true},
                     Record{"Level3Screen", false, true}, Record{"Level6Screen", true, true},
                     Record{"Level7Screen", true, true}, Record{"Level10Screen", false, true},
                     Record{"Level11Screen", false, true}, Record{"Level12Screen", false, false}}) {
        SCOPED_TRACE(r.level);
        Repository::reset();
        // Set again after the reset, so that the levels created next find the stage.
        Repository::STAGE_REF = &engine.stage();
        const int n = ProbeLevel::levelOf(r.level);
        // The visits deliver 5 and then 6. The count rises with each visit, while the variant slot
        // keeps only the last value, which is why 6 is expected below.
        for (int visit = 1; visit <= 2; ++visit) {
            auto p = addProbe(r.level);
            p->deliver(4 + visit);
            // Completes within the call, without the wait or the shutter, so the results can be
            // checked before any frame has run.
            p->completeNow();
            EXPECT_EQ(Repository::completedLevels, r.completion ? visit : 0);
        }
        EXPECT_EQ(Repository::levelCompletedStatus(n), r.completion);
        // The variant slots are read only for levels below 12.
        if (n < 12) {
            EXPECT_EQ(Repository::framePosArray[std::size_t(n)], r.variant ? 6 : 1);
        }
        // Only the topmost screen is compared, so whatever the first visit left underneath has no
        // effect.
        EXPECT_EQ(shown().back(), n == 12 ? "TitleScreen" : "LevelScreen");
        engine.stage().removeChild(*manager);
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
    }
}

} // namespace
