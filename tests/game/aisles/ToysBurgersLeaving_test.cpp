// Leaving the toy aisle or the burger counter at any moment, by the home button or the next-level
// button: nothing is recorded, exactly one screen follows, and nothing of the level left behind
// runs afterwards, not a delayed call, a tween's callback or a per-frame handler, even while its
// object is still alive.
#include "AisleFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>

namespace aisletest {
namespace {

const std::string kStarted = "[TRANSITION]: Transition started!";

class ToysBurgersLeavingTest;

struct LeaveCase {
    const char* name;
    int level;
    int toy; // level 2: the wanted toy
    std::function<void(ToysBurgersLeavingTest&)> reach;
    // The completion's covering half is already running: the row is ignored and the level ends
    // as it would have.
    bool covering = false;
};

// The paths of the shown objects below root, depth first: what a child sees of the level, whatever
// plain tweens still move.
void collectShown(const rt::DisplayObject& root, const std::string& path, std::vector<std::string>& out) {
    // The row answers the press that leaves; the tap glitter (unnamed, like the art's bare
    // decorations) fades on its own.
    if (!root.visible() || root.name().ends_with("_btn") || root.name().empty()) return;
    out.push_back(path);
    if (auto* c = dynamic_cast<const rt::Container*>(&root))
        for (const auto& child : c->children()) collectShown(*child, path + "." + child->name(), out);
}
std::vector<std::string> shownParts(const rt::DisplayObject& root) {
    std::vector<std::string> out;
    if (auto* c = dynamic_cast<const rt::Container*>(&root))
        for (const auto& child : c->children()) collectShown(*child, child->name(), out);
    std::sort(out.begin(), out.end());
    return out;
}

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << "level " << c.level << ", " << c.name; }

class ToysBurgersLeavingTest : public AisleTest, public ::testing::WithParamInterface<LeaveCase> {
  public:
    using AisleTest::assemble;
    using AisleTest::openBun;
    using AisleTest::pickToy;
    using AisleTest::place;
    using AisleTest::play;
    using AisleTest::sauces;
    using AisleTest::seconds;
    using AisleTest::serveIngredient;
    using AisleTest::toTheTray;
    using AisleTest::wholeBurger;

  protected:
    void open(const LeaveCase& c) {
        if (c.level == 2)
            openToys(c.toy);
        else
            openBurger();
    }
    std::shared_ptr<LevelShell> left() const { return level<LevelShell>(GetParam().level); }

    // Presses a button of the row and notes what the level has done so far, then releases (the
    // click). Under a covering half the shutter takes the tap, so the click goes to the button.
    void leaveBy(const std::string& button) {
        const std::string path = left()->className() + ":" + button;
        if (GetParam().covering) {
            note();
            rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
            find(path)->dispatchEvent(click);
            return;
        }
        play("press " + path);
        note();
        play("release");
    }
    void note() {
        sounds_ = levelSounds();
        written_ = levelLines();
        started_ = count(kStarted);
    }
    // Nothing of the level has happened since note().
    void expectQuietSinceNote() const {
        EXPECT_EQ(levelSounds(), sounds_);
        EXPECT_EQ(levelLines(), written_);
        if (!GetParam().covering) {
            EXPECT_EQ(count(kStarted), started_);
        }
    }

    // The effect sounds of the level: neither the hub nor the next level plays any of them without a
    // tap (level 3 starts with a swipe, level 4 with nothing).
    int levelSounds() const {
        int n = GetParam().level == 3 ? plays("swipe_sound") : 0;
        for (const char* s : {"dong_sound", "done_sound", "gamebutton2_sound", "pop_sound", "crema_sound"})
            n += plays(s);
        return n;
    }
    // Lines only the two levels write: the plate's "CLICKED" and the closing bun's frame count.
    int levelLines() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l == "CLICKED" || (!l.empty() && std::all_of(l.begin(), l.end(), [](unsigned char c) {
                       return std::isdigit(c);
                   }));
        }));
    }

    int sounds_ = 0, written_ = 0, started_ = 0;
};

