// The remote configuration against documents served on this machine: our entry of the main
// document, the data document it points to, the wrapper's start, the version check and the update
// notice; broken documents leave the game on its defaults with one line.
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Updater.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/display/TextField.h"
#include "support/GameFixture.h"
#include "support/Screenshot.h"
#include "support/TestHttpServer.h"
#include "support/TinyPng.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using cls::data::Repository;
using cls::utils::AppInfo;
using cls::utils::Updater;
using cls::utils::XMLInfo;

namespace {

constexpr const char* kId = "air.com.example.shop";

struct Entry {
    std::string id = kId;
    std::string attributes;
};

class RemoteConfigTest : public testsupport::GameTest {
  protected:
    explicit RemoteConfigTest(testsupport::GameTestOptions options = {}) : GameTest(options) {}

    void SetUp() override {
        GameTest::SetUp();
        if (!server.isRunning()) {
            ASSERT_TRUE(server.start());
        }
        cls::data::Settings::current().mainXmlUrl = server.url("/main.xml");
        AppInfo::GameID = kId;
        AppInfo::GameVersion = "1.0.1";
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = 1280;
        Repository::STAGE_HEIGHT = 800;
        Repository::internetStatus = true;
        if (auto* r = rt::Runtime::current().recorder()) r->clear();
    }
    void TearDown() override {
        if (xml && xml->parent()) xml->parent()->removeChild(*xml);
        xml.reset();
        Updater::reset();
        server.stop();
        GameTest::TearDown();
    }

    std::string mainDoc(const std::vector<Entry>& entries, const std::string& ads = "") {
        std::string games;
        for (const Entry& e : entries)
            games += "<game id=\"" + e.id + "\" datalink=\"" + server.url("/data.xml") + "\" " +
                     e.attributes + "/>";
        return "<config><games>" + games + "</games>" + ads + "</config>";
    }
    static std::string dataDoc(const std::string& update,
                               const std::string& links = "<links ID=\"2\">feed2</links>") {
        return "<data><moregames><btn status=\"false\"/><swc><links ID=\"1\">feed1</links>" + links +
               "<colorID>0x00ff00</colorID></swc></moregames>" + update + "</data>";
    }
    static std::string update(const std::string& version, const std::string& more = "") {
        return "<update><info name=\"Shop 2\" version=\"" + version + "\" " + more + "/></update>";
    }

    void serveXml(const std::string& path, const std::string& body) {
        server.serve(path, {.body = body, .contentType = "application/xml"});
    }

