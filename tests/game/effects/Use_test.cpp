/*
 * Exercises the static helpers of Use in two groups. The plain tests cover digit parsing and the
 * random range. The fixture tests put display objects on a stage, call a helper, and then read
 * back position, visibility, hit target or log lines. Time moves only when a test calls frames()
 * or seconds(), so a tween can be caught in mid-run.
 */
#include "cls/utils/Use.h"

#include "EffectsFixture.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <map>

using cls::utils::Use;
using effects_test::EffectsTest;

namespace {

// The square is drawn from the container's own origin, so the position is its top-left corner: a
// box at (50, 50) of size 100 covers 50 to 150 on both axes.
rt::ContainerPtr box(double x, double y, double size) {
    auto c = rt::make<rt::Container>();
    c->setPosition(x, y);
    c->graphics().beginFill(0x3366cc);
    c->graphics().drawRect(0, 0, size, size);
    return c;
}

} // namespace

TEST(Use, GetNumberJoinsEveryDigitOfTheName) {
    // Digits are joined across whatever stands between them: "btn1_lvl0" gives 1 and 0, read as
    // 10, and "a0b0c7" gives 007, read as 7. A name without digits also gives 0, so the result
    // can't tell "ok" from "level0_btn".
    const std::pair<const char*, double> cases[] = {
        {"level10_btn", 10},
        {"Level12Screen", 12},
        {"item7", 7},
        {"btn1_lvl0", 10},
        {"level0_btn", 0},
        {"ok", 0},
        {"", 0},
        {"a0b0c7", 7},
        {"9lives", 9},
        {"x_01", 1},
        {"Level6Screen", 6},
    };
    for (auto [text, want] : cases) EXPECT_EQ(Use::getNumber(text), want) << text;
}

TEST(Use, RandomRangeCoversBothWholeBoundsEvenly) {
    // A fixed seed makes the counts repeat from run to run, so the tolerance below can't fail by
    // chance now and then.
    rt::Random::seed(7);
    std::map<double, int> seen;
    const int draws = 7000;
    for (int i = 0; i < draws; ++i) ++seen[Use::randomRange(0, 6)];
    // Seven distinct keys, each shown below to be whole and within 0 to 6, together prove that
    // both bounds and every number between them came up.
    ASSERT_EQ(seen.size(), 7u);
    for (auto [value, count] : seen) {
        EXPECT_EQ(value, std::floor(value));
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 6);
        // 1000 expected each; five standard deviations is about 150.
        EXPECT_NEAR(count, draws / 7, 150) << value;
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Use::randomRange(1, 1), 1);
        EXPECT_EQ(Use::randomRange(3, 3), 3);
    }
}

TEST(Use, RandomRangeStepsByOneFromTheLowerBound) {
    rt::Random::seed(8);
    // Not whole: 0.1 with probability 1/1.4, else 1.1.
    int low = 0, high = 0;
    for (int i = 0; i < 7000; ++i) {
        double v = Use::randomRange(0.1, 0.5);
        // The lower bound comes back unchanged and can be compared exactly; 1.1 is the result of
        // an addition, so it needs a tolerance.
        if (v == 0.1)
            ++low;
        else if (std::abs(v - 1.1) < 1e-12)
            ++high;
        else
            ADD_FAILURE() << "randomRange(0.1, 0.5) gave " << v;
    }
    // 7000 / 1.4 is 5000 draws at 0.1, which leaves 2000 at 1.1. The standard deviation is about
    // 38, so 200 is over five of them.
    EXPECT_NEAR(low, 5000, 200);
    EXPECT_NEAR(high, 2000, 200);
    // Reversed whole bounds: from high + 1 up to low - 1.
    for (int i = 0; i < 500; ++i) {
        double v = Use::randomRange(5, 1);
        EXPECT_TRUE(v == 2 || v == 3 || v == 4) << v;
    }
}

TEST_F(EffectsTest, MovePlacesAtTheTargetExactlyOrAtWholeNumbers) {
    auto target = box(10.7, -3.25, 10);
    auto object = box(0, 0, 10);
    // Hidden first, so that the visibility check below proves move() shows the object.
    object->setVisible(false);
    stage().addChild(target);
    stage().addChild(object);

    Use::move(object, target.get());
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(object->x(), 10.7);
    EXPECT_EQ(object->y(), -3.25);

    // Without a target the coordinates lose their fraction towards zero: -3.9 becomes -3, where
    // rounding down would give -4.
    Use::move(object, nullptr, 10.7, -3.9);
    EXPECT_EQ(object->x(), 10);
    EXPECT_EQ(object->y(), -3);
}

