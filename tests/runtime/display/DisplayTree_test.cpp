/*
 * Checks the display tree through its public calls: child order and parent links, add and remove
 * events, bounds, coordinate conversion, pointer hits and dotted property names. Each test builds
 * its own small tree, changes it and asks the tree for the outcome, so no state is shared between
 * tests. filledBox supplies named boxes from x, y, width and height, and the expected numbers
 * follow from those. Child index decides stacking: of two overlapping boxes, the one with the
 * higher index takes the hit.
 */
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "support/Boxes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rt;

using testsupport::filledBox;

TEST(DisplayTree, ChildOrderAndLookup) {
    Container root;
    auto a = make<Container>(), b = make<Container>(), c = make<Container>();
    a->setName("a");
    b->setName("b");
    c->setName("c");
    root.addChild(a);
    root.addChild(b);
    // Inserting at 0 shifts the others up: the order is now c, a, b.
    root.addChildAt(c, 0);
    EXPECT_EQ(root.numChildren(), 3);
    EXPECT_EQ(root.getChildAt(0), c);
    EXPECT_EQ(root.getChildByName("b"), b);
    EXPECT_EQ(root.getChildByName("zz"), nullptr);
    root.setChildIndex(*c, 2);
    EXPECT_EQ(root.getChildIndex(*c), 2);
    root.addChild(a); // re-adding moves it to the top
    EXPECT_EQ(root.getChildIndex(*a), 2);
    EXPECT_EQ(root.numChildren(), 3);
    auto other = make<Container>();
    // The add also takes b out of root's list, so b never has two parents; root keeps c and a.
    other->addChild(b); // moving between parents
    EXPECT_EQ(root.numChildren(), 2);
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_TRUE(root.removeChild(*c));
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_FALSE(root.removeChild(*c));
}

TEST(DisplayTree, RaisingAChildPutsItOnTopWithoutLeavingAndIgnoresStrangers) {
    Container root;
    auto a = make<Container>(), b = make<Container>(), c = make<Container>();
    for (const auto& x : {a, b, c}) root.addChild(x);
    int events = 0;
    // Registered after the adds above, so the count picks up nothing but what raiseChild causes.
    a->addEventListener(EventType::Removed, [&](Event&) { ++events; });
    a->addEventListener(EventType::Added, [&](Event&) { ++events; });

    root.raiseChild(*a);
    EXPECT_EQ(root.children(), (std::vector<DisplayObjectPtr>{b, c, a}));
    root.raiseChild(*a); // already on top
    EXPECT_EQ(root.getChildIndex(*a), 2);
    EXPECT_EQ(events, 0);

    Container other;
    // Unlike addChild, raising does not pull a child over from another parent.
    other.raiseChild(*b); // not its child
    EXPECT_EQ(b->parent(), &root);
    EXPECT_EQ(other.numChildren(), 0);
}

// No object comes back from adding nothing, so the program stops there instead of handing out a
// placeholder that later code could change.
TEST(DisplayTreeDeathTest, AddingANullChildStopsTheProgram) {
    // The threadsafe style runs the test binary afresh for the dying process instead of going on
    // from a bare fork, so threads of the parent do not disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Container root;
    EXPECT_DEATH(root.addChild(nullptr), "");
    EXPECT_DEATH(root.addChildAt(nullptr, 0), "");
}

