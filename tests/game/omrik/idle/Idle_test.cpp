// The display framework and the kit in a default start-up: nothing summons their engines or builds
// a clip of them, through the title screen and the shop. Its own folder, so no other test has
// summoned them.
#include "more_games/CrossPromotion.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_NetworkController.h"
#include "omrik/wit/Core.h"
#include "omrik/wit/animations/Animator.h"
#include "omrik/wit/utils/Timekeeper.h"
#include "support/GameFixture.h"

namespace omriktest {
namespace {

class FrameworkIdleTest : public testsupport::GameTest {};

TEST_F(FrameworkIdleTest, ADefaultStartUpCreatesNothingOfTheFramework) {
    launchToTitle();
    play("wait 9000\ntap TitleScreen:play_btn\nwait 3000");
    EXPECT_EQ(omrik::wit::animations::Animator::main(), nullptr);
    EXPECT_EQ(more_games::Z_Animator::main(), nullptr);
    EXPECT_EQ(omrik::wit::utils::Timekeeper::main(), nullptr);
    int frameworkObjects = 0;
    rt::forEachInTree(engine.stage(), [&](rt::DisplayObject& d) {
        if (dynamic_cast<omrik::wit::Core*>(&d)) ++frameworkObjects;
    });
    EXPECT_EQ(frameworkObjects, 0);
    EXPECT_TRUE(linesStarting("######## Omrik").empty());
    // Nor of the kit on it: no facade, no probe, no analytics.
    EXPECT_EQ(more_games::CrossPromotion::assets, nullptr);
    EXPECT_EQ(more_games::CrossPromotion::tracker, nullptr);
    EXPECT_EQ(more_games::Z_NetworkController::instance(), nullptr);
    EXPECT_TRUE(linesStarting("### Velk CrossPromotion").empty());
}

} // namespace
} // namespace omriktest
