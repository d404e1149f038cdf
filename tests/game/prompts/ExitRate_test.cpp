// The exit and rate dialogs and the preloading overlay, added by the screen manager as the game
// adds them: their flags, their lines in order, what they open and that they close once.
#include "PromptsFixture.h"
#include "cls/prompts/ExitPrompt.h"
#include "cls/prompts/PreloadingPrompt.h"
#include "cls/prompts/RatePrompt.h"
#include "cls/utils/AppInfo.h"
#include "runtime/app/System.h"

#include <gtest/gtest.h>

namespace {

using cls::data::AppConfig;
using cls::data::Repository;
using cls::data::Settings;

// These tests add each dialog through the screen manager, drive it with scripted taps or game
// seconds, and compare what is left behind: log lines, opened links, static status flags and the
// manager's own pointer. A dialog counts as closed when its flag is false, the manager's pointer
// is null and one more Remove line has been written. The tests keep their own handle to a dialog,
// so they can still look at it after the manager has let go.
class ExitRateTest : public promptstest::PromptsTest {
  protected:
    // The game id goes in before the manager starts, and the rate dialog's store link is expected
    // to end in exactly this id.
    void SetUp() override {
        PromptsTest::SetUp();
        cls::utils::AppInfo::GameID = "air.com.shopgame.kids";
        startManager();
    }
};

TEST_F(ExitRateTest, StayAndQuitCloseWithTheRemoveLineFirstAndOnlyQuitExits) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "yes" : "no");
        // Both rounds compare the complete list of lines, so the Init and Remove lines of the
        // first round have to go before the second begins.
        all.clear();
        rt::System::resetState();
        manager->addExitPrompt();
        auto dialog = screen<cls::prompts::ExitPrompt>(manager->_exitPrompt);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Repository::exitPromptStatus);
        play(quit ? "tap ExitPrompt:yes" : "tap ExitPrompt:no");

        std::vector<std::string> expected{"[TRACE]: Init ExitPrompt", "[TRACE]: Remove  ExitPrompt"};
        // Being last in the list, this line also proves the order: the dialog is removed first and
        // the exit is requested after that.
        if (quit) expected.push_back("[HEADLESS]: exit requested");
        EXPECT_EQ(allStarting({"[TRACE]:", "[HEADLESS]:"}), expected);
        EXPECT_EQ(rt::System::exitRequested(), quit);
        EXPECT_FALSE(Repository::exitPromptStatus);
        EXPECT_EQ(manager->_exitPrompt, nullptr);
        EXPECT_EQ(dialog->parent(), nullptr);
        // Both answers and the first and last tile stand for the buttons; a listener left on one
        // would let a removed dialog still react.
        for (const auto& b : {dialog->yes_, dialog->no_, dialog->thumbs_[0], dialog->thumbs_[3]})
            EXPECT_FALSE(b->hasEventListener(rt::EventType::Click)) << b->name();
    }
}

TEST_F(ExitRateTest, EachTileOpensItsOwnGamesStorePageAndTheDialogStays) {
    manager->addExitPrompt();
    const auto& s = Settings::current();
    // The platform turning the second one down changes nothing for the others.
    play("tap ExitPrompt:thumb1");
    // Only the next link fails, which is the tap on thumb2. The opened list therefore holds store
    // ids 0, 2, 3 and 0 again, with id 1 missing.
    recorder().failNextLinks(1);
    play("tap ExitPrompt:thumb2\ntap ExitPrompt:thumb3\ntap ExitPrompt:thumb4\ntap ExitPrompt:thumb1");
    EXPECT_EQ(openedLinks(), (std::vector<std::string>{s.storePageBase + s.exitGameStoreIds[0],
                                                       s.storePageBase + s.exitGameStoreIds[2],
                                                       s.storePageBase + s.exitGameStoreIds[3],
                                                       s.storePageBase + s.exitGameStoreIds[0]}));
    for (const auto& l : recorder().links()) EXPECT_EQ(l.window, "_blank");
    EXPECT_NE(manager->_exitPrompt, nullptr);
    EXPECT_TRUE(Repository::exitPromptStatus);
    EXPECT_EQ(count("[TRACE]: Remove  ExitPrompt"), 0);
}

