// The game executable run headless through every dialog from the title, the hub and a level,
// as a tester's play script would: every tap lands, every dialog that opens closes, and the Back
// key opens one exit dialog however often it is pressed.
#include "support/GameRun.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(DialogsPlay, EveryDialogOpensAndClosesFromTheTitleTheHubAndALevelTwiceRound) {
    std::ifstream in(std::string(SHOP_TEST_FIXTURES) + "/play/dialogs.txt");
    ASSERT_TRUE(in);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testsupport::ScratchDir work{"shop-dialogs-play"};
    auto [exitCode, lines] = testsupport::runGame(work.path(), script, work.path() / "store");
    ASSERT_EQ(exitCode, 0) << ::testing::PrintToString(lines);
    for (const auto& l : lines) EXPECT_FALSE(l.starts_with("[SCRIPT]:")) << l;

    // Title three times (button, Back, Back), hub, level, hub again, title twice more.
    EXPECT_EQ(countOf(lines, "[TRACE]: Init ExitPrompt"), 8);
    EXPECT_EQ(countOf(lines, "[TRACE]: Remove  ExitPrompt"), 8);
    EXPECT_EQ(countOf(lines, "[TRACE]: Init RatePrompt"), 4);
    EXPECT_EQ(countOf(lines, "[TRACE]: Remove  RatePrompt"), 4);
    EXPECT_EQ(countOf(lines, "[RATE]: Never selected!"), 2);
    EXPECT_EQ(countOf(lines, "[TRACE]:Init MoreGamesClass"), 4);
    EXPECT_EQ(countOf(lines, "CLICK"), 1) << "the one-time notice, answered once";
    // Headless, nothing is reachable: the panel stays empty and can be closed.
    EXPECT_GE(countOf(lines, "[INTERNET-MoreGames]: OFF"), 1);
    EXPECT_EQ(countOf(lines, "[INTERNET-MoreGames]: ON"), 0);
    // Quitting at the end: the dialog's line comes first.
    ASSERT_GE(lines.size(), 2u);
    auto remove = std::find(lines.rbegin(), lines.rend(), "[TRACE]: Remove  ExitPrompt");
    ASSERT_NE(remove, lines.rend());
    EXPECT_EQ(std::find(lines.rbegin(), remove, "[TRACE]: Init ExitPrompt"), remove);
    for (const auto& l : lines)
        if (l.find("http") != std::string::npos) {
            EXPECT_TRUE(l.find("http://127.0.0.1:") != std::string::npos ||
                        l.find("https://play.example.invalid/") != std::string::npos)
                << l;
        }
}

} // namespace
