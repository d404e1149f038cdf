// The play script that goes through every dialog from the title, the hub and a level, run on the
// whole game as the game executable runs it (tests/fixtures/play/dialogs.txt, which testers also
// run by hand), without drawing: every tap lands, every dialog that opens closes, and the Back key
// opens one exit dialog however often it is pressed.
#include "PromptsFixture.h"
#include "runtime/app/System.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class DialogsPlayTest : public promptstest::PromptsTest {};

TEST_F(DialogsPlayTest, EveryDialogOpensAndClosesFromTheTitleTheHubAndALevelTwiceRound) {
    std::ifstream in(std::string(SHOP_TEST_FIXTURES) + "/play/dialogs.txt");
    ASSERT_TRUE(in);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    launch();
    play(script);
    for (const auto& l : all) EXPECT_FALSE(l.starts_with("[SCRIPT]: warning")) << l;

    // Title three times (button, Back, Back), hub, level, hub again, title twice more.
    EXPECT_EQ(count("[TRACE]: Init ExitPrompt"), 8);
    EXPECT_EQ(count("[TRACE]: Remove  ExitPrompt"), 8);
    EXPECT_EQ(count("[TRACE]: Init RatePrompt"), 4);
    EXPECT_EQ(count("[TRACE]: Remove  RatePrompt"), 4);
    EXPECT_EQ(count("[RATE]: Never selected!"), 2);
    EXPECT_EQ(count("[TRACE]:Init MoreGamesClass"), 4);
    EXPECT_EQ(count("CLICK"), 1) << "the one-time notice, answered once";
    // Nothing is reachable: the panel stays empty and can be closed.
    EXPECT_GE(count("[INTERNET-MoreGames]: OFF"), 1);
    EXPECT_EQ(count("[INTERNET-MoreGames]: ON"), 0);
    EXPECT_EQ(openedLinks().size(), 1u) << "the exit dialog's second game";
    // Quitting at the end: the dialog's line comes first.
    EXPECT_EQ(allStarting({"[TRACE]: Remove  ExitPrompt", "[HEADLESS]: exit requested"}).back(),
              "[HEADLESS]: exit requested");
    EXPECT_TRUE(rt::System::exitRequested());
    EXPECT_EQ(manager->numChildren(), 1) << "the title alone";
}

} // namespace
