/*
 * Clicks, bursts and random numbers are driven through a screen on the stage, and the sparkles are
 * read back as that screen's children. A tap adds them, tweens fade and scatter them, and the end
 * of those tweens takes them off again. Counts are therefore meaningful only when earlier sparkles
 * have gone, so the loops finish or outwait one burst before firing the next. Time moves only
 * through the fixture's frame helpers, which lets a lifetime be checked just before and just after
 * its end.
 */
#include "cls/utils/Glitter.h"

#include "EffectsFixture.h"
#include "cls/utils/Use.h"
#include "runtime/display/Container.h"
#include "support/Screenshot.h"

#include <cmath>
#include <set>

using cls::utils::Glitter;
using effects_test::EffectsTest;

namespace {

class GlitterTest : public EffectsTest {
  protected:
    rt::ContainerPtr screen = rt::make<rt::Container>();
    int clicks = 0;

    void SetUp() override {
        EffectsTest::SetUp();
        screen->graphics().beginFill(0x7cb342);
        screen->graphics().drawRect(0, 0, 1280, 800);
        stage().addChild(screen);
    }

    // Particles are the screen's children above its own content.
    std::vector<rt::DisplayObjectPtr> particles(std::size_t skip = 0) const {
        // The green background is drawn in the screen's own graphics and is no child, so index 0
        // is already a sparkle on a bare screen. A test that adds a button or clip first passes
        // skip = 1 to leave it out.
        std::vector<rt::DisplayObjectPtr> out;
        for (std::size_t i = skip; i < screen->children().size(); ++i) out.push_back(screen->children()[i]);
        return out;
    }

    void tap(double x, double y) {
        // A press and a release at the same point make the click; no time passes between them, so
        // taps in a row leave their sparkles alive together.
        engine.pointer().press({x, y});
        engine.pointer().release({x, y});
    }
};

bool whole(double v) { return v == std::floor(v); }

} // namespace

TEST_F(GlitterTest, EveryClickThrowsFiveToTenSparklesFromThePointer) {
    Glitter::listen(*screen);
    Glitter::listen(*screen); // wired once however often
    std::set<std::size_t> counts;
    for (int i = 0; i < 200; ++i) {
        // The points run from (100, 400) to (1095, 201), so a sparkle up to 30 pixels right and
        // down still starts on the 1280 by 800 screen. Whole coordinates keep the whole-offset
        // check below free of rounding.
        double px = 100 + i * 5, py = 400 - i;
        tap(px, py);
        auto made = particles();
        ASSERT_GE(made.size(), 5u);
        ASSERT_LE(made.size(), 10u);
        counts.insert(made.size());
        for (auto& g : made) {
            EXPECT_FALSE(g->mouseEnabled());
            // There are two possible sizes, 0.1 and one more than that; the tolerance takes in the
            // rounding of a sum such as 0.1 + 1.
            EXPECT_TRUE(g->scaleX() == 0.1 || std::abs(g->scaleX() - 1.1) < 1e-12) << g->scaleX();
            EXPECT_EQ(g->scaleX(), g->scaleY());
            EXPECT_TRUE(whole(g->x() - px) && g->x() >= px && g->x() <= px + 30) << g->x();
            EXPECT_TRUE(whole(g->y() - py) && g->y() >= py && g->y() <= py + 30) << g->y();
        }
        // Passing true runs the tweens to their end, which also removes the sparkles. Without it
        // the next tap's count would include this one's.
        rt::TweenEngine::main().killAll(true);
        ASSERT_TRUE(particles().empty());
    }
    // Equality checks both sides: no count outside 5 to 10, and none of the six missing after 200
    // clicks.
    EXPECT_EQ(counts, (std::set<std::size_t>{5, 6, 7, 8, 9, 10}));
}

TEST_F(GlitterTest, SparklesFadeAndScatterInOneSecondThenGo) {
    Glitter::listen(*screen);
    tap(640, 400);
    auto made = particles();
    ASSERT_FALSE(made.empty());
    seconds(0.5);
    for (auto& g : made) {
        EXPECT_GT(g->alpha(), 0);
        EXPECT_LT(g->alpha(), 1);
    }
    // This brings the time to 0.95 s, when all must still be there; the next step reaches 1.05 s,
    // just past the one-second life.
    seconds(0.45);
    EXPECT_EQ(particles().size(), made.size());
    seconds(0.1);
    EXPECT_TRUE(particles().empty());
    // The pointers in made keep the sparkles alive after the screen has dropped them, so their
    // final state can still be read.
    for (auto& g : made) {
        EXPECT_EQ(g->parent(), nullptr);
        EXPECT_EQ(g->alpha(), 0);
        EXPECT_EQ(g->scaleX(), 1.2);
        EXPECT_EQ(g->scaleY(), 1.2);
        EXPECT_LE(std::abs(g->x() - 640), 100);
        EXPECT_LE(std::abs(g->y() - 400), 100);
        EXPECT_TRUE(whole(g->x()) && whole(g->y()));
    }
}

