// The privacy notices and the policy page: the one-time acknowledgement is stored and flushed at
// the tap and shown never again, the notices lead to the policy page and back, and the policy
// page's web view never outlives its dialog.
#include "PromptsFixture.h"
#include "cls/prompts/PolicyPrompt.h"
#include "cls/prompts/PrivacyOneTimePrompt.h"
#include "runtime/store/Store.h"
#include "runtime/web/WebView.h"
#include "support/NetPump.h"
#include "support/Scratch.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using cls::data::AppConfig;
using cls::data::Settings;
using cls::prompts::PolicyPrompt;

constexpr const char* kPolicyPage = R"(<html><body>
<h1>Privacy policy</h1>
<p>This game collects nothing about the child who plays it.</p>
<p>Parents can write to us at any time.</p>
<p><a href="https://example.org/contact">Contact us</a></p>
</body></html>)";

class PrivacyTest : public promptstest::PromptsTest {
  protected:
    std::optional<bool> onDevice() const {
        auto store = rt::Store::open("aircomshopgamekids");
        return store ? store->getBool("privacyOneTimeClickedStatus") : std::nullopt;
    }
    std::shared_ptr<PolicyPrompt> policy() const { return screen<PolicyPrompt>(manager->_policyPrompt); }
};

// Either answer counts: stored and flushed before anything else, and the next start shows no notice.
TEST_F(PrivacyTest, EitherAnswerOfTheOneTimeNoticeIsKeptAndItNeverShowsAgain) {
    for (const char* answer : {"ok_btn", "learn_btn"}) {
        SCOPED_TRACE(answer);
        launchToTitle();
        ASSERT_NE(manager->_privacyOneTimePrompt, nullptr) << "a fresh installation";
        EXPECT_EQ(onDevice(), false);

        // Where the policy page is about to come, the answer must already be on the device.
        std::optional<bool> storedWhenPolicyCame;
        auto watch = manager->addEventListener(rt::EventType::Added, [&](rt::Event& e) {
            auto* added = e.targetAs<rt::DisplayObject>();
            if (added && added->name() == "PolicyPrompt") storedWhenPolicyCame = onDevice();
        });
        play(std::string("tap PrivacyOneTimePrompt:") + answer);
        watch.disconnect();
        EXPECT_EQ(count("CLICK"), 1);
        EXPECT_TRUE(AppConfig::privacyOneTimeClickedStatus);
        EXPECT_EQ(onDevice(), true);
        EXPECT_EQ(manager->_privacyOneTimePrompt, nullptr);
        const bool learn = std::string(answer) == "learn_btn";
        EXPECT_EQ(manager->_policyPrompt != nullptr, learn);
        if (learn) {
            EXPECT_EQ(storedWhenPolicyCame, true);
        }
        EXPECT_TRUE(linesStarting("[TRACE]: Init Privacy").empty()) << "the notices write no lines";

        // A restart on the same store.
        const auto folder = rt::Store::folder();
        engine.stage().removeChildren();
        game.reset();
        manager.reset();
        testsupport::resetGameState();
        rt::Store::setFolder(*folder);
        lines.clear();
        launchToTitle();
        EXPECT_TRUE(AppConfig::privacyOneTimeClickedStatus);
        EXPECT_EQ(manager->_privacyOneTimePrompt, nullptr);
        seconds(1);
        EXPECT_EQ(manager->_privacyOneTimePrompt, nullptr);

        // The next case starts on a fresh installation again.
        engine.stage().removeChildren();
        game.reset();
        manager.reset();
        testsupport::resetGameState();
        rt::Store::setFolder(*folder);
        auto store = rt::Store::open("aircomshopgamekids");
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->clear());
        lines.clear();
    }
}

// A kill right after the tap leaves on the device what the disk holds when the tap returns: a copy of
// the store file taken then, before another line of the game runs, must hold the answer. (Forking
// this process, threads and all, to kill a child could hang the child on a lock another thread held.)
TEST_F(PrivacyTest, TheAcknowledgementSurvivesAKillRightAfterTheTap) {
    launchToTitle();
    auto ok = find("PrivacyOneTimePrompt:ok_btn");
    ASSERT_NE(ok, nullptr);
    const auto folder = rt::Store::folder();
    ASSERT_TRUE(folder);
    testsupport::ScratchDir killed("killed");
    rt::MouseEvent click(std::string(rt::EventType::Click), 0, 0);
    ok->dispatchEvent(click);
    std::filesystem::copy_file(*folder / "aircomshopgamekids.json",
                               killed.path() / "aircomshopgamekids.json");

    rt::Store::setFolder(killed.path());
    EXPECT_EQ(onDevice(), true);
    rt::Store::setFolder(*folder);
}

