// The kit's network: the reachability wait, the feed download with its doubling retry (every kind
// of failure counts as one), and connection waits kept per owner.
#include "KitFixture.h"

#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_NetworkController.h"
#include "runtime/core/Clock.h"
#include "runtime/net/Net.h"
#include "support/TinyPng.h"

#include <stdexcept>

namespace kittest {
namespace {

using more_games::Params;
using more_games::XmlPtr;
using more_games::Z_AdvancedNetworkController;
using more_games::Z_NetworkController;

// Fixture for the network tests. The base constructor gets the time limit, SetUp limits the
// reachability probes, online() brings the link up, and pauses() works out the retry delays by
// watching the log lines and the downloads in flight. Because pauses() can't tell a probe from a
// feed request, a test that measures delays must keep the long probe interval set here.
class NetworkTest : public KitTest {
  protected:
    NetworkTest() : KitTest({.totalTimeoutMs = 5000}) {}
    void SetUp() override {
        KitTest::SetUp();
        // One probe only, so every download in flight is the feed's.
        more_games::Z_Settings::current().probeIntervalMs = 1e9;
    }
    // ASSERT_TRUE needs a void function and leaves only this helper, so a test whose link never
    // comes up records the failure here and then carries on.
    void online() {
        Z_NetworkController::linkToNet();
        ASSERT_TRUE(until([] { return Z_NetworkController::netStatus(); }));
    }
    // The game time between each failure of the feed and the attempt after it.
    std::vector<double> pauses(int n, const std::function<bool()>& stop = {}) {
        std::vector<double> found;
        // A negative time means that no failure is waiting to be paired with its next attempt.
        double failedAt = -1;
        std::size_t failures = 0;
        until([&] {
            // The count covers all the lines kept so far, so a rise marks a new failure. It is
            // compared with a start of zero, so a caller must clear lines left over from an
            // earlier download.
            auto errors = linesStarting("#CrossPromotion#!!! XML Load Error:").size();
            if (errors > failures) {
                failures = errors;
                failedAt = rt::Clock::nowMs();
            }
            // A download in flight after a failure is taken as the retry. A failure seen at 1000
            // ms and a request seen at 1250 ms give 250. Both ends are known only as closely as
            // until() polls, which is why the callers compare with a tolerance.
            if (failedAt >= 0 && rt::Net::pendingCount() > 0) {
                found.push_back(rt::Clock::nowMs() - failedAt);
                failedAt = -1;
            }
            // An empty std::function throws when called, so stop is tested first. The result of
            // until() is not used: if it gives up, the vector is shorter than n, and callers must
            // check its size before indexing.
            return static_cast<int>(found.size()) >= n || (stop && stop());
        });
        return found;
    }