const LeaveCase kCases[] = {
    {"card_arriving", 2, 10, [](ToysBurgersLeavingTest& t) { t.seconds(0.5); }},
    {"choosing", 2, 10, [](ToysBurgersLeavingTest& t) { t.seconds(1.5); }},
    {"whole_toy_revealing", 2, 10,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.seconds(1.5);
     }},
    {"whole_toy_waiting", 2, 10,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.seconds(4.5);
     }},
    {"whole_toy_covering", 2, 10,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.seconds(5.1);
     },
     true},
    {"parts_close_up", 2, 4,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.seconds(3.1);
     }},
    {"parts_tray_coming", 2, 4,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.seconds(3.1);
         t.play("tap Level2Screen:prompt_toys.toys\nwait 500");
     }},
    {"parts_held", 2, 4,
     [](ToysBurgersLeavingTest& t) {
         t.pickToy();
         t.toTheTray();
         t.place(1);
         t.play("tap Level2Screen:prompt_toys.slider.part2\nmove 640 200");
     }},
    {"parts_finishing", 2, 4,
     [](ToysBurgersLeavingTest& t) {
         t.assemble();
         t.seconds(1);
     }},
    {"bun_arriving", 3, 0, [](ToysBurgersLeavingTest& t) { t.seconds(0.5); }},
    {"bun_waiting", 3, 0, [](ToysBurgersLeavingTest& t) { t.seconds(1.6); }},
    {"bun_opening", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.seconds(1.6);
         t.play("tap Level3Screen:burger\nwait 300");
     }},
    {"plate_coming", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.seconds(1.6);
         t.play("tap Level3Screen:burger\nwait 2500");
     }},
    {"plate_waiting", 3, 0, [](ToysBurgersLeavingTest& t) { t.openBun(); }},
    {"piece_held", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         t.play("tap Level3Screen:plate\nmove 640 200");
     }},
    {"plate_empty", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         t.play("tap Level3Screen:plate\nmove Level3Screen:burger.hitZone");
         t.play("tap Level3Screen:plate\nmove Level3Screen:burger.hitZone");
         t.play("tap Level3Screen:plate\nmove Level3Screen:burger.hitZone");
     }},
    {"ketchup", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         for (int n = 1; n <= 9; ++n) t.serveIngredient();
     }},
    {"red_sauce", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         for (int n = 1; n <= 9; ++n) t.serveIngredient();
         t.play("tap Level3Screen:ketchup\nwait 300");
     }},
    {"yellow_sauce", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         for (int n = 1; n <= 9; ++n) t.serveIngredient();
         t.play("tap Level3Screen:ketchup\nwait 3000\ntap Level3Screen:mustar\nwait 300");
     }},
    {"ready_to_close", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.openBun();
         for (int n = 1; n <= 9; ++n) t.serveIngredient();
         t.sauces();
     }},
    {"closing", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.wholeBurger();
         t.seconds(0.3);
     }},
    {"finishing", 3, 0,
     [](ToysBurgersLeavingTest& t) {
         t.wholeBurger();
         t.seconds(2.5);
     }},
};

TEST_P(ToysBurgersLeavingTest, HomeRecordsNothingAndBringsOneHub) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c));
    c.reach(*this);
    ASSERT_TRUE(left()) << "still playing";
    std::weak_ptr<LevelShell> gone = left();

    leaveBy("home_btn");
    ASSERT_TRUE(backAtTheHub());
    seconds(10);
    EXPECT_EQ(hubsShown(), 1);
    EXPECT_TRUE(gone.expired());
    expectQuietSinceNote();
    if (c.covering) {
        EXPECT_EQ(Repository::completedLevels, 1);
        return;
    }
    EXPECT_EQ(Repository::completedLevels, 0);
    EXPECT_FALSE(Repository::levelCompletedStatus(c.level));
    EXPECT_EQ(Repository::framePosArray[2], 1);
}

// The next level comes at once; the level left is kept alive here, the hardest case for anything of
// it still scheduled.
TEST_P(ToysBurgersLeavingTest, NextLevelRecordsNothingAndNothingOfTheLevelRunsAfterIt) {
    const LeaveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c));
    c.reach(*this);
    std::shared_ptr<LevelShell> kept = left();
    ASSERT_TRUE(kept) << "still playing";
    const int step = kept->step();
    const auto parts = shownParts(*kept);

    leaveBy("nextlvl_btn");
    seconds(12);
    expectQuietSinceNote();
    if (c.covering) {
        EXPECT_EQ(hubsShown(), 1);
        EXPECT_FALSE(manager->_levelScreens[3]);
        EXPECT_EQ(Repository::completedLevels, 1);
        return;
    }
    EXPECT_TRUE(manager->_levelScreens.at(static_cast<std::size_t>(c.level + 1)));
    EXPECT_EQ(hubsShown(), 0);
    EXPECT_EQ(kept->step(), step);
    const auto now = shownParts(*kept);
    std::vector<std::string> changed;
    std::set_symmetric_difference(parts.begin(), parts.end(), now.begin(), now.end(),
                                  std::back_inserter(changed));
    EXPECT_EQ(changed, std::vector<std::string>{});
    EXPECT_EQ(kept->completion(), LevelShell::Completion::None);
    EXPECT_EQ(Repository::completedLevels, 0);
    EXPECT_FALSE(Repository::levelCompletedStatus(c.level));
}

INSTANTIATE_TEST_SUITE_P(States, ToysBurgersLeavingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace aisletest
