// The burger counter played as a child would: the bun, the nine plates and their eighteen pieces,
// the sauces one after the other, the closing bun, and the trip back to the hub, twice in a row.
#include "AisleFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace aisletest {
namespace {

const std::string kStarted = "[TRANSITION]: Transition started!";

// The debug lines that are only a number: the bun's frame count while it closes.
int countLines(const std::vector<std::string>& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return !l.empty() && std::all_of(l.begin(), l.end(), [](unsigned char c) { return std::isdigit(c); });
    }));
}

int indexIn(const rt::DisplayObjectPtr& child) {
    auto* parent = child ? child->parent() : nullptr;
    return parent ? parent->getChildIndex(*child) : -1;
}

TEST_F(AisleTest, TheBunComesInWaitsASecondAndAHalfAndOpensBehindTheBottomBun) {
    openBurger();
    EXPECT_EQ(count("[TRACE]: Init Level3Screen"), 1);
    EXPECT_EQ(burger()->step(), 0);
    EXPECT_FALSE(shown("Level3Screen:plate"));
    EXPECT_FALSE(clipAt("Level3Screen:hint")->mouseEnabled());
    for (const char* hidden : {"burger.sos_rosu", "burger.sos_galben"})
        EXPECT_FALSE(shown(std::string("Level3Screen:") + hidden)) << hidden;
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(shown("Level3Screen:" + num("burger.item", n))) << n;
    EXPECT_EQ(clipAt("Level3Screen:burger.bread_up")->currentFrame(), 2);
    EXPECT_EQ(x("Level3Screen:burger"), -300);
    // No hand over the empty counter: it comes with the bun.
    EXPECT_FALSE(shown("Level3Screen:hint"));
    EXPECT_EQ(plays("swipe_sound"), 1);
    auto walks = rt::Audio::recorder().of(rt::AudioEventKind::Play, "walking_sound");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0].loops, 0);
    const double startY = at("Level3Screen:character")->y();

    seconds(0.5);
    EXPECT_NEAR(at("Level3Screen:character")->y(), startY + 25, 1e-6);
    EXPECT_FALSE(shown("Level3Screen:hint"));
    play("wait 500\ntap Level3Screen:burger");
    EXPECT_EQ(x("Level3Screen:burger"), 730);
    EXPECT_TRUE(shown("Level3Screen:hint"));
    EXPECT_EQ(x("Level3Screen:hint"), 730);
    EXPECT_EQ(plays("pop_sound"), 0) << "the burger waits 1.5 s";
    seconds(0.6);

    play("tap Level3Screen:burger");
    EXPECT_EQ(plays("pop_sound"), 1);
    EXPECT_FALSE(shown("Level3Screen:hint"));
    EXPECT_FALSE(listens("Level3Screen:burger", rt::EventType::MouseDown));
    auto bun = clipAt("Level3Screen:burger.bread_up");
    EXPECT_TRUE(bun->isPlaying());
    seconds(0.5);
    // A quarter of the way the opened bun has gone behind the bottom bun, above the lowest child.
    EXPECT_EQ(indexIn(bun), 1);
    EXPECT_EQ(indexIn(find("Level3Screen:burger.bread")), 2);
    seconds(1);
    EXPECT_FALSE(bun->isPlaying());
    EXPECT_EQ(bun->currentFrame(), bun->totalFrames());
    EXPECT_FALSE(shown("Level3Screen:plate"));
    // The character has walked in bobbing and stands at its own height again.
    EXPECT_EQ(x("Level3Screen:character"), 300);
    EXPECT_NEAR(at("Level3Screen:character")->y(), startY, 1e-6);
    seconds(0.55);
    EXPECT_EQ(burger()->step(), 1);
    EXPECT_TRUE(shown("Level3Screen:plate"));
}

