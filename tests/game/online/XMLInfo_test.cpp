// The remote configuration from the loopback server: both documents read into the fields, the
// update notice, and documents that are broken in every way a server can break them, each leaving
// the game on its defaults with one line.
#include "OnlineFixture.h"

#include "cls/data/Repository.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Updater.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"

#include <cctype>
#include <cmath>
#include <ostream>

namespace onlinetest {
namespace {

using cls::utils::XMLInfo;

// Nothing is added to OnlineTest: the separate class only gives these tests their own suite name.
// GoogleTest requires one fixture class per suite, so they can't share a suite with
// BrokenConfigTest.
class XMLInfoTest : public OnlineTest {};

TEST_F(XMLInfoTest, BothDocumentsFillTheFieldsAndTheNoticeShows) {
    // The four switches carry different spellings on purpose: "true" must turn a field on, while
    // "TRUE" and "yes" must leave it off, as the checks on the TEST_ fields below expect.
    serveConfig({.entryAttributes = "info=\"true\" tracer=\"true\" admob=\"TRUE\" stats=\"yes\""});
    serveFeed();
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([] { return cls::utils::Updater::holder() != nullptr; }));
    EXPECT_EQ(count("[TRACE]: Init cls.utils::XMLInfo"), 1);
    EXPECT_EQ(count("[XML]: Main XML is initialized from: " + url("/config/main.xml")), 1);
    EXPECT_EQ(count("[XML]:There are 2 games present in the main XML!"), 1);
    EXPECT_EQ(count("[XML]:Data XML is initialized from:  " + url("/config/data.xml") +
                    " for current id: air.com.shopgame.kids"),
              1);
    EXPECT_EQ(XMLInfo::CrossPromo_ACTIVEID, 2);
    EXPECT_EQ(XMLInfo::CrossPromo_BTNMG, 3);
    EXPECT_EQ(XMLInfo::CrossPromo_MGLINK, "https://games.example/");
    EXPECT_TRUE(XMLInfo::TEST_INFO_status);
    EXPECT_TRUE(XMLInfo::TEST_TRACER_status);
    EXPECT_FALSE(XMLInfo::TEST_ADMOB_status) << "only the exact text \"true\"";
    EXPECT_FALSE(XMLInfo::TEST_STATS_status);
    EXPECT_EQ(XMLInfo::AdMob_BannerID, "b-1");
    EXPECT_EQ(XMLInfo::AdColony_BannerID, "c-1");
    EXPECT_EQ(XMLInfo::AdColony_InterstitialID, "");
    EXPECT_FALSE(XMLInfo::CrossPromo_BTN_ON);
    // The active id selects the feed: 2 gives /feed.xml here, whereas the entry with activeSWC 1
    // in TheFirstOfTwoEntriesWithThisIdCounts gives /other-feed.xml.
    EXPECT_EQ(XMLInfo::CrossPromo_SWCXML, url("/feed.xml"));
    EXPECT_EQ(XMLInfo::CrossPromo_COLORID, 0x3366CCu);
    EXPECT_EQ(XMLInfo::GAME_UPDATER_Version, "1.0.10") << "differs from 1.0.0 as text";
    EXPECT_EQ(XMLInfo::GAME_UPDATER_ColorID, 0x00897Bu);
    EXPECT_NE(game->crossPromo(), nullptr) << "online: the wrapper was made";

