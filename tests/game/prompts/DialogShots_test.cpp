// What a child sees of each dialog, drawn by the real renderer and kept under
// build/screenshots/prompts/: the art over the screen, the maker's pictures in their slots and the
// policy page from a loopback server inside its sheet.
#include "PromptsFixture.h"
#include "cls/prompts/InterstitialPrompt.h"
#include "cls/prompts/MoreGamesPrompt.h"
#include "cls/prompts/PolicyPrompt.h"
#include "runtime/web/WebView.h"
#include "support/NetPump.h"
#include "support/Screenshot.h"
#include "support/TestHttpServer.h"
#include "support/TinyPng.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using cls::data::Settings;
using testsupport::near;
using testsupport::rgbAt;

constexpr const char* kPolicyPage = R"(<html><body style="background:#ffffff">
<h1 style="color:#1a237e">Privacy policy</h1>
<p>This game asks for nothing about the child who plays it: no name, no place, no address book.</p>
<p>It shows no ads to children and sends nothing about them to anyone.</p>
<p>Questions from parents are welcome: <a href="https://example.org/contact">write to us</a>.</p>
</body></html>)";

class DialogShotsTest : public promptstest::PromptsTest {
  protected:
    DialogShotsTest() : PromptsTest(true) {}
    void SetUp() override {
        PromptsTest::SetUp();
        server.serve("/", {.body = "site"});
        auto& s = Settings::current();
        s.moreGamesUrl = server.url("/");
        s.interstitialProbeUrl = server.url("/");
        s.makerHost = server.url("");
        s.policyUrl = server.url("/privacy.html");
        startManager();
        // Something to lie over: the dialogs are drawn above the title.
        AppConfig::privacyOneTimeClickedStatus = true;
        manager->addTitleScreen();
        seconds(9);
    }
    using AppConfig = cls::data::AppConfig;

    test::TestHttpServer server;
};

struct Shot {
    const char* name;
    std::function<void(cls::ScreenManager&)> open;
    double x, y;         // a point of the dialog's own art
    std::uint32_t color; // its colour there
};

TEST_F(DialogShotsTest, EachDialogIsDrawnOverTheTitle) {
    const std::vector<Shot> shots = {
        {"exit", [](cls::ScreenManager& m) { m.addExitPrompt(); }, 640, 140, 0},
        {"rate", [](cls::ScreenManager& m) { m.addRatePrompt(); }, 640, 200, 0},
        {"privacy_one_time", [](cls::ScreenManager& m) { m.addPrivacyOneTimePrompt(); }, 640, 200, 0},
        {"privacy", [](cls::ScreenManager& m) { m.addPrivacyPrompt(); }, 640, 200, 0},
        {"more_games_waiting", [](cls::ScreenManager& m) { m.addMoreGamesPrompt(); }, 160, 196, 0xffe0b2},
        {"preloading", [](cls::ScreenManager& m) { m.addPreloadingPrompt(); }, 450, 500, 0xe3f2fd},
    };
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        auto before = testsupport::saveScreenshot(engine, "prompts", std::string("under_") + s.name + ".png");
        s.open(*manager);
        frames(2);
        auto image = testsupport::saveScreenshot(engine, "prompts", std::string(s.name) + ".png");
        ASSERT_TRUE(image && before);
        if (s.color) {
            EXPECT_TRUE(near(rgbAt(*image, s.x, s.y), s.color));
        } else {
            EXPECT_NE(rgbAt(*image, s.x, s.y), rgbAt(*before, s.x, s.y)) << "the dialog's art is drawn there";
        }
        for (int i = manager->numChildren() - 1; i >= 0; --i) {
            auto child = manager->getChildAt(i);
            if (child != manager->_titleScreen) manager->destroyObj(child);
        }
        manager->_exitPrompt = manager->_ratePrompt = manager->_privacyOneTimePrompt =
            manager->_privacyPrompt = manager->_moreGamesPrompt = manager->_preloadingPrompt = nullptr;
        cls::data::Repository::exitPromptStatus = false;
    }
}

