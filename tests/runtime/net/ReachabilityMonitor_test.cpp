/*
 * Runs rt::ReachabilityMonitor against the loopback server and checks when it probes and what it
 * reports. Two kinds of time are involved: the interval between probes follows rt::Clock, which
 * the tests advance by hand, while a probe itself needs real pumping to finish. The tests
 * therefore advance the clock to make a probe due, pump until it has been answered, and compare
 * the reported events with the server's request count.
 */
#include "NetFixture.h"
#include "runtime/net/ReachabilityMonitor.h"

#include <memory>

using namespace std::chrono_literals;
using test::Fixture;
using test::ServeMode;

using ReachabilityTest = NetFixture;

namespace {

// Moves the clock past the interval and waits for the probe that this makes due.
bool runNextProbe(test::TestHttpServer& server, const rt::ReachabilityMonitor& monitor,
                  const std::string& path, int requestsBefore) {
    // Exactly one interval, which is enough to make the next probe due.
    rt::Clock::advance(monitor.options().intervalMs);
    return test::pumpNetUntil([&] {
        // While the server runs, a new request must be seen, because isProbing() is also false
        // before the probe has started. A stopped server counts nothing, so then only isProbing()
        // is consulted.
        bool answered = !server.isRunning() || server.requestCount(path) > requestsBefore;
        return answered && !monitor.isProbing();
    });
}

} // namespace