    void start() {
        xml = rt::make<XMLInfo>(
            nullptr, [this] { ++firstCalls; }, [this] { ++secondCalls; });
        engine.stage().addChild(xml);
    }
    // Frames until done() holds, for at most five seconds of real time: replies do not wait for
    // game time.
    bool waitFor(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) frames(1);
        return done();
    }
    bool logged(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    bool settled() const {
        return logged("required!") || logged("GAME_UPDATER_Image!") || logged("[ERROR]:") ||
               (logged("games present") && !logged("Data XML is initialized"));
    }
    std::string text(const char* name) const {
        auto t = std::dynamic_pointer_cast<rt::TextField>(Updater::updaterHolder()->getChildByName(name));
        return t ? t->text() : "<none>";
    }
    std::vector<std::string> linksOpened() const {
        std::vector<std::string> out;
        if (auto* r = rt::Runtime::current().recorder())
            for (const auto& l : r->links()) out.push_back(l.url);
        return out;
    }

    test::TestHttpServer server;
    std::shared_ptr<XMLInfo> xml;
    int firstCalls = 0;
    int secondCalls = 0;
};

TEST_F(RemoteConfigTest, OurEntryAndItsDataFillTheFieldsStartTheWrapperAndFindNoUpdate) {
    serveXml(
        "/main.xml",
        mainDoc({{"air.other.game", "activeSWC=\"1\" info=\"true\""},
                 {kId, "activeSWC=\"2\" moregamesbtn=\"3\" mglink=\"https://example.org/more\" info=\"true\" "
                       "tracer=\"true\" admob=\"false\" stats=\"true\""}},
                "<ads><admob banner=\"b1\" rewardedvideo=\"r1\"/><adcolony interstitial=\"i2\"/></ads>"));
    serveXml("/data.xml", dataDoc(update("1.0.1")));
    start();
    ASSERT_TRUE(waitFor([this] { return settled(); }));

    EXPECT_EQ(linesStarting("[XML]:"),
              (std::vector<std::string>{"[XML]: Main XML is initialized from: " + server.url("/main.xml"),
                                        "[XML]:There are 2 games present in the main XML!",
                                        "[XML]:Data XML is initialized from:  " + server.url("/data.xml") +
                                            " for current id: " + kId}));
    EXPECT_EQ(count("[UPADTE]:No update required!"), 1);
    EXPECT_EQ(count("[TRACE]: Init cls.utils::XMLInfo"), 1);
    EXPECT_DOUBLE_EQ(XMLInfo::CrossPromo_ACTIVEID, 2);
    EXPECT_DOUBLE_EQ(XMLInfo::CrossPromo_BTNMG, 3);
    EXPECT_EQ(XMLInfo::CrossPromo_MGLINK, "https://example.org/more");
    EXPECT_TRUE(XMLInfo::TEST_INFO_status);
    EXPECT_TRUE(XMLInfo::TEST_TRACER_status);
    EXPECT_FALSE(XMLInfo::TEST_ADMOB_status);
    EXPECT_TRUE(XMLInfo::TEST_STATS_status);
    EXPECT_EQ(XMLInfo::AdMob_BannerID, "b1");
    EXPECT_EQ(XMLInfo::AdMob_RewardedVideoID, "r1");
    EXPECT_EQ(XMLInfo::AdColony_InterstitialID, "i2");
    EXPECT_EQ(XMLInfo::AdMob_InterstitialID, "");
    EXPECT_FALSE(XMLInfo::CrossPromo_BTN_ON);
    EXPECT_EQ(XMLInfo::CrossPromo_SWCXML, "feed2");
    EXPECT_EQ(XMLInfo::CrossPromo_COLORID, 0x00ff00u);
    EXPECT_EQ(XMLInfo::GAME_UPDATER_Name, "Shop 2");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(server.requestCount("/main.xml"), 1);
    EXPECT_EQ(server.requestCount("/data.xml"), 1);
    EXPECT_EQ(Updater::updaterHolder(), nullptr);
}

TEST_F(RemoteConfigTest, BrokenOrOddDocumentsEndWithOneLineAndLeaveTheRestOnTheirDefaults) {
    struct Case {
        const char* what;
        std::string main; // empty: 404
        std::string data; // empty: 500
        const char* line; // a part of the line the case ends with
        bool dataAsked;
        int callbacks;
        std::string feed;
        std::uint32_t color;
    };
    const std::string good = mainDoc({{kId, "activeSWC=\"2\""}});
    const std::vector<Case> cases = {
        {"main not XML", "<config><games><game id=", "", "Loading problem in mainXML value! Error: ", false,
         0, "", 0xFF0066},
        {"main not there", "", "", "[XML]:[ERROR]: Check ", false, 0, "", 0xFF0066},
        {"an HTML error page for main", "<html><body><h1>Oops</h1></body></html>", "",
         "There are 0 games present", false, 0, "", 0xFF0066},
        {"no entry of ours", mainDoc({{"air.other.game", ""}}), "", "There are 1 games present", false, 0, "",
         0xFF0066},
        {"data not XML", good, "<data><moregames>", "Loading problem in dataXML value! Error: ", true, 0, "",
         0xFF0066},
        {"data not there", good, "", "[XML]:[ERROR]: Check ", true, 0, "", 0xFF0066},
        {"data without an update", good, dataDoc(""), "[UPADTE]:Please check GAME_UPDATER_Image!", true, 2,
         "feed2", 0x00ff00},
        {"an ID that is not a number selects no feed", mainDoc({{kId, "activeSWC=\"two\""}}), dataDoc(""),
         "Please check GAME_UPDATER_Image!", true, 2, "", 0x00ff00},
        {"two feeds of one ID: the first", good,
         dataDoc("", "<links ID=\"2\">feed2</links><links ID=\"2.0\">feed2b</links>"),
         "2 feed links carry the ID 2; the first is used", true, 2, "feed2", 0x00ff00},
        {"a colour that is not one", good,
         "<data><moregames><swc><links ID=\"2\">f</links><colorID>blue</colorID></swc></moregames></data>",
         "Please check GAME_UPDATER_Image!", true, 2, "f", 0},
        {"a colour beyond 32 bits", good,
         "<data><moregames><swc><links "
         "ID=\"2\">f</links><colorID>0x1FFFFFFFF</colorID></swc></moregames></data>",
         "Please check GAME_UPDATER_Image!", true, 2, "f", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        lines.clear();
        firstCalls = secondCalls = 0;
        const int dataBefore = server.requestCount("/data.xml");
        if (c.main.empty())
            server.serve("/main.xml", {.mode = test::ServeMode::NotFound});
        else
            serveXml("/main.xml", c.main);
        if (c.data.empty())
            server.serve("/data.xml", {.mode = test::ServeMode::FailThenOk, .failCount = 100});
        else
            serveXml("/data.xml", c.data);
        start();
        ASSERT_TRUE(waitFor([&] { return logged(c.line); })) << (lines.empty() ? "" : lines.back());
        frames(5);
        EXPECT_EQ(server.requestCount("/data.xml") - dataBefore, c.dataAsked ? 1 : 0);
        EXPECT_EQ(firstCalls + secondCalls, c.callbacks);
        EXPECT_EQ(XMLInfo::CrossPromo_SWCXML, c.feed);
        EXPECT_EQ(XMLInfo::CrossPromo_COLORID, c.color);
        EXPECT_EQ(count("[UPADTE]:No update required!"), 0);
        EXPECT_EQ(Updater::updaterHolder(), nullptr);
        int errors = 0;
        for (const auto& l : lines) errors += l.find("[ERROR]:") != std::string::npos;
        EXPECT_LE(errors, 1) << "one line says what went wrong";
    }
}

TEST(RemoteConfigValues, NumbersColoursAndSwitchesConvertAsTheMakerWritesThem) {
    struct Case {
        const char* text;
        double number; // NaN: not a number
        std::uint32_t color;
        bool on;
    };
    const double nan = std::nan("");
    for (const Case& c : {
             Case{"", 0, 0, false},
             Case{"7", 7, 7, false},
             Case{" 2 ", 2, 2, false},
             Case{"2.5", 2.5, 0, false},
             Case{"0x10", 16, 16, false},
             Case{"0xFF0066", 0xFF0066, 0xFF0066, false},
             Case{"-3", -3, 0, false},
             Case{"two", nan, 0, false},
             Case{"inf", nan, 0, false},
             Case{"nan", nan, 0, false},
             Case{"1e999", nan, 0, false},
             Case{"4294967296", 4294967296.0, 0, false},
             Case{"true", nan, 0, true},
             Case{"TRUE", nan, 0, false},
         }) {
        SCOPED_TRACE(c.text);
        const double n = XMLInfo::toNumber(c.text);
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(n)) << n;
        else
            EXPECT_DOUBLE_EQ(n, c.number);
        EXPECT_EQ(XMLInfo::toColor(c.text), c.color);
        EXPECT_EQ(XMLInfo::toSwitch(c.text), c.on);
    }
}

TEST_F(RemoteConfigTest, AnEntryThatAsksForStepLinesGetsThemNumberedInBothDocuments) {
    serveXml("/main.xml", mainDoc({{kId, "xml=\"true\" activeSWC=\"2\""}}));
    serveXml("/data.xml", dataDoc(update("1.0.1")));
    start();
    ASSERT_TRUE(waitFor([this] { return settled(); }));
    const auto xmlLines = linesStarting("[XML]:");
    auto has = [&](const std::string& l) {
        return std::find(xmlLines.begin(), xmlLines.end(), l) != xmlLines.end();
    };
    EXPECT_TRUE(has("[XML]: 6 before moregamesbtn"));
    EXPECT_TRUE(has("[XML]: 12 before datalink"));
    EXPECT_TRUE(has("[XML]: 13 end"));
    EXPECT_TRUE(has("[XML]: [1] before admob banner"));
    EXPECT_TRUE(has("[XML]: [20] before GAME_UPDATER_Image"));
    EXPECT_TRUE(has("[XML]: [21] end"));
}

TEST_F(RemoteConfigTest, OfflineByTheDataDocumentTheWrapperWaitsButTheVersionIsChecked) {
    serveXml("/main.xml", mainDoc({{kId, "activeSWC=\"2\""}}));
    serveXml("/data.xml", dataDoc(update("1.0.1")));
    start();
    ASSERT_TRUE(waitFor([this] { return logged("Data XML is initialized"); }));
    Repository::internetStatus = false;
    ASSERT_TRUE(waitFor([this] { return settled(); }));
    EXPECT_EQ(firstCalls + secondCalls, 0);
    EXPECT_EQ(count("[UPADTE]:No update required!"), 1);
}

// ---- the update notice ----

class UpdateNoticeTest : public RemoteConfigTest {
  protected:
    UpdateNoticeTest() : RemoteConfigTest({.draw = true}) {}

