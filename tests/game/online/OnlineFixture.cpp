/*
 * Serves the game a small chain of documents from a loopback server and drives it through them.
 * The main document's entry for this game links to the data document, whose link with the chosen
 * ID names the feed, and the feed names the pictures. SetUp() answers the probes and redirects the
 * settings, a test then serves its configuration and feed, and startOnline() launches the game and
 * starts the reading. That call does not wait for the documents, so tests follow it with waitFor()
 * on the result they need.
 */
#include "OnlineFixture.h"

#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "more_games/Z_Settings.h"
#include "runtime/core/Clock.h"
#include "runtime/net/Net.h"
#include "support/NetPump.h"
#include "support/TinyPng.h"

namespace onlinetest {

void OnlineTest::SetUp() {
    GameTest::SetUp();
    server.serve("/", {.body = "ok"});
    server.serve("/kitprobe", {.body = "ok"});
    pointAtServer();
}

// The settings are those of the current run, so a test that starts a fresh run has to call this
// again before going online.
void OnlineTest::pointAtServer() {
    auto& settings = cls::data::Settings::current();
    settings.mainXmlUrl = url("/config/main.xml");
    settings.probeUrl = url("/");
    auto& kit = more_games::Z_Settings::current();
    kit.probeUrl = url("/kitprobe");
    kit.partnerHost = url("");
    kit.limits.totalTimeoutMs = kit.limits.connectTimeoutMs = 5000;
    // A configuration that hangs fails within the test's patience.
    rt::Net::setDefaultLimits({.connectTimeoutMs = 5000, .totalTimeoutMs = 5000});
}

// The game goes down before the network layer it uses. The default limits are shared by the
// process, so they are restored here or the five seconds would carry over into later tests.
void OnlineTest::TearDown() {
    GameTest::TearDown();
    rt::Net::shutdown();
    rt::Net::setDefaultLimits({});
}

// Another game's entry comes first, so a reader that took the first entry instead of matching the
// id would follow the wrong link. The extra attributes are pasted in as they are and must be
// well-formed.
std::string OnlineTest::mainXml(const std::string& entryAttributes, const std::string& swc) const {
    return "<configs><games>"
           "<game id=\"air.com.other.game\" datalink=\"" +
           url("/config/other.xml") +
           "\"/>"
           "<game id=\"air.com.shopgame.kids\" activeSWC=\"" +
           swc +
           "\" moregamesbtn=\"3\" mglink=\"https://games.example/\" "
           "datalink=\"" +
           url("/config/data.xml") + "\" " + entryAttributes +
           "/>"
           "</games><ads><admob banner=\"b-1\" interstitial=\"i-1\"/><adcolony "
           "banner=\"c-1\"/></ads></configs>";
}

std::string OnlineTest::dataXml(const Config& c) const {
    std::string update = c.update;
    // The server's address is known only at run time, so the update text carries a marker. The
    // search is case-sensitive and replaces the first match only, so the image attribute's name is
    // untouched but the marker must not occur earlier in the text.
    if (auto at = update.find("IMAGE"); at != std::string::npos) update.replace(at, 5, url("/update.png"));
    return "<data><moregames><btn status=\"false\"/><swc>"
           "<links ID=\"1\">" +
           url("/other-feed.xml") +
           "</links>"
           "<links ID=\"2\">" +
           url("/feed.xml") +
           "</links>"
           "<colorID>" +
           c.colorID + "</colorID></swc></moregames>" + update + "</data>";
}

// Serves the update picture too, so a test that needs another picture or a failure must serve that
// path after this call.
void OnlineTest::serveConfig(const Config& config) {
    server.serve("/config/main.xml",
                 {.body = mainXml(config.entryAttributes, config.swc), .contentType = "application/xml"});
    server.serve("/config/data.xml", {.body = dataXml(config), .contentType = "application/xml"});
    server.serve("/update.png",
                 {.body = testsupport::makePng(600, 300, 0x00897BFF), .contentType = "image/png"});
}

void OnlineTest::serveFeed(int bannerWidth, int bannerHeight) {
    // Colours are written with the alpha in the last byte, so 0x29B6F6FF is an opaque 0x29B6F6.
    auto png = [](int w, int h, std::uint32_t rgba) {
        return test::Fixture{.body = testsupport::makePng(w, h, rgba), .contentType = "image/png"};
    };
    server.serve("/banner-1.png", png(bannerWidth, bannerHeight, 0x29B6F6FF));
    server.serve("/icon.png", png(140, 140, 0xFB8C00FF));
    server.serve("/ad-1.png", png(900, 500, 0x7E57C2FF));
    server.serve("/ad-2.png", png(900, 500, 0x26A69AFF));
    std::string games;
    for (int i = 0; i < 6; ++i)
        games += "<game image=\"" + url("/icon.png") + "\" name=\"Game " + std::to_string(i) +
                 "\" link=\"https://store.example/" + std::to_string(i) + "\" apk=\"com.kit.g" +
                 std::to_string(i) + "\"/>";
    // The order of the two interstitial entries matters: tests expect index 0 to be /ad-1.png.
    server.serve("/feed.xml",
                 {.body = "<config><banner_config><banner image=\"" + url("/banner-1.png") +
                          "\" link=\"https://store.example/b\" apk=\"com.kit.b\"/></banner_config>"
                          "<more_games>" +
                          games +
                          "</more_games>"
                          "<interstitial><banner image=\"" +
                          url("/ad-1.png") +
                          "\" link=\"https://store.example/a1\" apk=\"com.kit.a1\"/>"
                          "<banner image=\"" +
                          url("/ad-2.png") +
                          "\" link=\"https://store.example/a2\" apk=\"com.kit.a2\"/></interstitial>"
                          "</config>",
                  .contentType = "application/xml"});
}

// Returns false when the time runs out, without failing the test itself, so callers wrap it in an
// assertion.
bool OnlineTest::waitFor(const std::function<bool()>& done, int gameMs) {
    return test::framesUntil(
        done, [this] { frames(1); }, gameMs);
}

void OnlineTest::tapOn(const rt::DisplayObjectPtr& object) {
    // A failed assertion leaves this helper before the null object is used, but does not stop the
    // calling test.
    ASSERT_TRUE(object);
    auto box = object->getBounds();
    rt::Point p{box.x + box.width / 2, box.y + box.height / 2};
    engine.pointer().press(p);
    engine.pointer().release(p);
}

void OnlineTest::startOnline() {
    // Must be stored before the launch, which is when the first-run check would read it.
    storeSwitches(true, true); // the first-run privacy notice stays away
    launchToTitle();
    // The hook is called only once the probe has reported a connection; a failure here prints the
    // port and the network log lines.
    ASSERT_TRUE(waitFor([] { return cls::data::Repository::internetStatus; }))
        << server.port() << " " << ::testing::PrintToString(linesStarting({"[INTERNET]", "[RUNTIME]"}));
    game->addXMLInfo(game);
}

} // namespace onlinetest