    // The notice: on top of the stage, its two lines, and yes leads to the store.
    auto holder = cls::utils::Updater::holder();
    EXPECT_EQ(engine.stage().getChildAt(engine.stage().numChildren() - 1), holder);
    EXPECT_EQ(holder->childAs<rt::TextField>("titleTxt")->text(), "Shop Game 2");
    EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt1")->text(), "New aisles!");
    EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt2")->text(), "Come and see.");
    tapOn(holder->getChildByName("yes"));
    EXPECT_EQ(cls::utils::Updater::holder(), nullptr);
    // The local holder was taken before the tap, so the notice can still be asked for its parent.
    // Null shows it has left the stage as well as the Updater.
    EXPECT_EQ(holder->parent(), nullptr);
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(rt::Runtime::current().recorder()->links().empty());
    EXPECT_EQ(rt::Runtime::current().recorder()->links().back().url,
              "market://details?id=air.com.shopgame.kids");
}

struct Broken {
    const char* what;
    // Takes the running test as an argument because the table exists before any test object does.
    // It is called before the game starts, so the replies are in place for the first request.
    std::function<void(OnlineTest&)> serve;
    // Matched as a prefix through linesStarting, so a row may stop where the variable part begins,
    // such as an address or the parser's error text.
    const char* line; // the one line that tells
    // Concerns the request, not its success: a 404 or malformed data document still counts as
    // true.
    bool dataRead;    // the data document was requested
    // When false, the field must still be the empty string.
    bool feedRead;    // CrossPromo_SWCXML names the loopback feed afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Broken's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

// Rows where main fails or has no entry for this game expect no data request, since the data
// address comes from that entry. Rows about the data document call serveConfig first for a good
// main document, then replace a single reply; in the other order serveConfig would overwrite the
// broken one.
const Broken kBroken[] = {
    {"main not well-formed",
     [](OnlineTest& t) {
         t.server.serve("/config/main.xml", {.body = "<configs><games><game id=", .contentType = "text/xml"});
     },
     "[XML]:[ERROR]: Loading problem in mainXML value! Error: ", false, false},
    {"main 404",
     [](OnlineTest& t) { t.server.serve("/config/main.xml", {.mode = test::ServeMode::NotFound}); },
     "[XML]:[ERROR]: Check ", false, false},
    {"main hangs", [](OnlineTest& t) { t.server.serve("/config/main.xml", {.mode = test::ServeMode::Hang}); },
     "[XML]:[ERROR]: Check ", false, false},
    {"no entry for this game",
     [](OnlineTest& t) {
         t.server.serve("/config/main.xml",
                        {.body = "<configs><games><game id=\"air.x\"/></games></configs>"});
     },
     "[XML]:There are 1 games present in the main XML!", false, false},
    {"no games element", [](OnlineTest& t) { t.server.serve("/config/main.xml", {.body = "<configs/>"}); },
     "[XML]:There are 0 games present in the main XML!", false, false},
    {"data not well-formed",
     [](OnlineTest& t) {
         t.serveConfig();
         t.server.serve("/config/data.xml", {.body = "<data><moregames>", .contentType = "text/xml"});
     },
     "[XML]:[ERROR]: Loading problem in dataXML value! Error: ", true, false},
    {"data 404",
     [](OnlineTest& t) {
         t.serveConfig();
         t.server.serve("/config/data.xml", {.mode = test::ServeMode::NotFound});
     },
     "[XML]:[ERROR]: Check ", true, false},
    {"odd number for the feed", [](OnlineTest& t) { t.serveConfig({.swc = "two", .update = ""}); },
     "[UPADTE]:Please check GAME_UPDATER_Image!", true, false},
    {"no update and an odd colour", [](OnlineTest& t) { t.serveConfig({.colorID = "pink", .update = ""}); },
     "[UPADTE]:Please check GAME_UPDATER_Image!", true, true},
    {"the same version",
     [](OnlineTest& t) {
         // 1.0.0 is the version the game itself has, so equal text means no notice.
         t.serveConfig({.update = R"(<update><info version="1.0.0" image="IMAGE"/></update>)"});
     },
     "[UPADTE]:No update required!", true, true},
};

class BrokenConfigTest : public OnlineTest, public ::testing::WithParamInterface<Broken> {};

// Whatever is wrong, the game goes on with its defaults (or what the readable part set) and one
// line says so; nothing is retried.
TEST_P(BrokenConfigTest, LeavesTheDefaultsWithOneLine) {
    const auto& c = GetParam();
    c.serve(*this);
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([&] { return !linesStarting(c.line).empty(); })) << c.line;
    // Waiting only proved that the first line arrived. The extra time gives a repeated line or a
    // second request the chance to appear before the counts are checked.
    seconds(2);
    EXPECT_EQ(linesStarting(c.line).size(), 1u);
    EXPECT_EQ(server.requestCount("/config/data.xml") > 0, c.dataRead);
    EXPECT_EQ(XMLInfo::CrossPromo_SWCXML, c.feedRead ? url("/feed.xml") : "");
    EXPECT_EQ(cls::utils::Updater::holder(), nullptr) << "no notice";
    // The row's description doubles as a key here, so rewording it in kBroken would silently skip
    // this check. Converting to std::string compares the text instead of the pointers.
    if (std::string(c.what) == "no update and an odd colour") {
        EXPECT_EQ(XMLInfo::CrossPromo_COLORID, 0u);
    }
    EXPECT_EQ(server.requestCount("/config/main.xml"), 1) << "never retried";
    EXPECT_TRUE(shown("TitleScreen:play_btn") || at("TitleScreen:play_btn")) << "the game goes on";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenConfigTest, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string name = info.param.what;
    // Test names may hold only letters, digits and underscores, and must be unique within the
    // suite: "main not well-formed" becomes "main_not_well_formed". Two descriptions differing
    // only in punctuation would collide.
    for (auto& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(XMLInfoTest, TheFirstOfTwoEntriesWithThisIdCounts) {
    std::string twice = "<configs><games>"
                        "<game id=\"air.com.shopgame.kids\" activeSWC=\"1\" datalink=\"" +
                        url("/config/data.xml") +
                        "\"/>"
                        "<game id=\"air.com.shopgame.kids\" activeSWC=\"2\" datalink=\"" +
                        url("/config/second.xml") +
                        "\"/>"
                        "</games></configs>";
    serveConfig();
    // Must follow serveConfig, which supplies the data document but also its own main document.
    server.serve("/config/main.xml", {.body = twice});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    // Either outcome of the update check will do, since both come after the data document has been
    // read.
    ASSERT_TRUE(
        waitFor([this] { return !linesStarting("[UPADTE]:").empty() || cls::utils::Updater::holder(); }));
    EXPECT_EQ(XMLInfo::CrossPromo_SWCXML, url("/other-feed.xml"));
    EXPECT_EQ(server.requestCount("/config/second.xml"), 0);
}

TEST_F(XMLInfoTest, AddressesFromTheServerReachTheLogOverlayEscaped) {
    serveConfig();
    std::string sneaky = mainXml("");
    // If the address were missing, find would return npos and replace would throw, so the test
    // can't go on with an unchanged document.
    auto at = sneaky.find(url("/config/data.xml"));
    // The entities keep the XML well-formed; parsing turns them back into a literal font tag
    // inside the address, which is what then reaches the log.
    sneaky.replace(at, url("/config/data.xml").size(),
                   url("/config/data.xml") + "?&lt;font color=&quot;#ff0000&quot;&gt;");
    server.serve("/config/main.xml", {.body = sneaky});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([this] { return !linesStarting("[XML]:Data XML is initialized from:").empty(); }));
    // Guards against a loop that matches no entry and so checks nothing.
    bool found = false;
    for (const auto& entry : cls::utils::Tracer::entries())
        if (entry.line.find("Data XML is initialized") != std::string::npos) {
            found = true;
            auto markup = cls::utils::Tracer::entryMarkup(entry);
            EXPECT_EQ(markup.find("<font color=\"#ff0000\">"), std::string::npos) << markup;
            // The escaped form must be present too; otherwise dropping the address altogether
            // would pass.
            EXPECT_NE(markup.find("&lt;font"), std::string::npos) << markup;
        }
    EXPECT_TRUE(found);
}

TEST_F(XMLInfoTest, DeclinedTheNoticeGoesAndOpensNothing) {
    serveConfig(
        {.update =
             R"(<update><info name="New" version="2.0" message="Only one line" image="IMAGE"/></update>)"});
    ASSERT_NO_FATAL_FAILURE(startOnline());
    ASSERT_TRUE(waitFor([] { return cls::utils::Updater::holder() != nullptr; }));
    auto holder = cls::utils::Updater::holder();
    EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt1")->text(), "Only one line");
    // A one-line message leaves the second field empty, unlike the two-line message of the first
    // test.
    EXPECT_EQ(holder->childAs<rt::TextField>("messageTxt2")->text(), "");
    // Compared as a count before and after, so links recorded earlier don't matter.
    auto linksBefore = rt::Runtime::current().recorder()->links().size();
    tapOn(holder->getChildByName("no"));
    EXPECT_EQ(cls::utils::Updater::holder(), nullptr);
    EXPECT_EQ(rt::Runtime::current().recorder()->links().size(), linksBefore);
    EXPECT_EQ(XMLInfo::GAME_UPDATER_ColorID, 0u) << "no bgcolor: black";
}

TEST_F(XMLInfoTest, ADefaultStartUpRequestsNothing) {
    // Both the configuration and the feed are available, so the zero counts below mean nobody
    // asked, not that a reply was lacking.
    serveConfig();
    serveFeed();
    launchToTitle();
    // Playing on past the title gives a delayed request time to show up.
    play("wait 9000\ntap TitleScreen:play_btn\nwait 3000");
    EXPECT_EQ(server.requestCount("/config/main.xml"), 0);
    EXPECT_EQ(server.requestCount("/kitprobe"), 0);
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
    EXPECT_EQ(game->xmlInfo(), nullptr);
    EXPECT_EQ(cls::utils::CrossPromo::_addCrossPromotion, nullptr);
}

} // namespace
} // namespace onlinetest