    // A published version unlike ours, and its picture.
    void publish(const std::string& more) {
        serveXml("/main.xml", mainDoc({{kId, "activeSWC=\"2\""}}));
        serveXml("/data.xml",
                 dataDoc(update("1.0.10", "image=\"" + server.url("/notice.png") + "\" " + more)));
        server.serve("/notice.png",
                     {.body = testsupport::makePng(400, 300, 0xe53935ff), .contentType = "image/png"});
        start();
    }
};

TEST_F(UpdateNoticeTest, ADifferentVersionShowsTheNoticeOnceItsPictureArrivesAndEachAnswerClosesIt) {
    struct Case {
        const char* answer;
        double x, y;
        bool opens;
    };
    for (const Case& c :
         {Case{"yes", 790, 680, true}, Case{"no", 490, 680, false}, Case{"picture", 640, 324, true}}) {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        lines.clear();
        publish("message=\"Fresh toys on the shelves!&Tap to get them\" bgcolor=\"0x3366cc\"");
        ASSERT_TRUE(waitFor([] { return Updater::updaterHolder() != nullptr; }));
        EXPECT_EQ(count("[UPADTE]:No update required!"), 0);
        auto& stage = engine.stage();
        EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), Updater::updaterHolder())
            << "on top of everything";
        EXPECT_EQ(text("titleTxt"), "Shop 2");
        EXPECT_EQ(text("messageTxt1"), "Fresh toys on the shelves!");
        EXPECT_EQ(text("messageTxt2"), "Tap to get them");
        auto bg = Updater::updaterHolder()->getChildByName("bg");
        EXPECT_DOUBLE_EQ(bg->width(), 1280);
        EXPECT_DOUBLE_EQ(bg->height(), 800);
        if (std::string_view(c.answer) == "yes") {
            auto shot = testsupport::saveScreenshot(engine, "online", "update_notice.png");
            ASSERT_TRUE(shot);
            EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*shot, 60, 400), 0x3366cc))
                << "the maker's colour";
            EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*shot, 640, 324), 0xe53935)) << "the picture";
        }
        const auto linesBefore = lines.size();
        play("move " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\npress\nrelease");
        EXPECT_EQ(Updater::updaterHolder(), nullptr);
        EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), xml) << "the notice has gone";
        EXPECT_EQ(linksOpened(), c.opens ? std::vector<std::string>{std::string("market://details?id=") + kId}
                                         : std::vector<std::string>{});
        // The notice writes nothing to the log.
        for (std::size_t i = linesBefore; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].starts_with("[SCRIPT]:")) << lines[i];
    }
}

