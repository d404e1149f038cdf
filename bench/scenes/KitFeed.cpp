/*
 * Builds a small feed in memory and serves it over loopback HTTP. The constructor binds first,
 * because the port is part of the picture addresses written into the feed, then registers the
 * replies and only then starts the listening thread. The destructor stops the server and joins
 * that thread.
 */
#include "scenes/KitFeed.h"

#include "support/TinyPng.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdint>

namespace bench {
namespace {

// A sky-to-colour tile with a sun in it, so the tiles differ as a feed's icons do.
std::string icon(std::uint32_t colour) {
    return testsupport::makePng(140, 140, [colour](int x, int y) -> std::uint32_t {
        // The sun is a disc of radius 30 around (70, 62), compared in squares: (70, 91) gives 841,
        // under 900, and is inside; (70, 92) gives 900 and is not. It is tested before the horizon
        // at 70, so it overlaps the ground.
        double dx = x - 70, dy = y - 62;
        if (dx * dx + dy * dy < 30 * 30) return 0xFFF176FF;
        return y < 70 ? 0xE1F5FEFF : colour;
    });
}

} // namespace

KitFeed::KitFeed() : server_(std::make_unique<httplib::Server>()) {
    auto serve = [this](const std::string& path, std::string body, const char* type) {
        // The handler owns the body, as it answers long after the constructor's strings are gone;
        // type is kept as a bare pointer, so it must be a literal.
        server_->Get(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
    };
    port_ = server_->bind_to_any_port("127.0.0.1");
    // No thread is started in this case, which the destructor recognises by thread_ not being
    // joinable.
    if (port_ <= 0) return;
    serve("/", "ok", "text/plain");
    const std::uint32_t colours[] = {0xE53935FF, 0x1E88E5FF, 0x43A047FF, 0xFB8C00FF,
                                     0x8E24AAFF, 0x00ACC1FF, 0xF4511EFF, 0x3949ABFF};
    std::string games;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        serve("/icon" + n + ".png", icon(colours[i]), "image/png");
        games += "    <game image=\"" + url("/icon" + n + ".png") + "\" link=\"https://store.example/g" + n +
                 "\" apk=\"com.kit.g" + n + "\" name=\"Game " + n + "\"/>\n";
    }
    serve("/banner.png",
          testsupport::makePng(
              903, 192,
              [](int x, int y) -> std::uint32_t { return (x / 60 + y / 60) % 2 ? 0x29B6F6FF : 0x4FC3F7FF; }),
          "image/png");
    serve("/ad.png",
          testsupport::makePng(900, 500,
                               [](int x, int y) -> std::uint32_t {
                                   double dx = x - 650, dy = y - 180;
                                   if (dx * dx + dy * dy < 90 * 90) return 0xFFD54FFF;
                                   // The horizon waves between y 360 and 400; dividing by 80.0
                                   // rather than 80 keeps the curve smooth.
                                   return y > 380 + 20 * std::sin(x / 80.0) ? 0x7CB342FF : 0x4FC3F7FF;
                               }),
          "image/png");
    serve("/feed.xml",
          "<?xml version=\"1.0\"?>\n<config>\n  <banner_config>\n    <banner image=\"" + url("/banner.png") +
              "\" link=\"https://store.example/sky\" apk=\"com.kit.sky\"/>\n  </banner_config>\n"
              "  <more_games>\n" +
              games + "  </more_games>\n  <interstitial>\n    <banner image=\"" + url("/ad.png") +
              "\" link=\"https://store.example/sky\" apk=\"com.kit.sky\"/>\n  </interstitial>\n"
              "  <interstitial_portrait>\n  </interstitial_portrait>\n</config>\n",
          "application/xml");
    // The constructor then waits for the server to run, so a caller can fetch url() at once.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

KitFeed::~KitFeed() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string KitFeed::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

} // namespace bench