TEST_F(PrivacyTest, TheNoticeAndThePolicyPageLeadToEachOtherAsOftenAsAsked) {
    startManager();
    AppConfig::privacyOneTimeClickedStatus = true;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        manager->addPrivacyPrompt();
        play("tap PrivacyPrompt:learn_btn");
        EXPECT_EQ(manager->_privacyPrompt, nullptr);
        ASSERT_NE(policy(), nullptr);
        play("tap PolicyPrompt:close_btn");
        EXPECT_EQ(manager->_policyPrompt, nullptr);
        ASSERT_NE(manager->_privacyPrompt, nullptr) << "closing the page leads back to the notice";
        play("tap PrivacyPrompt:ok_btn");
        EXPECT_EQ(manager->_privacyPrompt, nullptr);
        EXPECT_EQ(manager->_policyPrompt, nullptr);
    }
    EXPECT_EQ(manager->numChildren(), 0);
    EXPECT_EQ(soundRequests("gamebutton_sound"), 6);
    EXPECT_TRUE(linesStarting("[TRACE]:").empty()) << "the notice and the page write no lines";
    EXPECT_EQ(rt::WebView::shownCount(), 0);
}

// The web view sits above everything on the stage: over an exit dialog opened by Back it would
// leave the child nothing to tap.
TEST_F(PrivacyTest, ADialogOpenedOverThePolicyPageIsNotCoveredByItsWebView) {
    startManager();
    manager->addPolicyPrompt();
    seconds(1.5);
    ASSERT_NE(policy()->webView(), nullptr);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        manager->addExitPrompt();
        frames(1);
        EXPECT_EQ(rt::WebView::shownCount(), 1);
        EXPECT_FALSE(policy()->webView()->viewPort()) << "hidden under the exit dialog";
        const auto said = lines.size();
        play("tap ExitPrompt:no");
        EXPECT_EQ(lines.size(), said + 1) << "the tap reaches the dialog's button, no warning";
        EXPECT_EQ(manager->_exitPrompt, nullptr);
        frames(1);
        ASSERT_TRUE(policy()->webView()->viewPort()) << "back on top, the page shows again";
        EXPECT_EQ(*policy()->webView()->viewPort(), PolicyPrompt::kViewPort);
    }
}

TEST_F(PrivacyTest, APolicyPageClosedWithinItsFirstSecondNeverShowsItsWebView) {
    startManager();
    manager->addPolicyPrompt();
    seconds(0.5);
    EXPECT_EQ(policy()->webView(), nullptr);
    play("tap PolicyPrompt:close_btn");
    ASSERT_NE(manager->_privacyPrompt, nullptr);
    seconds(2);
    EXPECT_EQ(rt::WebView::shownCount(), 0) << "no page above the notice, then or later";
    EXPECT_EQ(manager->_policyPrompt, nullptr);
}

TEST_F(PrivacyTest, ThePolicyPageShowsTheLoopbackPageOverItsSheetAndLeavesNoWebViewBehind) {
    test::TestHttpServer server;
    server.serve("/privacy.html", {.body = kPolicyPage, .contentType = "text/html"});
    Settings::current().policyUrl = server.url("/privacy.html");
    startManager();

    for (bool closeByButton : {true, false}) {
        SCOPED_TRACE(closeByButton ? "closed by its button" : "taken off by the manager");
        manager->addPolicyPrompt();
        seconds(0.9);
        EXPECT_EQ(policy()->webView(), nullptr) << "the page waits a second";
        seconds(0.2);
        rt::WebView* view = policy()->webView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->stage(), &engine.stage());
        ASSERT_TRUE(view->viewPort());
        EXPECT_EQ(*view->viewPort(), PolicyPrompt::kViewPort);
        EXPECT_EQ(view->location(), server.url("/privacy.html"));
        ASSERT_TRUE(test::pumpNetUntil([&] { return view->contentHeight() > 0; }));
        EXPECT_EQ(rt::WebView::shownCount(), 1);

        if (closeByButton) {
            play("tap PolicyPrompt:close_btn");
            ASSERT_NE(manager->_privacyPrompt, nullptr);
            manager->removePrivacyPrompt();
        } else {
            manager->removePolicyPrompt();
        }
        EXPECT_EQ(manager->_policyPrompt, nullptr);
        EXPECT_EQ(rt::WebView::shownCount(), 0);
        EXPECT_EQ(manager->numChildren(), 0);
    }
    EXPECT_EQ(server.requestCount("/privacy.html"), 2) << "fetched afresh on every visit";
}

} // namespace
