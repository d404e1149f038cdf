// The framework's screen queue: switches run one at a time in the order asked for, through the
// phases of the screens involved, and the screen manager bound to a structure sends its events
// through its avatar.
#include "OmrikFixture.h"

#include "omrik/force/events/SpecialEvent.h"
#include "omrik/will/Structure.h"
#include "omrik/wit/Stacker.h"
#include "omrik/wit/screen/BaseScreenManager.h"

#include "runtime/display/Shape.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace omriktest {
namespace {

using omrik::wit::Params;
using omrik::wit::Stacker;
using omrik::wit::screen::BaseScreenManager;
using omrik::wit::screen::CoreScreen;
using omrik::wit::screen::ScreenClass;

// Shared by the screens and the manager, so the order between their calls shows as well as the
// order within each. It outlives a single test, which is why ScreensTest clears it in SetUp.
std::vector<std::string> journal;

// A screen that notes its hooks, and holds its unload or load for a few frames when told.
class NoteScreen : public CoreScreen {
  public:
    // The tag starts each of this screen's journal entries. holdFrames applies to the unload and
    // to the load alike, since both hooks call hold().
    NoteScreen(BaseScreenManager& m, std::string tag, int holdFrames = 0)
        : CoreScreen(m), tag_(std::move(tag)), hold_(holdFrames) {}
    void create(BaseScreenManager&, int) override { note("create"); }
    void destroy() override { note("destroy"); }
    void onPreload(const std::any&) override { note("preload"); }
    void onUnload(const std::any&) override { note("unload"), hold(); }
    void onUnloadFinish() override { note("unloaded"); }
    void onLoad(const std::any& p) override {
        // A missing parameter is noted as "-". One that is present must hold a std::string, not a
        // literal, or any_cast throws.
        note("load " + (p.has_value() ? std::any_cast<std::string>(p) : std::string("-")));
        hold();
    }
    void onLoadFinish() override { note("loaded"); }
    // Asking uses up the hold: each call to either of these takes one off the same counter, so the
    // hold is measured in polls and not in milliseconds.
    bool isLoadAnimating() const override { return tick() > 0; }
    bool isUnloadAnimating() const override { return tick() > 0; }

  private:
    void note(const std::string& what) { journal.push_back(tag_ + " " + what); }
    void hold() { left_ = hold_; }
    // Returns the count before lowering it. A hold of 3 gives 3, 2, 1 and then 0, which is three
    // polls that say "animating". The counter is mutable because the polls are const.
    int tick() const { return left_ > 0 ? left_-- : 0; }
    std::string tag_;
    int hold_;
    mutable int left_ = 0;
};

// The tag is copied into the factory because a queued switch calls it only when its turn comes,
// after the argument here is gone.
template <int Hold = 0> ScreenClass screen(const std::string& tag) {
    return {tag, [tag](BaseScreenManager& m) { return rt::make<NoteScreen>(m, tag, Hold); }};
}

// The base manager, noting its refreshes and its finished switches.
class NoteManager : public BaseScreenManager {
  public:
    void refreshClips() override { journal.push_back("refresh"); }
    void fireEvent(std::string_view event, std::optional<Params>) override {
        journal.push_back(std::string(event));
    }
};

class ScreensTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        journal.clear();
    }
};

TEST(Stacker, RunsOneCallAtATimeInOrder) {
    Stacker stacker;
    std::vector<std::string> ran;
    // The arguments below are string literals, so each std::any holds a const char* and has to be
    // cast back to exactly that type.
    auto call = [&](const Params& p) { ran.push_back(std::any_cast<const char*>(p.at(0))); };
    // True means the call ran at once, false that it was put in the queue behind the one in
    // progress.
    EXPECT_TRUE(stacker.stackFunction(call, {"first"}));
    EXPECT_FALSE(stacker.stackFunction(call, {"second"}));
    EXPECT_FALSE(stacker.stackFunction(call, {"third"}));
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_TRUE(stacker.checkProgress());
    // Ending a call starts the next one by itself. The first end runs "second", the next runs
    // "third", and the last finds nothing waiting and leaves the stacker idle.
    stacker.endProgress();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    stacker.endProgress();
    stacker.endProgress();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(stacker.checkProgress());
    EXPECT_EQ(stacker.size(), 0u);
}

TEST_F(ScreensTest, SwitchesRunOneAtATimeThroughTheScreensPhases) {
    NoteManager manager;
    manager.loadScreen(screen("A"));
    // Asked for while A is still loading, so it leaves no trace in the journal until A's switch
    // has finished.
    manager.loadScreen(screen("B"), std::string("to B"));
    EXPECT_EQ(journal, (std::vector<std::string>{"A create", "A preload", "refresh", "A load -"}))
        << "the first switch loads at once, without an unload";
    frames(1);
    frames(1);
    // The order inside a frame matters. The manager reports its finish and starts the queued
    // switch before A gets its own onLoadFinish, so "A unload" stands ahead of "A loaded". In the
    // same way B begins to load before "A unloaded" is noted.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "A create", "A preload", "refresh", "A load -",
                           // a frame later: A has loaded; B starts only after the finish
                           "sm_finishedloadscr", "B create", "B preload", "refresh", "A unload", "A loaded",
                           // and a frame after that: A has unloaded
                           "A destroy", "B load to B", "A unloaded"}));
    frames(2);
    EXPECT_EQ(journal.back(), "B loaded");
    EXPECT_EQ(log.with("\n******* Initialize loading screen: [class A] *******\n ").size(), 1u);
    EXPECT_EQ(log.with("\n******* Finished loading screen *******\n").size(), 2u);
    // The static cast holds because the factory made by screen() returns nothing but a NoteScreen.
    EXPECT_EQ(std::static_pointer_cast<NoteScreen>(manager.currentScreen)->manager(), &manager);
}