TEST_F(UpdateNoticeTest, AMessageWithoutItsSecondLineAndNoColourDrawOnBlack) {
    publish("message=\"Only one line\"");
    ASSERT_TRUE(waitFor([] { return Updater::updaterHolder() != nullptr; }));
    frames(1);
    EXPECT_EQ(text("messageTxt1"), "Only one line");
    EXPECT_EQ(text("messageTxt2"), "");
    auto shot = testsupport::saveScreenshot(engine, "online", "update_notice_black.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testsupport::near(testsupport::rgbAt(*shot, 60, 400), 0x000000));
}

TEST_F(UpdateNoticeTest, APictureThatNeverArrivesShowsNoNotice) {
    serveXml("/main.xml", mainDoc({{kId, "activeSWC=\"2\""}}));
    serveXml("/data.xml", dataDoc(update("2.0", "image=\"" + server.url("/missing.png") + "\"")));
    start();
    ASSERT_TRUE(waitFor([this] { return server.requestCount("/missing.png") == 1; }));
    frames(30);
    EXPECT_EQ(Updater::updaterHolder(), nullptr);
    EXPECT_TRUE(linesStarting("[UPADTE]:").empty());
}

// ---- through the game ----

class RemoteConfigGameTest : public RemoteConfigTest {};

TEST_F(RemoteConfigGameTest, TheGamesHookStartsItAndTheWrapperOnlyWhileOnline) {
    // The reachability probe answers, so the game counts itself online.
    server.serve("/probe", {.body = "ok"});
    cls::data::Settings::current().probeUrl = server.url("/probe");
    serveXml("/main.xml", mainDoc({{kId, "activeSWC=\"2\""}}));
    serveXml("/data.xml", dataDoc(update("x")));
    Repository::internetStatus = false;
    launchAcknowledged();
    ASSERT_TRUE(waitFor([] { return Repository::internetStatus; }));
    EXPECT_EQ(game->xmlInfo(), nullptr) << "the start-up leaves it idle";
    EXPECT_EQ(server.requestCount("/main.xml"), 0);
    // The game's own identifier and version, as its start-up read them.
    AppInfo::GameID = kId;
    game->addXMLInfo(nullptr);
    ASSERT_TRUE(waitFor([this] { return game->crossPromo() != nullptr; }));
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->crossPromo()) << "topmost";
    EXPECT_EQ(count("[UPADTE]:Please check GAME_UPDATER_Image!"), 1);
}

} // namespace