TEST_F(GlitterTest, PositionsAreTheScreensAndClicksPassThroughToButtons) {
    screen->setPosition(100, 50);
    auto button = rt::make<rt::Container>();
    button->graphics().beginFill(0xffffff);
    button->graphics().drawRect(0, 0, 80, 80);
    button->setPosition(500, 300);
    screen->addChild(button);
    int buttonClicks = 0;
    button->addEventListener(rt::EventType::Click, [&](rt::Event&) { ++buttonClicks; });
    rt::Connection glitter = Glitter::listen(*screen);

    // The button covers 500 to 580 by 300 to 380 in the screen's coordinates, so this tap and the
    // one at (620, 370), local (520, 320), both land on it.
    tap(610, 360); // screen point (510, 310), on the button
    for (auto& g : particles(1)) EXPECT_GE(g->x(), 510);
    tap(610, 360); // now under sparkles of the first tap
    tap(620, 370);
    EXPECT_EQ(buttonClicks, 3);
    // Three taps of at least five sparkles, with no time passing to remove any, give at least 15.
    EXPECT_GE(particles(1).size(), 15u);

    // Cutting the connection ends the sparkles but leaves the button's own listener, so the fourth
    // tap still counts as a click.
    glitter.disconnect();
    rt::TweenEngine::main().killAll(true);
    tap(610, 360);
    EXPECT_EQ(buttonClicks, 4);
    EXPECT_TRUE(particles(1).empty());
}

TEST_F(GlitterTest, AScreensStopAllLeavesTheSparklesWhereTheyStand) {
    Glitter::listen(*screen);
    tap(300, 300);
    seconds(0.3);
    auto made = particles();
    // Without true the tweens stop where they are and never reach the end that removes the
    // sparkles. The 1.5 s that follow would have outlasted their one-second life.
    rt::TweenEngine::main().killAll();
    seconds(1.5);
    EXPECT_EQ(particles().size(), made.size());
    for (auto& g : made) EXPECT_GT(g->alpha(), 0);
}

TEST_F(GlitterTest, TheUntriggeredBurstsKeepTheirCountsAndTimes) {
    auto m = rt::make<rt::Container>();
    m->graphics().beginFill(0x000000);
    m->graphics().drawRect(0, 0, 100, 60);
    m->setPosition(400, 300);
    screen->addChild(m);
    const struct {
        const char* name;
        std::function<void()> fire;
        std::size_t min, max;
        double seconds;
        bool mouseOff;
    } cases[] = {
        {"over a clip", [&] { Glitter::AddNewGlitter1(*screen, *m); }, 20, 50, 1.0, true},
        {"rising", [&] { Glitter::AddNewGlitterS(*screen); }, 20, 50, 2.5, true},
        {"slow, checkout", [&] { Glitter::AddNewGlitter(*screen, *m); }, 20, 30, 1.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fire();
        auto made = particles(1);
        EXPECT_GE(made.size(), c.min);
        EXPECT_LE(made.size(), c.max);
        for (auto& g : made) EXPECT_EQ(g->mouseEnabled(), !c.mouseOff);
        // For a one-second burst this looks at 0.9 s, with all sparkles present, and then at 1.1
        // s, with none. The empty screen is also what lets the next case count from zero.
        seconds(c.seconds - 0.1);
        EXPECT_EQ(particles(1).size(), made.size());
        seconds(0.2);
        EXPECT_TRUE(particles(1).empty());
    }
}

TEST_F(GlitterTest, RandomRHasTheRangeRulesOfItsBounds) {
    rt::Random::seed(5);
    std::set<double> reversed;
    for (int i = 0; i < 2000; ++i) reversed.insert(Glitter::randomR(750, 745));
    // Reverse order: from max + 1 to min - 1.
    EXPECT_EQ(reversed, (std::set<double>{746, 747, 748, 749}));
    std::set<double> scales;
    // A result is the lower bound plus a whole number, so bounds of 0.1 and 0.8 give 0.1 or 1.1,
    // the latter above the upper bound. Rounding to one decimal makes the values equal to the
    // literals in the set.
    for (int i = 0; i < 2000; ++i) scales.insert(std::round(Glitter::randomR(0.1, 0.8) * 10) / 10);
    EXPECT_EQ(scales, (std::set<double>{0.1, 1.1}));
}

TEST_F(GlitterTest, ScreenshotAfterATap) {
    Glitter::listen(*screen);
    tap(640, 400);
    tap(300, 250);
    seconds(0.2);
    auto image = testsupport::saveScreenshot(engine, "effects", "glitter_after_tap.png");
    ASSERT_TRUE(image);
    // Somewhere near each tap the grass-green screen is covered by a yellow sparkle.
    auto sparkleNear = [&](double px, double py) {
        for (int dy = -110; dy <= 130; dy += 2)
            for (int dx = -110; dx <= 130; dx += 2) {
                std::uint32_t c = testsupport::rgbAt(*image, px + dx, py + dy);
                // The background's red is 0x7c, far below 0xe0, so bare screen can't match; strong
                // red with strong green is what reads as yellow.
                if (((c >> 16) & 0xff) > 0xe0 && ((c >> 8) & 0xff) > 0xd0) return true;
            }
        return false;
    };
    EXPECT_TRUE(sparkleNear(640, 400));
    EXPECT_TRUE(sparkleNear(300, 250));
    // This point is hundreds of pixels from both taps and must keep the background colour, which
    // shows that the sparkles stay local.
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*image, 1200, 750), 0x7cb342));
}
