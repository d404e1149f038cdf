#pragma once
// The game in this process with its online services pointed at a loopback server: the main and
// data configuration documents, the kit's feed and pictures, and the probes. Waiting for the
// network lets real time pass as well as game time.
#include "support/GameFixture.h"
#include "support/TestHttpServer.h"

#include <functional>
#include <string>

namespace onlinetest {

struct Config {
    std::string entryAttributes{}; // extra attributes of this game's entry
    std::string swc = "2";         // activeSWC
    std::string colorID = "0x3366CC";
    std::string update =
        R"(<update><info name="Shop Game 2" version="1.0.10" message="New aisles!&amp;Come and see." bgcolor="0x00897B" image="IMAGE"/></update>)";
};

class OnlineTest : public testsupport::GameTest {
  public:
    explicit OnlineTest(testsupport::GameTestOptions options = {}) : GameTest(options) {}
    void SetUp() override;
    void TearDown() override;
    // The game's and the kit's addresses at the loopback server; again after freshRun().
    void pointAtServer();

    std::string url(const std::string& path) const { return server.url(path); }
    std::string mainXml(const std::string& entryAttributes, const std::string& swc = "2") const;
    std::string dataXml(const Config& config) const;
    void serveConfig(const Config& config = {});
    // The kit's feed with a banner, games and interstitials, and their pictures.
    void serveFeed(int bannerWidth = 903, int bannerHeight = 192);

    // Frames until done() holds, at most `gameMs` of game time; a download in flight is waited for
    // in real time, without frames.
    bool waitFor(const std::function<bool()>& done, int gameMs = 20 * 60 * 1000);
    // A press and release at the middle of the object on the stage.
    void tapOn(const rt::DisplayObjectPtr& object);
    // The title up and the remote configuration started through the main class's hook.
    void startOnline();

    test::TestHttpServer server;
};

} // namespace onlinetest
