/*
 * Builds the kit against the loopback server, drives it frame by frame and reads back what it did.
 * SetUp resets the process-wide state before a test serves its feed and calls build(); TearDown
 * destroys the kit first and then checks that no tween or timer outlived it. Log lines and panel
 * events are pushed into vectors by callbacks as they happen, while hits and links are read on
 * demand from the runtime's recorders.
 */
#include "KitFixture.h"

#include "cls/GameStatics.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_NetworkController.h"
#include "omrik/wit/animations/Animator.h"
#include "omrik/wit/utils/Timekeeper.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/net/Net.h"
#include "support/NetPump.h"
#include "support/TinyPng.h"

namespace kittest {
namespace {

// An empty value leaves its attribute out altogether. Values are written as they stand, so a test
// that wants & or < in a name must write the entity itself.
std::string attributes(const Entry& e) {
    auto attr = [](const char* name, const std::string& value) {
        return value.empty() ? std::string() : std::string(" ") + name + "=\"" + value + "\"";
    };
    return attr("image", e.image) + attr("link", e.link) + attr("apk", e.apk) + attr("name", e.name) +
           attr("new_tag", e.new_tag);
}

// With no entries the element is still written, only without children; that is how a test gets an
// empty section.
std::string section(const char* name, const char* child, const std::vector<Entry>& entries) {
    std::string xml = std::string("  <") + name + ">\n";
    for (const auto& e : entries) xml += std::string("    <") + child + attributes(e) + "/>\n";
    return xml + "  </" + name + ">\n";
}

} // namespace

std::string Feed::xml() const {
    return "<?xml version=\"1.0\"?>\n<config>\n" + section("banner_config", "banner", banners) +
           section("more_games", "game", games) + section("interstitial", "banner", interstitials) +
           section("interstitial_portrait", "banner", portrait) + "</config>\n";
}

// The listeners keep a reference to `events` but their own copies of the name and type, so the
// vector must outlive the panel's last event.
void recordEvents(rt::EventDispatcher& panel, const std::string& name, std::vector<std::string>& events) {
    for (auto type : {more_games::CrossPromotion::EVENT_LOADED, more_games::CrossPromotion::EVENT_CLOSE,
                      more_games::CrossPromotion::EVENT_AVAILABLE})
        panel.addEventListener(
            type, [&events, name, t = std::string(type)](rt::Event&) { events.push_back(name + ":" + t); });
}

void KitTest::SetUp() {
    rt::Log::setEchoToStdout(false);
    tap_ = rt::Log::addTap([this](std::string_view l) { lines.emplace_back(l); });
    rt::Clock::reset();
    cls::GameStatics::reset();
    rt::Random::seed(7);
    if (options_.draw) {
        ASSERT_EQ(engine.start(), "");
        engine.setDrawEveryFrame(false);
    }
    root = rt::make<rt::Container>();
    engine.stage().addChild(root);
    server.serve("/", {.body = "ok"});
    // This is a reference to the settings the kit reads, not a copy. The loopback values are
    // assigned first because they replace the whole object, including the fields set below.
    auto& settings = more_games::Z_Settings::current();
    settings = more_games::Z_Settings::loopback();
    settings.probeUrl = url("/");
    settings.partnerHost = url("");
    settings.installedApps = options_.installed;
    settings.limits.totalTimeoutMs = options_.totalTimeoutMs;
    settings.limits.connectTimeoutMs = options_.totalTimeoutMs;
}

void KitTest::TearDown() {
    // The kit must go before the checks below, and before the fixture's members: `events` is
    // declared after `kit`, so it would be destroyed first while the listeners still refer to it.
    kit.reset();
    // The engines go with this test's runtime; what they still hold would have run on in no frame.
    if (auto* animator = more_games::Z_Animator::main()) {
        // EXPECT rather than ASSERT: a failed ASSERT would return here and skip the resets and the
        // removal of the log tap, which holds `this`.
        EXPECT_EQ(animator->getAnimationsNumber(), 0) << "a kit tween was left running";
    }
    if (auto* animator = omrik::wit::animations::Animator::main()) {
        EXPECT_EQ(animator->getAnimationsNumber(), 0) << "a framework tween was left running";
    }
    EXPECT_EQ(omrik::wit::utils::Timekeeper::count(), 0) << "a timer was left running";
    cls::GameStatics::reset();
    rt::Net::shutdown();
    rt::Log::removeTap(tap_);
}

void KitTest::servePicture(const std::string& path, int w, int h, std::uint32_t rgba) {
    server.serve(path, {.body = testsupport::makePng(w, h, rgba), .contentType = "image/png"});
}

void KitTest::serveFeed(const Feed& feed, const std::string& path) {
    server.serve(path, {.body = feed.xml(), .contentType = "application/xml"});
}

void KitTest::build(const std::string& game) {
    // The kit reads /feed.xml only, so a feed served at another path doesn't reach it.
    kit = std::make_unique<more_games::CrossPromotion>(engine.stage(), game, url("/feed.xml"));
    recordEvents(*kit->moreGames, "moreGames", events);
    recordEvents(*kit->interstitial, "interstitial", events);
}

bool KitTest::until(const std::function<bool()>& done, int gameMs) {
    return test::framesUntil(
        done, [this] { engine.frame(engine.frameMs()); }, gameMs);
}

void KitTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
}

std::vector<std::string> KitTest::hits() const {
    std::vector<std::string> out;
    // Without a tracker, or with a client that is not the recorder, the pointer is null and the
    // list comes back empty.
    auto* recorder =
        more_games::CrossPromotion::tracker
            ? dynamic_cast<rt::AnalyticsRecorder*>(more_games::CrossPromotion::tracker->client().get())
            : nullptr;
    if (!recorder) return out;
    for (const auto& hit : recorder->hits()) out.push_back(hit.category + "|" + hit.action + "|" + hit.label);
    return out;
}

// The bar after the category makes the match exact: "panel-more-games" would not pick up hits of
// "panel-more-games-icon".
std::vector<std::string> KitTest::hitsOf(const std::string& category) const {
    std::vector<std::string> out;
    for (auto& h : hits())
        if (h.starts_with(category + "|")) out.push_back(h);
    return out;
}

std::vector<std::string> KitTest::links() const {
    std::vector<std::string> out;
    if (auto* recorder = rt::Runtime::current().recorder())
        for (const auto& link : recorder->links()) out.push_back(link.url);
    return out;
}

// Whole lines are compared; for a line with a changing tail use linesStarting().
int KitTest::count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

std::vector<std::string> KitTest::linesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.starts_with(prefix)) out.push_back(l);
    return out;
}

// No frame runs between press and release, so tests can read links() straight after it.
void KitTest::tapAt(double x, double y) {
    engine.pointer().press({x, y});
    engine.pointer().release({x, y});
}

} // namespace kittest