TEST_F(AisleTest, EachPlateWaitsTwoSecondsAndEveryPressTakesTheNextPiece) {
    openBurger();
    openBun();
    ASSERT_EQ(burger()->step(), 1);
    ASSERT_EQ(x("Level3Screen:plate"), 230);

    // Ingredient 1, three pieces: the m-th press hides the plate's piece m, the m-th drop shows the
    // burger's piece m.
    for (int m = 1; m <= 3; ++m) {
        SCOPED_TRACE(m);
        play("tap Level3Screen:plate");
        EXPECT_EQ(count("CLICKED"), m);
        EXPECT_FALSE(shown("Level3Screen:" + num("plate.item1.subItem", m)));
        EXPECT_TRUE(shown("Level3Screen:dragItem"));
        EXPECT_EQ(clipAt("Level3Screen:dragItem")->currentFrame(), 1);
        EXPECT_EQ(x("Level3Screen:hint"), 730) << "the hint shows the way to the burger";
        // A second press while the piece is held takes nothing.
        play("tap Level3Screen:plate");
        EXPECT_EQ(count("CLICKED"), m);
        // Off the burger the piece just follows; lifting the finger does not drop it.
        play("move 200 150\nrelease");
        EXPECT_EQ(x("Level3Screen:dragItem"), 200);
        EXPECT_FALSE(shown("Level3Screen:" + num("burger.item1.subItem", m)));
        play("move Level3Screen:burger.hitZone");
        EXPECT_FALSE(shown("Level3Screen:dragItem"));
        EXPECT_TRUE(shown("Level3Screen:" + num("burger.item1.subItem", m)));
        EXPECT_EQ(burger()->currentSubItem(), m + 1);
        EXPECT_EQ(x("Level3Screen:hint"), 230);
    }
    EXPECT_EQ(plays("pop_sound"), 1 + 3);

    // The emptied plate calls the next ingredient: out, in on frame 2, and deaf for 2 s.
    play("tap Level3Screen:plate");
    EXPECT_EQ(burger()->currentItem(), 2);
    EXPECT_EQ(count("CLICKED"), 3);
    EXPECT_TRUE(shown("Level3Screen:burger.item2"));
    for (int m = 1; m <= 3; ++m) EXPECT_FALSE(shown("Level3Screen:" + num("burger.item2.subItem", m))) << m;
    auto plate = clipAt("Level3Screen:plate");
    ASSERT_TRUE(runUntil([&] { return plate->currentFrame() == 2; }, 1.2));
    EXPECT_EQ(plate->x(), -300);
    seconds(0.8);
    play("tap Level3Screen:plate");
    EXPECT_EQ(count("CLICKED"), 3);
    seconds(0.3);
    play("tap Level3Screen:plate");
    EXPECT_EQ(count("CLICKED"), 4);
    EXPECT_EQ(clipAt("Level3Screen:dragItem")->currentFrame(), 2);
}