    // Waits and retries belong to these shared objects. The numbers inside are never read by the
    // tests.
    std::shared_ptr<int> owner = std::make_shared<int>(1);
    std::shared_ptr<int> other = std::make_shared<int>(2);
};

TEST_F(NetworkTest, OneInstanceWhateverTheCalls) {
    Z_NetworkController::linkToNet();
    auto* first = Z_NetworkController::instance();
    Z_NetworkController::linkToNet();
    EXPECT_EQ(Z_NetworkController::instance(), first);
    // The exception is caught by hand because its message is checked too, which EXPECT_THROW would
    // not do.
    try {
        Z_NetworkController second;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A new instance was created, could generate errors");
    }
    EXPECT_THROW(Z_AdvancedNetworkController(), std::logic_error);
}

TEST_F(NetworkTest, OfflineADownloadIsRefusedAndNothingEverArrives) {
    server.serve("/", {.mode = test::ServeMode::NotFound});
    serveFeed({});
    Z_NetworkController::linkToNet();
    int calls = 0;
    // One counter serves both success and failure, so zero at the end proves that neither callback
    // ran.
    auto count = [&](const Params&) { ++calls; };
    EXPECT_FALSE(Z_NetworkController::loadXML(url("/feed.xml"), count, count));
    // The feed's address is used for the picture as well, so the single request count below covers
    // both refused calls.
    EXPECT_FALSE(Z_NetworkController::loadImage(url("/feed.xml"), count, count));
    seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
}

TEST_F(NetworkTest, TheFeedArrivesOnceParsedWithItsParametersBehind) {
    serveFeed({.games = {{.image = "a.png", .name = "Ants"}}});
    online();
    std::vector<std::string> got;
    ASSERT_TRUE(Z_NetworkController::loadXML(
        url("/feed.xml"),
        [&](const Params& p) {
            auto doc = std::any_cast<XmlPtr>(p.at(0));
            // A missing node in this chain yields an empty string, so a feed of another shape
            // fails the comparison at the end.
            got.push_back(
                doc->document_element().child("more_games").child("game").attribute("name").value());
            got.push_back(std::any_cast<std::string>(p.at(1)));
        },
        [&](const Params&) { got.push_back("failed"); }, Params{std::string("extra")}));
    ASSERT_TRUE(until([&] { return !got.empty(); }));
    // The extra second gives a second delivery time to show up as additional entries.
    seconds(1);
    EXPECT_EQ(got, (std::vector<std::string>{"Ants", "extra"}));
}

// Whatever went wrong, the attempt fails, says so in one line and is tried again after the pause.
TEST_F(NetworkTest, EveryKindOfFailureIsRetriedAfterAGrowingPause) {
    struct Case {
        const char* what;
        test::Fixture fixture;
    };
    // A failCount of 100 is far above the attempts made here, so that server never reaches its
    // good answer.
    const Case cases[] = {
        {"404", {.mode = test::ServeMode::NotFound}},
        {"server error", {.body = "<a/>", .mode = test::ServeMode::FailThenOk, .failCount = 100}},
        {"not well-formed", {.body = "<config><more_games>", .contentType = "application/xml"}},
        {"not xml at all", {.mode = test::ServeMode::NotXml}},
        {"a hang", {.mode = test::ServeMode::Hang}},
    };
    online();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case name doubles as the path, "/server error" becoming "/server_error", so each
        // case has its own request count.
        auto path = std::string("/") + c.what;
        for (auto& ch : path)
            if (ch == ' ') ch = '_';
        server.serve(path, c.fixture);
        bool arrived = false;
        auto who = std::make_shared<int>(0);
        // pauses() starts counting from zero and would take the previous case's error lines for a
        // new failure.
        lines.clear();
        Z_AdvancedNetworkController::forceLoadXML(who, url(path), [&](const XmlPtr&) { arrived = true; });
        auto found = pauses(3);
        ASSERT_EQ(found.size(), 3u);
        EXPECT_NEAR(found[0], 250, 34);
        EXPECT_NEAR(found[1], 500, 34);
        EXPECT_NEAR(found[2], 1000, 34);
        EXPECT_FALSE(arrived);
        // Three pauses mean that a fourth attempt has begun, but it may not be counted by the
        // server yet, hence a lower bound.
        EXPECT_GE(server.requestCount(path), 3);
        who.reset(); // an owner that has gone stops the retries
        // The callback refers to this iteration's arrived, and a leftover download would look like
        // a retry to the next case, so the loop waits until nothing is in flight.
        until([] { return rt::Net::pendingCount() == 0; });
    }
}

TEST_F(NetworkTest, PausesDoubleUpTo64SecondsAndStayThere) {
    server.serve("/feed.xml", {.mode = test::ServeMode::NotFound});
    online();
    Z_AdvancedNetworkController::forceLoadXML(owner, url("/feed.xml"), [](const XmlPtr&) {});
    auto found = pauses(11);
    // Doubling from 250 reaches 64000 at the ninth pause, and two more show that it stays there.
    // Together they make about 256 seconds of game time.
    const double want[] = {250, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000};
    ASSERT_EQ(found.size(), std::size(want));
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], want[i], 34) << "pause " << i;
}

TEST_F(NetworkTest, AFeedThatFailsTwiceArrivesOnTheThirdAttemptOnce) {
    serveFeed({.games = {{.image = "a.png"}}});
    // This replaces the feed just served at the same path: two failures, then the good body.
    server.serve("/feed.xml", {.body = Feed{}.xml(), .mode = test::ServeMode::FailThenOk, .failCount = 2});
    online();
    int arrivals = 0;
    Z_AdvancedNetworkController::forceLoadXML(owner, url("/feed.xml"), [&](const XmlPtr& doc) {
        ++arrivals;
        EXPECT_STREQ(doc->document_element().name(), "config");
    });
    ASSERT_TRUE(until([&] { return arrivals > 0; }));
    // The next pause would have been 1000 ms, so five seconds are enough to reveal an unwanted
    // fourth attempt.
    seconds(5);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(server.requestCount("/feed.xml"), 3);
}

