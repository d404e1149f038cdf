// The configuration's value conversions, its numbered step lines, the update notice as drawn with
// each of its three answers, a notice whose picture never comes, and a game that went offline
// while the data document was on its way.
#include "OnlineFixture.h"

#include "cls/data/Repository.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Updater.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/display/TextField.h"
#include "support/Screenshot.h"
#include "support/TinyPng.h"

#include <algorithm>
#include <cmath>

namespace onlinetest {
namespace {

using cls::utils::Updater;
using cls::utils::XMLInfo;

TEST(RemoteConfigValues, NumbersColoursAndSwitchesConvertAsTheMakerWritesThem) {
    struct Case {
        const char* text;
        double number; // NaN: not a number
        std::uint32_t colour;
        bool on;
    };
    const double nan = std::nan("");
    for (const Case& c : {
             // Spaces around a number are accepted, but a hex prefix must be followed by hex
             // digits and nothing else, and the words inf and nan are refused.
             Case{"", 0, 0, false},
             Case{"7", 7, 7, false},
             Case{" 2 ", 2, 2, false},
             Case{"2.5", 2.5, 2, false},
             Case{"0x10", 16, 16, false},
             Case{"0xFF0066", 0xFF0066, 0xFF0066, false},
             Case{"0x12zz", nan, 0, false},
             Case{"0x-1", nan, 0, false},
             Case{"0x 1", nan, 0, false},
             Case{"0x", nan, 0, false},
             Case{"-3", -3, 0, false},
             Case{"two", nan, 0, false},
             Case{"inf", nan, 0, false},
             Case{"nan", nan, 0, false},
             Case{"0x1FFFFFFFF", 0x1FFFFFFFFLL, 0, false},
             Case{"4294967295", 4294967295.0, 0xFFFFFFFFu, false},
             Case{"true", nan, 0, true},
             Case{"TRUE", nan, 0, false},
             Case{" true", nan, 0, false},
         }) {
        SCOPED_TRACE(c.text);
        const double n = XMLInfo::numberOf(c.text);
        // NaN is not equal to itself, so it needs its own check instead of a comparison.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(n)) << n;
        else
            EXPECT_DOUBLE_EQ(n, c.number);
        // A colour needs a number from 0 to 0xFFFFFFFF. A fraction is cut off (2.5 gives 2), while
        // -3, text and 0x1FFFFFFFF, which is a valid number but wider than 32 bits, all give 0.
        EXPECT_EQ(XMLInfo::colourOf(c.text), c.colour);
        // The switch is on for the exact text true alone; other capitals or a leading space turn
        // it off, although numbers do allow spaces.
        EXPECT_EQ(XMLInfo::switchOf(c.text), c.on);
    }
}

class RemoteConfigTest : public OnlineTest {
  protected:
    explicit RemoteConfigTest(testsupport::GameTestOptions options = {}) : OnlineTest(options) {}
    // Compares whole lines, unlike linesStarting(), which matches a prefix.
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(RemoteConfigTest, AnEntryThatAsksForStepLinesGetsThemNumberedInBothDocuments) {
    serveConfig({.entryAttributes = "xml=\"true\"", .update = ""});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    // The version check writes its line even when the document has no update element, so this line
    // marks the data document as handled.
    ASSERT_TRUE(waitFor([this] { return !linesStarting("[UPADTE]:").empty(); }));
    const auto steps = linesStarting("[XML]:");
    ASSERT_FALSE(steps.empty());
    // Steps of the main document carry a bare number and those of the data document a bracketed
    // one, so the list covers both.
    for (const char* line : {"[XML]:6before moregamesbtn", "[XML]:12before datalink", "[XML]:13end",
                             "[XML]:[1]before banner", "[XML]:[10]before GAME_UPDATER", "[XML]:end"})
        EXPECT_TRUE(has(line)) << line << "\n" << ::testing::PrintToString(steps);
    // Without the switch the same documents write none of them.
    freshRun();
    pointAtServer();
    // Lines of the first run would otherwise end the wait below at once and make the absence
    // checks fail.
    lines.clear();
    serveConfig({.update = ""});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([this] { return !linesStarting("[UPADTE]:").empty(); }));
    // Absence means something only because the wait above has seen both documents through to their
    // end.
    EXPECT_FALSE(has("[XML]:6before moregamesbtn"));
    EXPECT_FALSE(has("[XML]:[1]before banner"));
}

TEST_F(RemoteConfigTest, OfflineByTheDataDocumentTheWrapperWaitsButTheVersionIsChecked) {
    // This version does not call for an update, so the check ends in a log line and no notice
    // opens.
    serveConfig({.update = R"(<update><info version="1.0.0"/></update>)"});
    serveFeed();
    ASSERT_NO_FATAL_FAILURE(startOnline());
    // This line appears before the data document has been handled, which leaves a gap in which the
    // connection can be dropped.
    ASSERT_TRUE(waitFor([this] { return !linesStarting("[XML]:Data XML is initialized from:").empty(); }));
    cls::data::Repository::internetStatus = false;
    ASSERT_TRUE(waitFor([this] { return !linesStarting("[UPADTE]:").empty(); }));
    EXPECT_EQ(count("[UPADTE]:No update required!"), 1);
    // The document is still processed to the end; only the building of the kit depends on the
    // connection, so the feed is never requested.
    EXPECT_EQ(cls::utils::CrossPromo::_addCrossPromotion, nullptr);
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
}

TEST_F(RemoteConfigTest, APictureThatNeverArrivesShowsNoNotice) {
    serveConfig();
    // Must follow serveConfig(), which serves a working picture at this path.
    server.serve("/update.png", {.mode = test::ServeMode::NotFound});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    // Waits for the request and not for an update line, because no such line is written in this
    // case. The second that follows lets the failed answer be handled.
    ASSERT_TRUE(waitFor([this] { return server.requestCount("/update.png") == 1; }));
    seconds(1);
    EXPECT_EQ(Updater::holder(), nullptr);
    EXPECT_TRUE(linesStarting("[UPADTE]:").empty());
}

class UpdateNoticeTest : public RemoteConfigTest {
  protected:
    UpdateNoticeTest() : RemoteConfigTest({.draw = true}) {}