TEST_F(AisleTest, TheMustardWaitsForTheKetchupAndTheBurgerForTheMustard) {
    openBurger();
    openBun();
    for (int n = 1; n <= 9; ++n) serveIngredient();
    EXPECT_EQ(count("CLICKED"), 18);
    EXPECT_EQ(burger()->currentItem(), 10);
    EXPECT_EQ(burger()->step(), 2);
    EXPECT_EQ(x("Level3Screen:plate"), -200);
    EXPECT_EQ(x("Level3Screen:burger"), 730 - 150);
    EXPECT_EQ(x("Level3Screen:mustar"), 190);
    EXPECT_EQ(at("Level3Screen:mustar")->y(), 350);

    // Nothing but the ketchup answers.
    play("tap Level3Screen:mustar\ntap Level3Screen:burger");
    EXPECT_EQ(plays("crema_sound"), 0);
    EXPECT_EQ(plays("done_sound"), 0);

    play("tap Level3Screen:ketchup");
    EXPECT_EQ(plays("crema_sound"), 1);
    EXPECT_FALSE(shown("Level3Screen:ketchup"));
    auto red = clipAt("Level3Screen:burger.sos_rosu");
    EXPECT_TRUE(red->visible());
    EXPECT_TRUE(red->isPlaying());
    seconds(0.5);
    play("tap Level3Screen:mustar\ntap Level3Screen:burger");
    EXPECT_EQ(plays("crema_sound"), 1);
    EXPECT_EQ(plays("done_sound"), 0);
    ASSERT_TRUE(runUntil([&] { return !red->isPlaying(); }, 3));
    EXPECT_EQ(red->currentFrame(), red->totalFrames());
    EXPECT_TRUE(shown("Level3Screen:ketchup"));
    EXPECT_EQ(x("Level3Screen:hint"), 190);

    play("tap Level3Screen:ketchup\ntap Level3Screen:burger");
    EXPECT_EQ(plays("crema_sound"), 1);
    play("tap Level3Screen:mustar");
    EXPECT_EQ(plays("crema_sound"), 2);
    auto yellow = clipAt("Level3Screen:burger.sos_galben");
    seconds(0.5);
    play("tap Level3Screen:burger");
    EXPECT_EQ(plays("done_sound"), 0);
    ASSERT_TRUE(runUntil([&] { return !yellow->isPlaying(); }, 3));
    frames(2);
    // Played once each, held at their ends.
    EXPECT_EQ(red->currentFrame(), red->totalFrames());
    EXPECT_EQ(yellow->currentFrame(), yellow->totalFrames());
    EXPECT_TRUE(shown("Level3Screen:mustar"));
    EXPECT_TRUE(listens("Level3Screen:burger", rt::EventType::Click));
    // Meanwhile the cook has gone round to stand beside the burger, not behind it.
    EXPECT_EQ(x("Level3Screen:character"), Level3Screen::kCharacterStep2X);
    EXPECT_FALSE(
        at("Level3Screen:character")->getBounds().intersects(at("Level3Screen:burger")->getBounds()));
}

// Two trips in a row: the whole burger, the bun closing over it, and the hub with the burger in the
// cart; the level records its flag and the count, no variant.
TEST_F(AisleTest, AWholeBurgerTwiceInARowEndsOnTheHubWithTheBurgerInTheCart) {
    const auto variants = Repository::framePosArray;
    for (int trip = 1; trip <= 2; ++trip) {
        SCOPED_TRACE(trip);
        if (hub()) manager->destroyLevelScreen();
        lines.clear();
        rt::Audio::recorder().clear();
        ASSERT_NO_FATAL_FAILURE(openBurger());
        wholeBurger();
        EXPECT_EQ(count("CLICKED"), 18);
        EXPECT_EQ(plays("pop_sound"), 1 + 18);
        EXPECT_EQ(plays("done_sound"), 1);
        EXPECT_FALSE(shown("Level3Screen:hint"));
        auto bun = clipAt("Level3Screen:burger.bread_up");
        // Played from 21 (the tap's release ran one frame).
        EXPECT_LE(std::abs(bun->currentFrame() - 21), 1);
        ASSERT_TRUE(runUntil([&] { return !bun->isPlaying(); }, 2));
        // Ten frames before its end the bun went on top of everything in the burger.
        EXPECT_EQ(indexIn(bun), static_cast<int>(bun->parent()->numChildren()) - 1);
        EXPECT_EQ(countLines(lines), bun->totalFrames() - 21);
        seconds(1);
        EXPECT_NEAR(at("Level3Screen:burger")->scaleX(), 1.05, 1e-6);
        EXPECT_NEAR(at("Level3Screen:burger")->scaleY(), 0.95, 1e-6);
        seconds(1);
        EXPECT_NEAR(at("Level3Screen:burger")->scaleX(), 1, 1e-6);
        EXPECT_EQ(count(kStarted), 0);
        seconds(1.1);
        EXPECT_EQ(count(kStarted), 1);
        ASSERT_TRUE(backAtTheHub());
        EXPECT_EQ(hubsShown(), 1);
        EXPECT_TRUE(Repository::levelCompletedStatus(3));
        EXPECT_EQ(Repository::completedLevels, trip);
        EXPECT_EQ(Repository::framePosArray, variants);
        expectDeliveredOnTheHub(3, variants[3]);
        EXPECT_EQ(countLines(lines), bun->totalFrames() - 21) << "the bun stopped at its end";
    }
}

} // namespace
} // namespace aisletest