TEST_F(ScreensTest, AnAnimatingScreenHoldsTheSwitchAndTheNextWaits) {
    NoteManager manager;
    manager.loadScreen(screen("A"));
    frames(1);
    // B holds its load for three polls, and later its unload for three more, when C takes its
    // place.
    manager.loadScreen(screen<3>("B"));
    manager.loadScreen(screen("C"));
    frames(2);
    EXPECT_EQ(journal.back(), "A unloaded");
    frames(2);
    // The one finish counted is A's. C must not even be created while B's switch is in progress.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sm_finishedloadscr"), 1) << "B still loading";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C create"), 0);
    frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C create"), 1);
    // Long enough for B's held unload and then for C's load, which doesn't hold.
    frames(6);
    EXPECT_EQ(journal.back(), "C loaded");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sm_finishedloadscr"), 3);
}

TEST_F(ScreensTest, AScreenThatCannotBeMadeEndsItsSwitchAndTheQueueGoesOn) {
    NoteManager manager;
    manager.loadScreen(screen("A"));
    frames(1);
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    manager.loadScreen({"Broken", [](BaseScreenManager&) -> omrik::wit::screen::CoreScreenPtr {
                            throw std::runtime_error("no art");
                        }});
    manager.loadScreen(screen("C"));
    frames(4);
    // The exception is caught and logged inside the switch. A is destroyed even though its
    // replacement was never made, and C still gets its turn.
    EXPECT_EQ(log.with("Error @ load screen: ").size(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "A destroy"), journal.end());
    EXPECT_EQ(journal.back(), "C loaded");

    // The plain base class does no more than log in these three methods, which is why NoteManager
    // overrides the two that a switch calls.
    BaseScreenManager base;
    base.createContainers();
    base.refreshClips();
    base.fireEvent("x");
    EXPECT_EQ(log.with("TO override! #screenmanager createContainers").size(), 1u);
    EXPECT_EQ(log.with("Must override, refresh triggered").size(), 1u);
    EXPECT_EQ(log.with("OVERRIDE").size(), 1u);
}

TEST_F(ScreensTest, AManagerThatGoesMidSwitchLeavesItsScreensNothingToCall) {
    auto manager = std::make_unique<NoteManager>();
    manager->loadScreen(screen<2>("A"));
    // The current screen is set as soon as the switch starts. This reference keeps it alive after
    // the manager has gone.
    auto held = manager->currentScreen;
    manager.reset();
    frames(4);
    EXPECT_EQ(journal.back(), "A loaded") << "the screen finishes its phase; the manager's part is skipped";
}

TEST_F(ScreensTest, TheStructuresManagerStandsOnAnAvatarOnThePillar) {
    stage = rt::make<rt::Stage>(1280, 720);
    auto structure = rt::make<omrik::will::Structure>(800, 600);
    stage->addChild(structure);
    auto& manager = *structure->screenManager;
    auto avatar = manager.avatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->parent(), structure->pillar.get());
    EXPECT_EQ(manager.getRoot(), structure->pillar.get());
    // Later children are drawn above earlier ones, so the over container covers the screens.
    EXPECT_EQ(avatar->getChildAt(0), manager.screenContainer);
    EXPECT_EQ(avatar->getChildAt(1), manager.overContainer);

    auto clip = structure->createGameClip();
    clip->setPosition(100, 50);
    structure->pillar->addChild(clip);
    std::vector<std::size_t> finished;
    manager.attachEvent(BaseScreenManager::FINISHED_LOAD_SCREEN, [&](rt::Event& e) {
        // Casting to a reference throws if the event is of another type, so this line also checks
        // what kind of event was sent.
        auto& special = dynamic_cast<omrik::force::events::SpecialEvent&>(e);
        finished.push_back(std::any_cast<Params>(special.parameter).size());
    });
    manager.loadScreen(screen("A"));
    // The width ratio is 1280 / 800 = 1.6, so the clip's x of 100 becomes 160. No frame has run
    // yet: the refresh is part of loadScreen itself.
    EXPECT_DOUBLE_EQ(clip->x(), 160) << "a switch refreshes the clips";
    frames(1);
    EXPECT_EQ(finished, std::vector<std::size_t>{0}) << "with an empty parameter list";

    auto marker = rt::make<rt::Shape>();
    manager.addToAvatarAt(marker, 0);
    EXPECT_EQ(avatar->getChildAt(0), marker);
    // An avatar that is already set can't be replaced. The call is refused with a message and a
    // stack trace in the log, and the old avatar stays.
    manager.setAvatar(nullptr);
    EXPECT_EQ(manager.avatar(), avatar);
    EXPECT_EQ(log.with("Cannot change avatar @ ").at(0), "Cannot change avatar @ [object ScreenManager]");
    EXPECT_EQ(log.with("----- STRACK TRACE >").size(), 1u);
}

} // namespace
} // namespace omriktest
