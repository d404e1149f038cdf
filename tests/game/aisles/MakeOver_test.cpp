// Level 11 played as a child would: the walks, the category taps at every moment, the options and
// the close button, a category opened again, and the finish at the fourth close.
#include "AisleFixture.h"

#include "cls/utils/Use.h"

namespace aisletest {
namespace {

using cls::utils::Use;

// A null pointer gives false before checkEvent would dereference it.
bool clickable(const rt::DisplayObjectPtr& o) { return o && Use::checkEvent(*o, rt::EventType::Click); }

// Each test begins with level 11 just opened and the walk in still to come, so a test that needs
// the categories calls walkIn() first.
class MakeOverTest : public AisleTest {
  protected:
    void SetUp() override {
        AisleTest::SetUp();
        level = open<Level11Screen>(11);
        ASSERT_TRUE(level);
        // Read before a test lets time pass, because the walk moves y; the bobbing is measured
        // against this height.
        baseY = at(in("character"))->y();
    }
    static std::string btn(int c) { return "btn" + std::to_string(c); }
    static std::string option(int c, int o) { return "item" + std::to_string(c) + "btn" + std::to_string(o); }
    // Takes a category from 1 to 4; the table counts from 0, so category 3 reads parts[2]. Any
    // other number would read outside the table.
    static std::string part(int c) {
        static const char* const parts[] = {"character.head.head.item1",
                                            "character.head.head.mouth.ras.mouth.item2",
                                            "character.head.head.item3", "character.head.head.item4"};
        return parts[c - 1];
    }
    // The walk in (4 s); the walk across and the options growing (3.5 s); the walk back (4 s).
    void walkIn() { seconds(4.1); }
    // The categories must be listening, so call it after walkIn() or after a finished walk back.
    // The 3.6 s cover the 3.5 s of walk and growth with a small margin, so the options listen on
    // return.
    void openCategory(int c) {
        tap(btn(c));
        seconds(3.6);
    }
    // The close button is tapped without a wait because it listens from the moment an option is
    // chosen. The last wait outlasts the walk back, so calls can follow one another directly.
    void choose(int c, int o) {
        openCategory(c);
        tap(option(c, o));
        tap("close_btn");
        seconds(4.1);
    }

