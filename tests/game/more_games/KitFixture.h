#pragma once
// The kit in this process on a headless engine, against a loopback server that answers the probe
// and serves the feed and its pictures. Frames are the engine's (30 a second of virtual time);
// waiting for the network also lets real time pass, since the server answers on its own threads.
#include "more_games/CrossPromotion.h"
#include "more_games/Interstitial.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_Settings.h"

#include "runtime/analytics/Analytics.h"
#include "runtime/app/Engine.h"
#include "runtime/display/Stage.h"
#include "support/Scratch.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kittest {

// One entry of a feed section, as its element's attributes.
struct Entry {
    std::string image{};
    std::string link = "https://store.example/app";
    std::string apk{};
    std::string name{};
    std::string new_tag{};
};

struct Feed {
    std::vector<Entry> banners{};
    std::vector<Entry> games{};
    std::vector<Entry> interstitials{};
    std::vector<Entry> portrait{};
    std::string xml() const;
};

struct KitOptions {
    bool draw = false; // start the engine, so frames are drawn and can be saved
    std::vector<std::string> installed{};
    // Of every kit download: a hang fails within it, a loaded machine never reaches it.
    int totalTimeoutMs = 5000;
};

class KitTest : public ::testing::Test {
  protected:
    explicit KitTest(KitOptions options = {}) : options_(std::move(options)) {}
    void SetUp() override;
    void TearDown() override;

    // The server's address of path.
    std::string url(const std::string& path) const { return server.url(path); }
    // A picture of w x h of one colour at path.
    void servePicture(const std::string& path, int w, int h, std::uint32_t rgba);
    void serveFeed(const Feed& feed, const std::string& path = "/feed.xml");

    // The kit on the stage with the feed at /feed.xml and the game's identifier.
    void build(const std::string& game = "air.com.shop.game");
    // Frames until done() holds, at most `gameMs` of game time; a download in flight is waited for
    // in real time, without frames.
    bool until(const std::function<bool()>& done, int gameMs = 20 * 60 * 1000);
    void frames(int n);
    void seconds(double s) { frames(static_cast<int>(s * 30 + 0.5)); }

    // Analytics hits as "category|action|label".
    std::vector<std::string> hits() const;
    std::vector<std::string> hitsOf(const std::string& category) const;
    // Links handed to the platform, in order.
    std::vector<std::string> links() const;
    int count(const std::string& line) const;
    // Lines that start with the prefix.
    std::vector<std::string> linesStarting(const std::string& prefix) const;

    void tapAt(double x, double y);

    KitOptions options_;
    test::TestHttpServer server;
    rt::Engine engine;
    std::unique_ptr<more_games::CrossPromotion> kit;
    // Where the panels open: a container on the stage, under the kit's structure.
    rt::ContainerPtr root;
    std::vector<std::string> lines;
    // The panels' events in order: "moreGames:event_loaded", "interstitial:event_close".
    std::vector<std::string> events;

  private:
    int tap_ = -1;
};

// Records the three event names on a panel into `events`.
void recordEvents(rt::EventDispatcher& panel, const std::string& name, std::vector<std::string>& events);

} // namespace kittest
