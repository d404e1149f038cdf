/*
 * Feeds pointer positions and key presses into the input layer and compares the events that come
 * out, in order. The pointer tests share a scene whose listeners write each event and its object's
 * name to one log; the application tests work on the shared Application instance and the exit
 * state kept by System.
 */
#include "runtime/app/Application.h"
#include "runtime/app/PointerInput.h"
#include "runtime/app/System.h"
#include "runtime/display/Container.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rt;

namespace {

// Member order matters: pointer is built from *stage, so stage has to be declared first. The
// listeners capture this, so a Scene must stay where it was constructed.
struct Scene {
    StagePtr stage = make<Stage>();
    ContainerPtr left = make<Container>(), right = make<Container>();
    PointerInput pointer{*stage};
    std::vector<std::string> log;

    Scene() {
        int i = 0;
        for (auto& c : {left, right}) {
            // The increment here affects the next line. In the first pass i goes from 0 to 1,
            // giving "left" at x = 0; in the second it goes from 1 to 2, giving "right" at x =
            // 200. The squares therefore cover x from 0 to 100 and from 200 to 300, with a gap
            // between them.
            c->setName(i++ ? "right" : "left");
            c->setX(i == 1 ? 0 : 200);
            c->graphics().beginFill(0x336699);
            c->graphics().drawRect(0, 0, 100, 100);
            stage->addChild(c);
            for (auto type : {EventType::MouseDown, EventType::MouseUp, EventType::Click,
                              EventType::MouseOver, EventType::MouseOut})
                c->addEventListener(
                    type, [this, raw = c.get()](Event& e) { log.push_back(e.type() + " " + raw->name()); });
        }
        stage->addEventListener(EventType::MouseMove, [this](Event& e) {
            log.push_back("move@" + static_cast<DisplayObject*>(e.target())->name());
        });
    }
};

} // namespace

TEST(PointerInput, PressAndReleaseOnOneObjectClicks) {
    Scene s;
    s.pointer.press({50, 50});
    s.pointer.release({60, 60});
    EXPECT_EQ(s.log,
              (std::vector<std::string>{"mouseOver left", "mouseDown left", "mouseUp left", "click left"}));
}

TEST(PointerInput, DragOffBeforeReleaseDoesNotClick) {
    Scene s;
    s.pointer.press({50, 50});
    // Crossing to the other square reports out, then over, then the move itself. The release then
    // gives mouseUp on right but no click, since the press was on left.
    s.pointer.move({250, 50});
    s.pointer.release({250, 50});
    EXPECT_EQ(s.log, (std::vector<std::string>{"mouseOver left", "mouseDown left", "mouseOut left",
                                               "mouseOver right", "move@right", "mouseUp right"}));
}

TEST(PointerInput, MovesReachTheStageOverEmptySpace) {
    Scene s;
    s.pointer.move({500, 500});
    EXPECT_EQ(s.log, (std::vector<std::string>{"move@stage"}));
}

TEST(PointerInput, ObjectRemovedWhilePressedGetsNoClick) {
    Scene s;
    // The scene's own listener was added earlier, so "mouseDown left" is logged before this one
    // removes the object. The release then finds empty space, where the scene listens for moves
    // only.
    s.left->addEventListener(EventType::MouseDown, [&](Event&) { s.stage->removeChild(*s.left); });
    s.pointer.press({50, 50});
    s.pointer.release({50, 50});
    EXPECT_EQ(s.log, (std::vector<std::string>{"mouseOver left", "mouseDown left"}));
}

TEST(Application, BackKeyDefaultExitsUnlessCancelled) {
    auto stage = make<Stage>();
    auto& app = Application::instance();
    // Clears an exit request left by earlier code, so the flag checked below can only come from
    // this key press.
    System::resetState();
    EXPECT_TRUE(app.keyDown(*stage, KeyCode::Back));
    EXPECT_TRUE(app.exitRequested());
    System::resetState();
    // The connection is held in a variable so that the cancelling listener is in place for the key
    // press below. keyDown then returns false and no exit is requested.
    ScopedConnection cancel = app.addEventListener(EventType::KeyDown, [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(app.keyDown(*stage, KeyCode::Back));
    EXPECT_FALSE(app.exitRequested());
}

TEST(Application, ActivationIsDispatchedOnChangesOnly) {
    auto stage = make<Stage>();
    auto& app = Application::instance();
    std::vector<std::string> seen;
    stage->addEventListener(EventType::Activate, [&](Event&) { seen.push_back("activate"); });
    stage->addEventListener(EventType::Deactivate, [&](Event&) { seen.push_back("deactivate"); });
    app.setActive(*stage, true); // already active at start-up: nothing
    app.setActive(*stage, false);
    app.setActive(*stage, false);
    app.setActive(*stage, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}