// Follows one monitor through up, still up, down, still down and up again. Five results give three
// events, and the log gets its line on the change to down only.
TEST_F(ReachabilityTest, ReportsTheFirstResultAndThenOnlyChanges) {
    server_.serve("/ping", Fixture{.body = "pong"});
    std::vector<bool> events;
    rt::ReachabilityMonitor monitor({.probeUrl = server_.url("/ping"), .intervalMs = 5000},
                                    [&](bool available) { events.push_back(available); });
    // Counts as unavailable until a probe has succeeded.
    EXPECT_FALSE(monitor.isAvailable());
    monitor.start();
    ASSERT_TRUE(test::pumpNetUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_TRUE(monitor.isAvailable());
    // HEAD is used when the options name no method.
    EXPECT_EQ(server_.lastMethod("/ping"), "HEAD");

    // No probe before the interval of clock time has passed, however many updates run.
    test::pumpNetFor(50ms);
    // One millisecond short of the 5000 ms interval, so the count must stay at 1.
    rt::Clock::advance(4999);
    test::pumpNetFor(50ms);
    EXPECT_EQ(server_.requestCount("/ping"), 1);

    // Unchanged: probed again, nothing reported.
    ASSERT_TRUE(runNextProbe(server_, monitor, "/ping", 1));
    EXPECT_EQ(server_.requestCount("/ping"), 2);
    EXPECT_EQ(events.size(), 1u);

    server_.stop();
    ASSERT_TRUE(runNextProbe(server_, monitor, "/ping", 2));
    ASSERT_TRUE(test::pumpNetUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.back(), false);
    EXPECT_EQ(linesContaining("[RUNTIME]: unreachable " + server_.url("/ping")).size(), 1u);

    // Still down: no second event and no second log line.
    ASSERT_TRUE(runNextProbe(server_, monitor, "/ping", 2));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(linesContaining("[RUNTIME]: unreachable").size(), 1u);

    // The monitor keeps its probeUrl, so the restarted server has to answer at the same address.
    // The 2 passed below stands for the requests counted before the stop.
    ASSERT_TRUE(server_.start());
    ASSERT_TRUE(runNextProbe(server_, monitor, "/ping", 2));
    ASSERT_TRUE(test::pumpNetUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
}

// The first result is reported even when it is false, although isAvailable() was false from the
// beginning. An error status and an unusable address count as unavailable just as a missing server
// does.
TEST_F(ReachabilityTest, FirstResultFollowsTheProbe) {
    server_.serve("/ok", Fixture{.body = "fine"});
    // More failures than the test makes requests, so this path answers 500 throughout.
    server_.serve("/down", Fixture{.mode = ServeMode::FailThenOk, .failCount = 100});
    struct Case {
        const char* name;
        std::string url;
        rt::ProbeMethod method;
        bool expected;
    };
    const Case cases[] = {
        {"head ok", server_.url("/ok"), rt::ProbeMethod::Head, true},
        {"get ok", server_.url("/ok"), rt::ProbeMethod::Get, true},
        {"404", server_.url("/missing"), rt::ProbeMethod::Head, false},
        {"500", server_.url("/down"), rt::ProbeMethod::Get, false},
        {"bad address", "not an address", rt::ProbeMethod::Head, false},
    };
    for (const auto& c : cases) {
        std::vector<bool> events;
        rt::ReachabilityMonitor monitor({.probeUrl = c.url, .method = c.method},
                                        [&](bool available) { events.push_back(available); });
        monitor.start();
        ASSERT_TRUE(test::pumpNetUntil([&] { return !events.empty(); })) << c.name;
        EXPECT_EQ(events, std::vector<bool>{c.expected}) << c.name;
    }
    // The path was probed with HEAD and then with GET, so the last method shows that the option
    // reaches the server.
    EXPECT_EQ(server_.lastMethod("/ok"), "GET");
}

// A probe asks only whether the server answers. A body of 200000 bytes against a cap of 10 would
// be TooLarge for a download, yet here it must count as available.
TEST_F(ReachabilityTest, GetProbeIgnoresTheBodySizeCap) {
    server_.serve("/page", Fixture{.mode = ServeMode::Oversized, .oversizeBytes = 200'000});
    std::vector<bool> events;
    rt::ReachabilityMonitor monitor(
        {.probeUrl = server_.url("/page"), .method = rt::ProbeMethod::Get, .limits = {.maxBodyBytes = 10}},
        [&](bool available) { events.push_back(available); });
    monitor.start();
    ASSERT_TRUE(test::pumpNetUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<bool>{true});
}

TEST_F(ReachabilityTest, StoppedMonitorIsSilent) {
    server_.serve("/hang", Fixture{.mode = ServeMode::Hang});
    int events = 0;
    rt::ReachabilityMonitor monitor({.probeUrl = server_.url("/hang")}, [&](bool) { ++events; });
    monitor.start();
    // The probe has to be in flight, so that stop() has something to cancel.
    ASSERT_TRUE(test::pumpNetUntil([&] { return server_.requestCount("/hang") == 1; }));
    EXPECT_TRUE(monitor.isProbing());
    monitor.stop();
    EXPECT_FALSE(monitor.isProbing());
    // A minute of clock time shows that the stopped monitor neither reports the old probe nor
    // starts another.
    rt::Clock::advance(60'000);
    test::pumpNetFor(100ms);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(server_.requestCount("/hang"), 1);
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    server_.stop();
}

// The handler frees the monitor that is calling it, so the monitor must not touch its own members
// once the handler has returned.
TEST_F(ReachabilityTest, HandlerMayDestroyItsMonitor) {
    server_.serve("/ping", Fixture{.body = "pong"});
    // Declared before it is filled so that the handler can refer to the pointer and reset it.
    std::unique_ptr<rt::ReachabilityMonitor> monitor;
    monitor = std::make_unique<rt::ReachabilityMonitor>(
        rt::ReachabilityOptions{.probeUrl = server_.url("/ping")}, [&](bool) { monitor.reset(); });
    monitor->start();
    ASSERT_TRUE(test::pumpNetUntil([&] { return monitor == nullptr; }));
    rt::Clock::advance(10'000);
    test::pumpNetFor(20ms);
    EXPECT_EQ(server_.requestCount("/ping"), 1);
}

// Shutdown drops the probe without a callback. The monitor must not go on waiting for that lost
// answer, but probe again when the next interval is over and report its first result then.
TEST_F(ReachabilityTest, ProbesAgainAfterShutdown) {
    server_.serve("/ping", Fixture{.body = "pong"});
    std::vector<bool> events;
    rt::ReachabilityMonitor monitor({.probeUrl = server_.url("/ping")}, [&](bool a) { events.push_back(a); });
    monitor.start();
    rt::Net::update(); // the probe is out
    rt::Net::shutdown();
    ASSERT_TRUE(runNextProbe(server_, monitor, "/ping", 0));
    ASSERT_TRUE(test::pumpNetUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<bool>{true});
}