TEST_F(ExitRateTest, NeverOnlyNotesTheAnswerAndYesOpensTheStoreAppAfterClosing) {
    manager->addRatePrompt();
    auto dialog = screen<cls::prompts::RatePrompt>(manager->_ratePrompt);
    ASSERT_NE(dialog, nullptr);
    const std::string link = "market://details?id=air.com.shopgame.kids";
    EXPECT_EQ(dialog->link(), link);
    EXPECT_TRUE(Repository::ratePromptStatus);

    // Three taps give three lines, so the button stays live after the first answer and the flag
    // merely stays true.
    play("tap RatePrompt:never\ntap RatePrompt:never\ntap RatePrompt:never");
    EXPECT_EQ(count("[RATE]: Never selected!"), 3);
    EXPECT_TRUE(Repository::neverRateStatus);
    EXPECT_NE(manager->_ratePrompt, nullptr) << "never leaves it open";
    EXPECT_TRUE(openedLinks().empty());

    play("tap RatePrompt:yes");
    // The link is logged while the dialog is still there, then the dialog goes, and only then is
    // the link opened.
    EXPECT_EQ(allStarting({"[TRACE]:", "[HEADLESS]:", "[RATE]: Rating"}),
              (std::vector<std::string>{"[TRACE]: Init RatePrompt", "[RATE]: Rating app on link --> " + link,
                                        "[TRACE]: Remove  RatePrompt",
                                        "[HEADLESS]: open link " + link + " in _blank"}));
    EXPECT_EQ(openedLinks(), std::vector<std::string>{link});
    EXPECT_FALSE(Repository::ratePromptStatus);
    EXPECT_EQ(manager->_ratePrompt, nullptr);
    EXPECT_TRUE(Repository::neverRateStatus) << "for the rest of the run";
}

TEST_F(ExitRateTest, NoClosesWithoutOpeningAndAPhoneWithoutTheStoreAppOnlyLogs) {
    manager->addRatePrompt();
    play("tap RatePrompt:no");
    EXPECT_EQ(manager->_ratePrompt, nullptr);
    EXPECT_TRUE(openedLinks().empty());

    manager->addRatePrompt();
    recorder().failNextLinks(1);
    play("tap RatePrompt:yes");
    EXPECT_EQ(manager->_ratePrompt, nullptr) << "already closed when the link fails";
    EXPECT_EQ(linesStarting("[LINK]:[ERROR]:").size(), 1u);
    // One removal belongs to the "no" above and one to the "yes" whose link failed.
    EXPECT_EQ(count("[TRACE]: Remove  RatePrompt"), 2);
}

TEST_F(ExitRateTest, ThePreloadingOverlayIsShownForExactlyThreeSecondsWhileItsBarFills) {
    // The lines are not cleared between visits, so the Init and Remove counts at the end must
    // equal the visit number.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        manager->addPreloadingPrompt();
        auto dialog = screen<cls::prompts::PreloadingPrompt>(manager->_preloadingPrompt);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->line_, nullptr);
        EXPECT_DOUBLE_EQ(dialog->line_->x(), -285) << "empty at the start of every visit";
        EXPECT_EQ(dialog->line_->mask(), dialog->lineMask_);
        EXPECT_TRUE(AppConfig::preloadingPromptStatus);
        // The steps add up to 1.5, 2.9 and 3.1 seconds: the bar is part way, the overlay is still
        // up, then it is gone. This brackets the three seconds without depending on a single
        // frame.
        seconds(1.5);
        EXPECT_GT(dialog->line_->x(), -285);
        EXPECT_LT(dialog->line_->x(), 115);
        seconds(1.4);
        EXPECT_TRUE(AppConfig::preloadingPromptStatus);
        EXPECT_NE(manager->_preloadingPrompt, nullptr);
        seconds(0.2);
        EXPECT_FALSE(AppConfig::preloadingPromptStatus);
        EXPECT_EQ(manager->_preloadingPrompt, nullptr);
        // The bar has travelled 400 units, from -285 to 115, and is read through the test's handle
        // because the manager's pointer is already null.
        EXPECT_DOUBLE_EQ(dialog->line_->x(), 115);
        EXPECT_EQ(count("[TRACE]: Init PreloadingPrompt"), visit);
        EXPECT_EQ(count("[TRACE]: Remove  PreloadingPrompt"), visit);
    }
}

} // namespace