TEST_F(DialogShotsTest, TheMoreGamesPanelShowsTheMakersPicturesInItsSlots) {
    const std::uint32_t colours[8] = {0xe53935ff, 0xfb8c00ff, 0xfdd835ff, 0x43a047ff,
                                      0x1e88e5ff, 0x3949abff, 0x8e24aaff, 0x6d4c41ff};
    std::string reply = "&true";
    for (int n = 1; n <= 8; ++n) {
        const std::string path = "/p" + std::to_string(n) + ".png";
        server.serve(path,
                     {.body = testsupport::makePng(220, 220, colours[n - 1]), .contentType = "image/png"});
        reply += "&" + server.url(path);
    }
    for (int n = 1; n <= 8; ++n) reply += "&https://example.org/game" + std::to_string(n);
    server.serve("/data/getdata.php", {.body = reply + "&"});
    manager->addMoreGamesPrompt();
    auto panel = screen<cls::prompts::MoreGamesPrompt>(manager->_moreGamesPrompt);
    ASSERT_TRUE(test::pumpNetUntil([&] {
        for (int n = 1; n <= 8; ++n)
            if (!panel->picture(n) || !panel->picture(n)->content()) return false;
        return true;
    }));
    frames(2);
    auto image = testsupport::saveScreenshot(engine, "prompts", "more_games_filled.png");
    ASSERT_TRUE(image);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const auto& slot = panel->slots_[static_cast<std::size_t>(n - 1)];
        auto centre = slot->localToGlobal({110, 110});
        EXPECT_TRUE(near(rgbAt(*image, centre.x, centre.y), colours[n - 1] >> 8));
    }
}

TEST_F(DialogShotsTest, TheHouseInterstitialShowsItsPictureBelowTheMiddle) {
    auto shotWaiting = [&] {
        frames(2);
        return testsupport::saveScreenshot(engine, "prompts", "interstitial_waiting.png");
    };
    server.serve("/p.png", {.body = testsupport::makePng(480, 300, 0x00897bff), .contentType = "image/png"});
    server.serve("/data/getdatapop.php",
                 {.body = "&true&" + server.url("/p.png") + "&https://example.org/game&another-game&",
                  .mode = test::ServeMode::SlowDrip,
                  .dripIntervalMs = 4});
    manager->addInterstitialPrompt();
    ASSERT_TRUE(shotWaiting());
    auto d = screen<cls::prompts::InterstitialPrompt>(manager->_interstitialPrompt);
    ASSERT_TRUE(test::pumpNetUntil([&] { return d->picture() && d->picture()->content(); }));
    frames(2);
    auto image = testsupport::saveScreenshot(engine, "prompts", "interstitial.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(rgbAt(*image, 640, 450), 0x00897b)) << "centred, 50 below the middle";
    EXPECT_TRUE(near(rgbAt(*image, 640 - 230, 450 - 140), 0x00897b));
    EXPECT_FALSE(near(rgbAt(*image, 640, 290), 0x00897b)) << "above the picture";
}

TEST_F(DialogShotsTest, ThePolicyPageShowsALoopbackPageInsideItsSheet) {
    server.serve("/privacy.html", {.body = kPolicyPage, .contentType = "text/html"});
    manager->addPolicyPrompt();
    frames(2);
    auto waiting = testsupport::saveScreenshot(engine, "prompts", "policy_waiting.png");
    seconds(1.1);
    auto policy = screen<cls::prompts::PolicyPrompt>(manager->_policyPrompt);
    ASSERT_NE(policy->webView(), nullptr);
    ASSERT_TRUE(test::pumpNetUntil([&] { return policy->webView()->contentHeight() > 0; }));
    frames(2);
    auto image = testsupport::saveScreenshot(engine, "prompts", "policy.png");
    ASSERT_TRUE(image && waiting);
    // The page's white inside the view port, and the heading's dark blue somewhere near its top.
    EXPECT_TRUE(near(rgbAt(*image, 1000, 690), 0xffffff));
    int heading = 0;
    for (double x = 200; x < 700; x += 2)
        for (double y = 235; y < 300; y += 2) heading += near(rgbAt(*image, x, y), 0x1a237e, 40) ? 1 : 0;
    EXPECT_GT(heading, 20) << "the heading is drawn";

    play("tap PolicyPrompt:close_btn");
    EXPECT_EQ(manager->_policyPrompt, nullptr);
    manager->removePrivacyPrompt(); // the notice it leads to, out of the picture
    frames(2);
    auto after = testsupport::saveScreenshot(engine, "prompts", "policy_closed.png");
    ASSERT_TRUE(after);
    EXPECT_FALSE(near(rgbAt(*after, 1000, 690), 0xffffff, 2)) << "no page left on the screen";
    EXPECT_EQ(rt::WebView::shownCount(), 0);
}

} // namespace