TEST_F(EffectsTest, MoveTakesPositionOverFromARunningSlide) {
    auto object = box(0, 0, 10);
    stage().addChild(object);
    bool completed = false;
    rt::Tween::to(object, 1, {{"x", 500}, {"y", 500}, {"alpha", 0}},
                  {.onComplete = [&] { completed = true; }});
    frames(5);
    Use::move(object, nullptr, 40, 50);
    // Longer than the one-second slide: had it kept x and y, the object would now stand at 500.
    seconds(1.5);
    EXPECT_EQ(object->x(), 40);
    EXPECT_EQ(object->y(), 50);
    // The slide keeps its alpha and still completes; only x and y were taken.
    EXPECT_EQ(object->alpha(), 0);
    EXPECT_TRUE(completed);

    // Left with nothing to animate, a slide dies without its completion.
    completed = false;
    rt::Tween::to(object, 1, {{"x", 500}}, {.onComplete = [&] { completed = true; }});
    frames(2);
    Use::move(object, nullptr, 1, 2);
    seconds(1.5);
    EXPECT_EQ(object->x(), 1);
    EXPECT_FALSE(completed);
}

TEST_F(EffectsTest, MoveLocalToGlobalPutsTheObjectOverANestedTarget) {
    auto outer = box(100, 50, 10);
    outer->setScale(2);
    auto target = box(30, 20, 5);
    outer->addChild(target);
    auto hint = box(0, 0, 10);
    hint->setVisible(false);
    stage().addChild(outer);
    stage().addChild(hint);

    // The target's place on the stage is 100 + 2 * 30 = 160 across and 50 + 2 * 20 = 90 down. The
    // hint is a direct child of the stage, so its own x and y must equal these.
    Use::moveLocalToGlobal(hint, target.get());
    EXPECT_TRUE(hint->visible());
    EXPECT_DOUBLE_EQ(hint->x(), 160);
    EXPECT_DOUBLE_EQ(hint->y(), 90);

    rt::Point p = Use::getGlobalPos(*target);
    EXPECT_EQ(p, (rt::Point{160, 90}));
    EXPECT_EQ(lines.back(), "point1: (x=160, y=90) & point2: (x=160, y=90)");

    Use::moveLocalToGlobal(hint, nullptr, 7.8, 9.2);
    EXPECT_EQ(hint->x(), 7);
    EXPECT_EQ(hint->y(), 9);
}

TEST_F(EffectsTest, ButtonStatusOffLetsThePointerThroughAContainerAndAllItHolds) {
    auto below = box(0, 0, 200);
    auto above = rt::make<rt::Container>();
    auto child = box(50, 50, 100);
    above->addChild(child);
    stage().addChild(below);
    stage().addChild(above);
    rt::Point p = {100, 100};
    // The container draws nothing itself; the point hits its child, which covers 50 to 150.
    EXPECT_EQ(stage().hitTarget(p), child.get());

    Use::buttonStatus(*above, false, false);
    EXPECT_EQ(stage().hitTarget(p), below.get());

    Use::buttonStatus(*above);
    EXPECT_EQ(stage().hitTarget(p), child.get());
}

TEST_F(EffectsTest, CheckEventAsksTheObjectItselfOnly) {
    auto parent = box(0, 0, 10);
    auto child = box(0, 0, 5);
    parent->addChild(child);
    parent->addEventListener(rt::EventType::Click, [](rt::Event&) {});
    EXPECT_TRUE(Use::checkEvent(*parent, rt::EventType::Click));
    EXPECT_FALSE(Use::checkEvent(*parent, rt::EventType::MouseDown));
    // The parent's listener must not count for the child, even though the child sits inside it.
    EXPECT_FALSE(Use::checkEvent(*child, rt::EventType::Click));
}

TEST_F(EffectsTest, GotoLinkOpensThroughTheLinkServiceAndLogsARefusal) {
    auto* recorder = rt::Runtime::current().recorder();
    ASSERT_NE(recorder, nullptr);
    recorder->clear();

    Use::gotoLink("market://details?id=air.com.example.shop");
    Use::gotoLink("https://example.org/privacy", "_self");
    ASSERT_EQ(recorder->links().size(), 2u);
    EXPECT_EQ(recorder->links()[0].url, "market://details?id=air.com.example.shop");
    EXPECT_EQ(recorder->links()[1].window, "_self");
    EXPECT_TRUE(linesStarting("[LINK]:").empty());

    // The platform says no (a phone without a browser), and an address that is never opened.
    recorder->failNextLinks(1, "no application can open this address");
    // This call uses up the single failure set above, so the next one is refused for its address
    // alone, as its SecurityError shows.
    Use::gotoLink("https://example.org/");
    Use::gotoLink("javascript:alert(1)");
    EXPECT_EQ(recorder->links().size(), 2u);
    auto refused = linesStarting("[LINK]:");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0], "[LINK]:[ERROR]:Error occurred!Couldn't navigate to URL! Cause: PlatformError no "
                          "application can open this address");
    EXPECT_TRUE(refused[1].starts_with("[LINK]:[ERROR]:Error occurred!Couldn't navigate to URL! Cause: "
                                       "SecurityError "))
        << refused[1];
}