    std::shared_ptr<Level11Screen> level;
    double baseY = 0;
};

TEST_F(MakeOverTest, SheWalksInBobbingAndTheCategoriesListenOnArrival) {
    for (int c = 1; c <= 4; ++c)
        for (int o = 1; o <= 4; ++o) EXPECT_FALSE(visible(option(c, o))) << option(c, o);
    EXPECT_EQ(at(in("close_btn"))->scaleX(), 0);
    seconds(0.5);
    // One half of a bob lasts 0.5 s: 25 away from the start height at 0.5 s, back at 1 s. Six
    // halves end at 3 s, while the walk itself goes on until 4 s.
    EXPECT_NEAR(at(in("character"))->y(), baseY + 25, 0.01);
    seconds(0.5);
    EXPECT_NEAR(at(in("character"))->y(), baseY, 0.01);
    EXPECT_FALSE(clickable(at(in(btn(1)))));
    seconds(2.1);
    EXPECT_DOUBLE_EQ(at(in("character"))->y(), baseY) << "six halves, ending where she started";
    EXPECT_FALSE(clickable(at(in(btn(1)))));
    seconds(1);
    EXPECT_DOUBLE_EQ(at(in("character"))->x(), Level11Screen::kCategoriesX);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(clickable(at(in(btn(c))))) << c;
    EXPECT_TRUE(sounds().empty()) << "the walks are silent";
}

// A category tap counts only while she waits by the categories.
TEST_F(MakeOverTest, CategoriesAnswerOnlyBetweenAWalkBackAndTheNextTap) {
    struct Moment {
        const char* when;
        // Runs on a freshly opened level, so each entry has to include its own walk in.
        std::function<void()> before; // brings the level to the moment
        bool answers;
    };
    const std::vector<Moment> moments{
        {"during the walk in", [this] { seconds(3.8); }, false},
        {"on arrival", [this] { seconds(4.1); }, true},
        {"while she walks across",
         [this] {
             walkIn();
             tap(btn(2));
             seconds(1);
         },
         false},
        {"while the options listen",
         [this] {
             walkIn();
             openCategory(2);
         },
         false},
        {"after an option, before the close",
         [this] {
             walkIn();
             openCategory(2);
             tap(option(2, 1));
         },
         false},
        {"during the walk back",
         [this] {
             walkIn();
             openCategory(2);
             tap(option(2, 1));
             tap("close_btn");
             // 3.7 s after the close is still short of the 4 s walk back; the next entry waits 4.1
             // s and lands just past it.
             seconds(3.7);
         },
         false},
        {"back by the categories",
         [this] {
             walkIn();
             openCategory(2);
             tap(option(2, 1));
             tap("close_btn");
             seconds(4.1);
         },
         true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.when);
        restart();
        // The level from SetUp belongs to the run before restart(), so the member is set again for
        // the checks below to read the new one.
        level = open<Level11Screen>(11);
        ASSERT_TRUE(level);
        m.before();
        // Taken after before(), whose own category tap may already have written CLICKED. Back by
        // the categories, for example, the count goes from 1 to 2 and the difference is 1.
        const int clicked = count("CLICKED");
        const int opened = level->selectedBtnNum();
        // btn1 is never the open one here: a tap on it is a tap on a waiting category.
        tap(btn(1));
        EXPECT_EQ(count("CLICKED") - clicked, m.answers ? 1 : 0);
        // An ignored tap must leave the selection as it was, for example still 2 while category 2
        // is open.
        EXPECT_EQ(level->selectedBtnNum(), m.answers ? 1 : opened);
    }
}

TEST_F(MakeOverTest, ACategoryTapSendsHerAcrossAndItsOptionsGrowThenListen) {
    walkIn();
    // The tap moves this button to the open position, so its home is kept here to compare with
    // after the close.
    const auto tapped = at(in(btn(3)));
    const double homeX = tapped->x(), homeY = tapped->y();
    tap(btn(3));
    EXPECT_EQ(count("CLICKED"), 1);
    EXPECT_EQ(linesStarting("point1: ").size(), 1u) << "the stored position is written out";
    // The negative scale mirrors her for the walk across; on arrival it is positive again.
    EXPECT_DOUBLE_EQ(at(in("character"))->scaleX(), -1.25);
    for (int c = 1; c <= 4; ++c) EXPECT_FALSE(visible(btn(c) + ".shadow")) << c;
    // Checks since the tap fall at 0.55 s (the others shrunk), 1.05 s (the tapped one in place),
    // 3.05 s (she has arrived, options growing) and 3.6 s (options listening).
    seconds(0.55);
    for (int c : {1, 2, 4}) EXPECT_DOUBLE_EQ(at(in(btn(c)))->scaleX(), 0) << c;
    EXPECT_DOUBLE_EQ(tapped->scaleX(), 1);
    seconds(0.5);
    EXPECT_DOUBLE_EQ(tapped->x(), Level11Screen::kOpenX);
    EXPECT_DOUBLE_EQ(tapped->y(), Level11Screen::kOpenY);
    EXPECT_FALSE(visible(option(3, 1)));
    seconds(2);
    EXPECT_DOUBLE_EQ(at(in("character"))->x(), Level11Screen::kOptionsX);
    EXPECT_DOUBLE_EQ(at(in("character"))->scaleX(), 1.25);
    for (int o = 1; o <= 4; ++o) {
        EXPECT_TRUE(visible(option(3, o))) << o;
        EXPECT_FALSE(clickable(at(in(option(3, o))))) << "not while growing";
        EXPECT_FALSE(visible(option(1, o))) << "only the open category's";
    }
    seconds(0.55);
    for (int o = 1; o <= 4; ++o) {
        EXPECT_DOUBLE_EQ(at(in(option(3, o)))->scaleX(), 1) << o;
        EXPECT_TRUE(clickable(at(in(option(3, o))))) << o;
    }
    // The close button waits hidden until an option is chosen.
    EXPECT_FALSE(visible("close_btn"));
    EXPECT_FALSE(clickable(at(in("close_btn"))));

    tap(option(3, 2));
    EXPECT_TRUE(visible("close_btn"));
    EXPECT_TRUE(clickable(at(in("close_btn"))));
    seconds(1.05);
    EXPECT_DOUBLE_EQ(at(in("close_btn"))->scaleX(), 1);
    tap("close_btn");
    EXPECT_EQ(count("closed"), 1);
    EXPECT_FALSE(visible("close_btn"));
    // The options go deaf with the close itself, before they have shrunk.
    for (int o = 1; o <= 4; ++o) EXPECT_FALSE(clickable(at(in(option(3, o))))) << o;
    seconds(1.05);
    EXPECT_DOUBLE_EQ(tapped->x(), homeX);
    EXPECT_DOUBLE_EQ(tapped->y(), homeY);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_DOUBLE_EQ(at(in(btn(c)))->scaleX(), 1) << c;
        EXPECT_FALSE(visible(btn(c) + ".shadow")) << "no shadow comes back";
    }
    for (int o = 1; o <= 4; ++o) {
        EXPECT_DOUBLE_EQ(at(in(option(3, o)))->scaleX(), 0) << o;
        EXPECT_TRUE(visible(option(3, o))) << "shrunk, not hidden";
    }
    // With the 1.05 s above this makes 4.05 s since the close, just past the walk back.
    seconds(3);
    EXPECT_DOUBLE_EQ(at(in("character"))->x(), Level11Screen::kCategoriesX);
    EXPECT_TRUE(clickable(at(in(btn(1)))));
}

// Every option of every category: the head part shows frame 1 + the option, the last tap counts.
// The fourth close ends the level, which the finish test looks at.
TEST_F(MakeOverTest, EachOptionPutsItsFrameOnItsPartOfTheHead) {
    walkIn();
    for (int c = 1; c <= 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(clip(part(c))) << part(c);
        EXPECT_EQ(clip(part(c))->currentFrame(), 1);
        openCategory(c);
        // Out of order, so the frames must go 4, 2, 5, 3: a clip that merely stepped forward would
        // fail.
        for (int o : {3, 1, 4, 2}) {
            tap(option(c, o));
            EXPECT_EQ(clip(part(c))->currentFrame(), 1 + o) << o;
            EXPECT_EQ(level->selectedSubBtnNum(), o);
        }
        EXPECT_EQ(clip(part(c))->currentFrame(), 3) << "the last tapped";
        tap("close_btn");
        seconds(4.1);
    }
}

// Three categories, one reopened, an option tap alone: no finish. The fourth close finishes.
TEST_F(MakeOverTest, TheFourthCategoryClosedFinishesAndNothingElseDoes) {
    // Starting from 1 shows that the finish adds to the count: it must read 2 at the end.
    Repository::completedLevels = 1;
    // A copy, compared at the end: finishing this level must leave the recorded item frames alone.
    const auto frames = Repository::framePosArray;
    walkIn();
    choose(1, 2);
    choose(2, 3);
    // The fourth opening but only the second category, so after choose(3, 1) there are four closes
    // and three categories done. The new option replaces the old one: frame 5 instead of 3.
    choose(1, 4);
    choose(3, 1);
    EXPECT_EQ(clip(part(2))->currentFrame(), 4);
    EXPECT_EQ(clip(part(1))->currentFrame(), 5);
    openCategory(4);
    tap(option(4, 1));
    EXPECT_EQ(clip(part(4))->currentFrame(), 2);
    // The category counts as done from the option tap, yet the finish waits for the close.
    EXPECT_TRUE(level->categoryDone(4));
    seconds(4);
    EXPECT_FALSE(clip("stars")->isPlaying()) << "an option alone finishes nothing";
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "done_sound"), 0);

    tap("close_btn");
    EXPECT_TRUE(clip("stars")->isPlaying());
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "done_sound"), 1);
    // The completion is checked only after this wait, and a fatal failure inside the helper ends
    // the test here.
    ASSERT_NO_FATAL_FAILURE(expectTheCoverAfterTheWait());
    EXPECT_TRUE(Repository::levelCompletedStatus(11));
    EXPECT_EQ(Repository::completedLevels, 2);
    EXPECT_EQ(Repository::framePosArray, frames);
}

} // namespace
} // namespace aisletest