TEST(DisplayTree, StageEventsAreSynchronousParentFirstWithChildAttached) {
    auto stage = make<Stage>();
    auto screen = make<Container>();
    auto button = make<Container>();
    screen->setName("screen");
    button->setName("button");
    // button joins screen before the stage is involved, so the single stage->addChild below has to
    // notify both.
    screen->addChild(button);
    std::vector<std::string> seen;
    for (auto* d : {screen.get(), button.get()}) {
        d->addEventListener(EventType::AddedToStage, [&seen, d](Event&) {
            seen.push_back("added " + d->name() + (d->stage() ? " on stage" : " off stage"));
        });
        d->addEventListener(EventType::RemovedFromStage, [&seen, d](Event&) {
            // stage() still answers here: the event goes out before the link is cut, so a handler
            // can use the stage it is leaving.
            seen.push_back("removed " + d->name() + (d->stage() ? " on stage" : " off stage"));
        });
    }
    stage->addChild(screen);
    // The markers prove that the events ran inside addChild and removeChild, not on a later frame.
    seen.push_back("after add");
    stage->removeChild(*screen);
    seen.push_back("after remove");
    EXPECT_EQ(seen, (std::vector<std::string>{"added screen on stage", "added button on stage", "after add",
                                              "removed screen on stage", "removed button on stage",
                                              "after remove"}));
}

TEST(DisplayTree, BoundsIncludeHiddenChildrenAndTransparentHitZones) {
    auto stage = make<Stage>();
    auto parent = make<Container>();
    parent->setPosition(100, 50);
    stage->addChild(parent);
    auto zone = filledBox("hitZone", 10, 10, 40, 20);
    zone->setAlpha(0);
    auto hidden = filledBox("hidden", 200, 0, 10, 10);
    hidden->setVisible(false);
    parent->addChild(zone);
    parent->addChild(hidden);
    EXPECT_EQ(zone->getBounds(), (Rect{110, 60, 40, 20}));
    // The union of zone (x 110-150, y 60-80) and hidden (x 300-310, y 50-60) is x 110-310, y
    // 50-80.
    EXPECT_EQ(parent->getBounds(), (Rect{110, 50, 200, 30}));
    parent->setScale(2);
    // The offset inside the parent scales too: 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    EXPECT_EQ(zone->getBounds(), (Rect{120, 70, 80, 40}));
    // Measured in the parent's own space, its position and scale drop out.
    EXPECT_EQ(zone->getBounds(parent.get()), (Rect{10, 10, 40, 20}));
}

TEST(DisplayTree, LocalGlobalRoundTripAndWidthSetters) {
    auto stage = make<Stage>();
    auto a = filledBox("a", 100, 100, 50, 20);
    a->setRotation(90);
    stage->addChild(a);
    // A quarter turn takes (10, 0) to (0, 10); adding the position (100, 100) gives (100, 110).
    // Sine and cosine are inexact, hence the tolerance.
    Point g = a->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 110, 1e-9);
    Point back = a->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    a->setRotation(0);
    // Width is set through the scale: 100 over the box's 50 gives 2, and below, 10 over 20 gives
    // 0.5.
    a->setWidth(100);
    EXPECT_DOUBLE_EQ(a->scaleX(), 2);
    a->setHeight(10);
    EXPECT_DOUBLE_EQ(a->scaleY(), 0.5);
    // Angles read back wrapped: 270 - 360 = -90.
    a->setRotation(270);
    EXPECT_DOUBLE_EQ(a->rotation(), -90);
}

TEST(DisplayTree, HitTestObjectComparesStageBoxesShownOrHidden) {
    auto stage = make<Stage>();
    auto a = filledBox("a", 0, 0, 100, 100), b = filledBox("b", 50, 50, 100, 100),
         c = filledBox("c", 100, 0, 10, 10);
    stage->addChild(a);
    stage->addChild(b);
    stage->addChild(c);
    b->setVisible(false);
    EXPECT_TRUE(a->hitTestObject(*b));
    EXPECT_FALSE(a->hitTestObject(*c)); // touching edges only
    // The far edges are outside: a box from 0 to 100 holds 99 but not 100.
    EXPECT_TRUE(a->hitTestPoint(99, 99));
    EXPECT_FALSE(a->hitTestPoint(100, 100));
}