    void publish() {
        // The message is split at each ampersand: the first two parts fill the two text fields and
        // the third has no field to go to. The IMAGE marker becomes the server's address in
        // dataXml().
        serveConfig({.update = R"(<update><info name="Shop 2" version="1.0.10" )"
                               R"(message="Fresh toys on the shelves!&amp;Tap to get them&amp;unseen" )"
                               R"(bgcolor="0x3366cc" image="IMAGE"/></update>)"});
        // Replaces the 600 by 300 picture from serveConfig(), so the pixel test knows both the
        // size and the colour.
        server.serve("/update.png",
                     {.body = testsupport::makePng(400, 300, 0xE53935FF), .contentType = "image/png"});
    }
};

TEST_F(UpdateNoticeTest, TheNoticeAsDrawnAndEachAnswerClosesIt) {
    struct Case {
        const char* answer; // the child tapped
        bool opens;
    };
    for (const Case& c : {Case{"yes", true}, Case{"no", false}, Case{"image", true}}) {
        SCOPED_TRACE(c.answer);
        freshRun();
        pointAtServer();
        lines.clear();
        // Links opened in an earlier case would otherwise be counted in this one.
        if (auto* recorder = rt::Runtime::current().recorder()) recorder->clear();
        publish();
        ASSERT_NO_FATAL_FAILURE(startOnline());
        ASSERT_TRUE(waitFor([] { return Updater::holder() != nullptr; }));
        // Kept in a local because Updater drops its own pointer when the notice closes, and the
        // test still has to check that the notice has left its parent.
        auto holder = Updater::holder();
        auto& stage = engine.stage();
        // The last child of a container is drawn on top.
        EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), holder) << "on top of everything";
        EXPECT_EQ(holder->childAs<rt::TextField>("titleTxt")->text(), "Shop 2");
        EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt1")->text(), "Fresh toys on the shelves!");
        EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt2")->text(), "Tap to get them");
        // One screenshot is enough, since the notice looks the same in all three cases. The sample
        // is the middle of the 400 by 300 picture: 200 across and 150 down from its corner.
        if (std::string_view(c.answer) == "yes") {
            auto shot = testsupport::saveScreenshot(engine, "online", "update_notice.png");
            ASSERT_TRUE(shot);
            auto picture = holder->getChildByName("image")->getBounds();
            EXPECT_TRUE(
                testsupport::near(testsupport::rgbAt(*shot, picture.x + 200, picture.y + 150), 0xE53935))
                << "the picture";
            EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*shot, 4, 4), 0x3366CC)) << "the maker's colour";
        }
        const auto linesBefore = lines.size();
        // The yes button and the picture both open the store page, and no opens nothing; each of
        // the three closes the notice at once, without a frame in between.
        tapOn(holder->getChildByName(c.answer));
        EXPECT_EQ(Updater::holder(), nullptr);
        EXPECT_EQ(holder->parent(), nullptr);
        std::vector<std::string> links;
        for (const auto& l : rt::Runtime::current().recorder()->links()) links.push_back(l.url);
        EXPECT_EQ(links, c.opens ? std::vector<std::string>{"market://details?id=air.com.shopgame.kids"}
                                 : std::vector<std::string>{});
        EXPECT_EQ(lines.size(), linesBefore) << "the notice writes nothing to the log";
    }
}

// Back while the notice covers the stage opens nothing: an exit dialog would open beneath it,
// unseen, and wait there. Once the notice is answered Back opens the exit dialog again.
TEST_F(UpdateNoticeTest, BackWhileTheNoticeIsUpOpensNothingBeneathIt) {
    publish();
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([] { return Updater::holder() != nullptr; }));
    // The two frames give a dialog time to open, so the checks that follow would notice one.
    play("key back");
    frames(2);
    EXPECT_FALSE(cls::data::Repository::exitPromptStatus);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[TRACE]: Init ExitPrompt"), 0);

    tapOn(Updater::holder()->getChildByName("no"));
    // The same key now opens the dialog exactly once. This also shows that the earlier silence
    // came from the notice and not from a key that does nothing.
    play("key back");
    frames(2);
    EXPECT_TRUE(cls::data::Repository::exitPromptStatus);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[TRACE]: Init ExitPrompt"), 1);
}

} // namespace
} // namespace onlinetest