TEST_F(NetworkTest, StartedOfflineTheFirstAttemptWaitsForTheNetwork) {
    // Overrides the fixture's huge interval, since here a later probe has to notice that the
    // network has come up.
    more_games::Z_Settings::current().probeIntervalMs = 1000;
    server.serve("/", {.mode = test::ServeMode::NotFound});
    serveFeed({});
    bool arrived = false;
    Z_AdvancedNetworkController::forceLoadXML(owner, url("/feed.xml"),
                                              [&](const XmlPtr&) { arrived = true; });
    seconds(3);
    EXPECT_EQ(server.requestCount("/feed.xml"), 0);
    // The answer at "/" decides whether the network counts as reachable.
    server.serve("/", {.body = "ok"});
    ASSERT_TRUE(until([&] { return arrived; }));
    EXPECT_EQ(server.requestCount("/feed.xml"), 1);
}

TEST_F(NetworkTest, CancellingOneOwnersWaitsLeavesTheOthers) {
    more_games::Z_Settings::current().probeIntervalMs = 1000;
    server.serve("/", {.mode = test::ServeMode::NotFound});
    std::vector<std::string> ran;
    Z_AdvancedNetworkController::atConnection(owner, [&](const Params&) { ran.push_back("owner"); });
    Z_AdvancedNetworkController::atConnection(owner, [&](const Params&) { ran.push_back("owner again"); });
    // The other owner already has two waits, so an index of 0 shows that positions are counted per
    // owner.
    auto index = Z_AdvancedNetworkController::atConnection(
        other, [&](const Params& p) { ran.push_back("other " + std::any_cast<std::string>(p.at(0))); },
        Params{std::string("with its parameter")});
    EXPECT_EQ(index, 0u) << "the first wait of its owner";
    // An owner gone while offline: its picture is not asked for when the network comes up.
    auto gone = std::make_shared<int>(3);
    server.serve("/gone.png", {.body = testsupport::makePng(2, 2, 0xff0000ff), .contentType = "image/png"});
    Z_AdvancedNetworkController::loadImageAtConnection(
        gone, url("/gone.png"), [&](const Params&) { ran.push_back("gone's picture"); },
        [&](const Params&) { ran.push_back("gone's failure"); });
    gone.reset();
    Z_AdvancedNetworkController::removeAllConnectionListeners(owner);
    EXPECT_EQ(Z_AdvancedNetworkController::listSize(owner), 2u) << "the list keeps its entries";
    seconds(1);
    server.serve("/", {.body = "ok"});
    ASSERT_TRUE(until([&] { return !ran.empty(); }));
    // The first callback ends the wait above. These seconds let cancelled or ownerless callbacks
    // show themselves, if there were any.
    seconds(2);
    // Whatever was sent has arrived.
    ASSERT_TRUE(until([] { return rt::Net::pendingCount() == 0; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"other with its parameter"}));
    EXPECT_EQ(server.requestCount("/gone.png"), 0);

    // Online, a wait runs at once and registers nothing.
    EXPECT_EQ(Z_AdvancedNetworkController::atConnection(owner, [&](const Params&) { ran.push_back("now"); }),
              0u);
    // Nothing is awaited before this check, so the callback must have run inside the call.
    EXPECT_EQ(ran.back(), "now");
}

TEST_F(NetworkTest, APictureThatIsNoPictureOrTooBigFailsOnce) {
    struct Case {
        const char* path;
        test::Fixture fixture;
    };
    const Case cases[] = {
        {"/text.png", {.body = "hello", .contentType = "image/png"}},
        {"/missing.png", {.mode = test::ServeMode::NotFound}},
        {"/hang.png", {.mode = test::ServeMode::Hang}},
    };
    online();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        server.serve(c.path, c.fixture);
        std::vector<std::string> got;
        ASSERT_TRUE(Z_NetworkController::loadImage(
            url(c.path), [&](const Params&) { got.push_back("loaded"); },
            [&](const Params& p) { got.push_back(std::any_cast<std::string>(p.at(0))); }));
        ASSERT_TRUE(until([&] { return !got.empty(); }));
        // Bad content, a missing file and a hang all end in the same message, and the success
        // callback adds nothing.
        EXPECT_EQ(got, (std::vector<std::string>{"IO error @:" + url(c.path)}));
    }
}

} // namespace
} // namespace kittest
