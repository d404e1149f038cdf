#include "runtime/testing/HintPlayer.h"

#include "runtime/display/Container.h"
#include "runtime/events/Event.h"
#include "support/Boxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace rt;

namespace {

using testsupport::filledBox;

// One screen, "Shop", and its next one, "Done": a button that answers a press, then a box picked
// up on the press and carried onto a tray, which shows "Done". The hand is a point the case moves;
// `handOff` puts it that far right of where it should be.
struct ToyLevel {
    Engine engine;
    ContainerPtr shop = filledBox("Shop", 0, 0, 1280, 800, 0xffffff);
    ContainerPtr button = filledBox("button", 200, 200, 80, 80);
    ContainerPtr box = filledBox("box", 400, 400, 60, 60);
    ContainerPtr tray = filledBox("tray", 900, 400, 100, 100);
    std::string screen = "Shop";
    int stage = 0; // 0 the button, 1 the box, 2 carried, 3 done
    double handOff = 0;
    bool handLess = false; // the box's turn shows no hand
    int handAfterFrames = 0;
    int frames = 0;

    ToyLevel() {
        engine.stage().addChild(shop);
        for (auto& c : {button, box, tray}) shop->addChild(c);
        button->addEventListener(EventType::MouseDown, [this](Event&) {
            if (stage == 0) stage = 1;
        });
        box->addEventListener(EventType::MouseDown, [this](Event&) {
            if (stage == 1) stage = 2;
        });
        shop->addEventListener(EventType::MouseMove, [this](Event& e) {
            if (stage != 2) return;
            auto& m = static_cast<MouseEvent&>(e);
            box->setPosition(m.stageX - 30, m.stageY - 30);
            if (box->hitTestObject(*tray)) {
                stage = 3;
                screen = "Done";
            }
        });
        engine.stage().addEventListener(EventType::EnterFrame, [this](Event&) { ++frames; });
    }

    HintGuide guide() {
        HintGuide g;
        g.screen = [this] { return screen; };
        g.hint = [this]() -> std::optional<Point> {
            if (frames < handAfterFrames) return std::nullopt;
            switch (stage) {
            case 0:
                return Point{240 + handOff, 240};
            case 1:
                if (handLess) return std::nullopt;
                return Point{430 + handOff, 430};
            case 2:
                return Point{950 + handOff, 450};
            default:
                return std::nullopt;
            }
        };
        g.carrying = [this] { return stage == 2; };
        g.ownTarget = [this]() -> std::optional<HintTarget> {
            if (stage == 1 && handLess) return HintTarget{{430, 430}, "Shop: the box"};
            return std::nullopt;
        };
        return g;
    }
};

struct Case {
    const char* name;
    double handOff;
    bool handLess;
    int handAfterFrames;
    std::uint64_t limitMs;
    bool finishes;
    const char* fault; // a part of the fault, when it does not finish
};

class HintPlayerCases : public ::testing::TestWithParam<Case> {};

TEST_P(HintPlayerCases, PlaysWhatTheHandShows) {
    const Case& c = GetParam();
    ToyLevel level;
    level.handOff = c.handOff;
    level.handLess = c.handLess;
    level.handAfterFrames = c.handAfterFrames;
    HintPlayer player(level.engine, level.guide());
    const HintReport report = player.playUntil("Done", c.limitMs);
    EXPECT_EQ(report.finished, c.finishes) << report.fault;
    if (c.finishes) {
        EXPECT_EQ(level.stage, 3);
        EXPECT_EQ(report.ownTargets,
                  c.handLess ? std::vector<std::string>{"Shop: the box"} : std::vector<std::string>{});
    } else {
        EXPECT_NE(report.fault.find(c.fault), std::string::npos) << report.fault;
    }
    // A press held for a carry is let go by the end.
    EXPECT_FALSE(level.engine.pointer().isDown());
}

INSTANTIATE_TEST_SUITE_P(
    HintPlayer, HintPlayerCases,
    ::testing::Values(Case{"TheHandLeadsToTheEnd", 0, false, 0, 60000, true, ""},
                      Case{"AHiddenHandIsWaitedFor", 0, false, 90, 60000, true, ""},
                      Case{"AHandLessStepTakesItsOwnTarget", 0, true, 0, 60000, true, ""},
                      Case{"AHandBesideTheButtonIsAStuckStep", 100, false, 0, 60000, false,
                           "has stood at 340,240 for 20 s and pressing there does nothing"},
                      Case{"ANeverShownHandRunsOutOfTime", 0, false, 1 << 30, 5000, false,
                           "Done was not reached within 5 s (Shop shows the hand nowhere)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