// Which object takes a pointer at a point.
TEST(DisplayTree, PointerTargetTable) {
    struct Case {
        const char* name;
        std::function<void(Container& top, Container& bottom, Container& parent)> setup;
        const char* expected;
    };
    const Case cases[] = {
        {"topmost takes it", [](Container&, Container&, Container&) {}, "top"},
        {"hidden lets it through", [](Container& t, Container&, Container&) { t.setVisible(false); },
         "bottom"},
        {"pointer off lets it through",
         [](Container& t, Container&, Container&) { t.setMouseEnabled(false); }, "bottom"},
        {"alpha 0 still takes it", [](Container& t, Container&, Container&) { t.setAlpha(0); }, "top"},
        {"scale 0 cannot be hit", [](Container& t, Container&, Container&) { t.setScale(0); }, "bottom"},
        {"children off: parent takes it",
         [](Container&, Container&, Container& p) { p.setMouseChildren(false); }, "parent"},
        {"children and self off: through to stage",
         [](Container&, Container&, Container& p) {
             // With the children off the parent is the target; with itself off as well, the whole
             // branch is skipped.
             p.setMouseChildren(false);
             p.setMouseEnabled(false);
         },
         "stage"},
        {"both hidden: stage",
         [](Container& t, Container& b, Container&) {
             t.setVisible(false);
             b.setVisible(false);
         },
         "stage"},
    };
    for (const Case& c : cases) {
        auto stage = make<Stage>();
        auto parent = make<Container>();
        parent->setName("parent");
        stage->addChild(parent);
        // Both boxes cover the same area, so adding top last is what puts it in front.
        auto bottom = filledBox("bottom", 0, 0, 100, 100), top = filledBox("top", 0, 0, 100, 100);
        parent->addChild(bottom);
        parent->addChild(top);
        c.setup(*top, *bottom, *parent);
        DisplayObject* hit = stage->hitTarget({50, 50});
        ASSERT_NE(hit, nullptr) << c.name;
        // The test gives the stage no name, so the stage rows rely on it being called "stage" from
        // the start.
        EXPECT_EQ(hit->name(), c.expected) << c.name;
    }
}

TEST(DisplayTree, ShapesPassHitsToTheirParentAndMasksLimitHits) {
    auto stage = make<Stage>();
    auto clip = make<Container>();
    clip->setName("clip");
    stage->addChild(clip);
    auto art = make<Shape>();
    art->graphics().beginFill(0x00ff00);
    art->graphics().drawCircle(50, 50, 50);
    clip->addChild(art);
    EXPECT_EQ(stage->hitTarget({50, 50}), clip.get());
    // (2, 2) lies in the circle's 100 by 100 box but about 68 from its centre, with a radius of
    // 50: the drawn form decides, not the box.
    EXPECT_EQ(stage->hitTarget({2, 2}), stage.get()); // outside the circle
    auto mask = make<Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 50, 100);
    // The mask covers x 0-50 and is not added as a child. Both points below lie in the circle, 25
    // from its centre, so the mask alone separates them.
    clip->setMask(mask);
    EXPECT_EQ(stage->hitTarget({25, 50}), clip.get());
    EXPECT_EQ(stage->hitTarget({75, 50}), stage.get());
}

TEST(DisplayTree, NestedPropertyNamesReachChildren) {
    auto parent = make<Container>();
    auto hand = make<Container>();
    hand->setName("hand");
    parent->addChild(hand);
    // The part before the dot names a child, the rest a property of that child.
    EXPECT_TRUE(parent->setNumber("hand.x", 42));
    EXPECT_EQ(hand->x(), 42);
    EXPECT_EQ(parent->getNumber("hand.x"), 42);
    EXPECT_FALSE(parent->setNumber("foot.x", 1));
    // An unknown name gives an empty optional, which keeps it apart from a real 0.
    EXPECT_FALSE(parent->getNumber("nonsense").has_value());
}

TEST(DisplayTree, CannotAddToItselfOrADescendant) {
    auto a = make<Container>(), b = make<Container>();
    a->addChild(b);
    // a already holds b, so this would close a loop; the call is ignored and a stays the root.
    b->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->numChildren(), 1);
}
