/*
 * Drives rt::Net against loopback servers and checks how requests start, finish, fail and get
 * cancelled. A test registers fixtures, starts a request with handlers that usually write into an
 * Outcome, pumps updates until a callback has run, and then compares the outcome with the captured
 * log lines and the server's request counts. Handlers run during updates, so nothing is expected
 * to arrive before the first pump. The returned Download owns its request: it has to stay alive
 * for the callback to come, unless it is detached.
 */
#include "NetFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using rt::NetErrorKind;
using test::Fixture;
using test::ServeMode;

namespace {

// Collects what one request delivered.
struct Outcome {
    // Counts both handlers together, so a request that reported success and failure, or the same
    // thing twice, shows as 2.
    int calls = 0;
    // Optional, so that an empty body can be told from no body at all.
    std::optional<std::string> text;
    std::optional<rt::NetError> error;

    // The handler captures this, so the Outcome must stay in place and outlive the request. The
    // tests declare it before the Download, which is therefore destroyed first and cancels what is
    // left.
    rt::Net::TextHandler onText() {
        return [this](const std::string& body) {
            ++calls;
            text = body;
        };
    }
    rt::Net::ErrorHandler onError() {
        return [this](const rt::NetError& e) {
            ++calls;
            error = e;
        };
    }
    // True for either handler, so a wait on it also ends when the result is the wrong one.
    bool arrived() const { return calls > 0; }
};

} // namespace

using NetTest = NetFixture;

// Callers may rely on getText returning before a handler runs. The handle and the pending count
// must both be clear once the text is delivered, and a success writes no runtime log line.
TEST_F(NetTest, TextArrivesOnUpdateNeverInsideTheStartingCall) {
    server_.serve("/hello", Fixture{.body = "hello there"});
    Outcome out;
    auto download = rt::Net::getText({.url = server_.url("/hello")}, out.onText(), out.onError());
    EXPECT_FALSE(out.arrived());
    EXPECT_TRUE(download.isPending());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    EXPECT_EQ(out.text, "hello there");
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(download.isPending());
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    EXPECT_TRUE(linesContaining("[RUNTIME]").empty());
}

// One parameter is already in the address and the others come through query; both sorts have to
// arrive. The odd value holds characters with a meaning in URLs plus a two-byte UTF-8 letter, and
// the last one has an empty value.
TEST_F(NetTest, QueryParametersReachTheServerIntact) {
    server_.serve("/data/getdata.php", Fixture{.body = "&true&"});
    Outcome out;
    auto download = rt::Net::getText(
        {.url = server_.url("/data/getdata.php?v=2"),
         .query = {{"game", "Zuziv-Erorov-Avi"}, {"odd", "a b&c=d+e/f?\xC3\xA9#"}, {"empty", ""}}},
        out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    ASSERT_TRUE(out.text) << out.error->message;
    // The expected values are the plain ones, as the server sees them after undoing the
    // percent-encoding.
    test::TestHttpServer::Query expected{
        {"v", "2"}, {"game", "Zuziv-Erorov-Avi"}, {"odd", "a b&c=d+e/f?\xC3\xA9#"}, {"empty", ""}};
    EXPECT_EQ(server_.lastQuery("/data/getdata.php"), expected);
    EXPECT_EQ(server_.lastMethod("/data/getdata.php"), "GET");
}

// Tests address building alone, without a server or a request.
TEST(HttpUrl, BuildsOrRejects) {
    struct Case {
        const char* base;
        std::vector<rt::QueryParam> query;
        std::optional<std::string> expected;
    };
    // The accepted rows show the rules: a space becomes %20, not a plus; an existing query is
    // continued with &; new parameters go in front of the fragment; the scheme is lower-cased. In
    // the second row the key k&= turns into k%26%3D, so its own & and = cannot split the query.
    const Case cases[] = {
        {"http://h.test/p", {{"game", "A b"}}, "http://h.test/p?game=A%20b"},
        {"https://h.test/p?x=1", {{"k&=", "v+/"}}, "https://h.test/p?x=1&k%26%3D=v%2B%2F"},
        {"http://h.test/p#top", {{"a", "1"}}, "http://h.test/p?a=1#top"},
        {"HTTP://h.test/p", {}, "http://h.test/p"},
        {"", {}, std::nullopt},
        {"ftp://h.test/file", {}, std::nullopt},
        {"file:///etc/passwd", {}, std::nullopt},
        {"javascript:alert(1)", {}, std::nullopt},
        {"h.test/no-scheme", {}, std::nullopt},
        {"http://", {}, std::nullopt},
        {"http://h.test/a b", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string why;
        auto built = rt::buildHttpUrl(c.base, c.query, &why);
        EXPECT_EQ(built, c.expected) << c.base;
        // A reason is demanded only for a rejected address.
        if (!c.expected) {
            EXPECT_FALSE(why.empty()) << c.base;
        }
    }
}

// The body has line breaks and indentation between its tags. Were white space kept as text nodes,
// the first child of feed would be one of those instead of the more_games element.
TEST_F(NetTest, XmlArrivesParsedWithoutWhiteSpaceNodes) {
    server_.serve("/feed.xml",
                  Fixture{.body = "<?xml version=\"1.0\"?>\n<feed>\n  <more_games>\n"
                                  "    <game name=\"A\" new_tag=\"true\"/>\n  </more_games>\n</feed>\n",
                          .contentType = "application/xml"});
    // The name is copied into a string inside the handler, since pugixml's value() points into the
    // document's own memory.
    std::optional<std::string> gameName;
    std::optional<rt::NetError> error;
    bool firstChildIsElement = false;
    auto download = rt::Net::getXml(
        {.url = server_.url("/feed.xml")},
        [&](const pugi::xml_document& doc) {
            auto feed = doc.child("feed");
            firstChildIsElement = feed.first_child().type() == pugi::node_element;
            gameName = feed.child("more_games").child("game").attribute("name").value();
        },
        [&](const rt::NetError& e) { error = e; });
    ASSERT_TRUE(test::pumpNetUntil([&] { return gameName || error; }));
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(gameName, "A");
    EXPECT_TRUE(firstChildIsElement);
}

// Runs each kind of failure through the same checks: one callback, the expected kind and code, the
// address that was asked for, and one log line with the same message as the error.
TEST_F(NetTest, EachFailureIsOneErrorAndOneLogLine) {
    struct Case {
        const char* name;
        Fixture fixture;
        bool xml;
        rt::NetLimits limits;
        NetErrorKind kind;
        int code; // -1: any libcurl code
    };
    // The total limit is far below the connect limit, so a server that accepts and then stalls is
    // stopped by the total one.
    const rt::NetLimits quick{.connectTimeoutMs = 2000, .totalTimeoutMs = 300};
    const rt::NetLimits capped{.maxBodyBytes = 1000};
    // For Http the code is the status; NotXml and TooLarge carry 0; Truncated and Timeout carry
    // some positive code. The chunked row matters because a chunked reply does not announce its
    // length, so the cap has to be applied as bytes arrive. The dripping row keeps sending data,
    // so only a limit on the whole transfer can end it.
    const Case cases[] = {
        {"not-found", {.mode = ServeMode::NotFound}, false, {}, NetErrorKind::Http, 404},
        {"not-found-xml", {.mode = ServeMode::NotFound}, true, {}, NetErrorKind::Http, 404},
        {"server-error",
         {.body = "x", .mode = ServeMode::FailThenOk, .failCount = 5},
         false,
         {},
         NetErrorKind::Http,
         500},
        {"not-xml", {.mode = ServeMode::NotXml}, true, {}, NetErrorKind::NotXml, 0},
        {"empty-xml", {.body = "", .contentType = "application/xml"}, true, {}, NetErrorKind::NotXml, 0},
        {"truncated",
         {.body = "0123456789", .mode = ServeMode::Truncated},
         false,
         {},
         NetErrorKind::Truncated,
         -1},
        {"oversized",
         {.mode = ServeMode::Oversized, .oversizeBytes = 5000},
         false,
         capped,
         NetErrorKind::TooLarge,
         0},
        {"oversized-chunked",
         {.mode = ServeMode::Oversized, .oversizeBytes = 50'000, .chunked = true},
         false,
         capped,
         NetErrorKind::TooLarge,
         0},
        {"hang", {.mode = ServeMode::Hang}, false, quick, NetErrorKind::Timeout, -1},
        {"slow-drip",
         {.body = std::string(100, 'd'), .mode = ServeMode::SlowDrip, .dripIntervalMs = 20},
         true,
         quick,
         NetErrorKind::Timeout,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a path of its own, so one fixture cannot answer for another.
        std::string path = std::string("/") + c.name;
        server_.serve(path, c.fixture);
        lines_.clear();
        Outcome out;
        rt::HttpRequest request{.url = server_.url(path), .limits = c.limits};
        // The XML handler only counts. If a document did arrive, out.error would stay empty and
        // the assertion below would fail.
        auto download = c.xml ? rt::Net::getXml(
                                    request, [&](const pugi::xml_document&) { ++out.calls; }, out.onError())
                              : rt::Net::getText(request, out.onText(), out.onError());
        ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
        // A little more pumping after the first callback, so that a second one would be counted.
        test::pumpNetFor(20ms);
        EXPECT_EQ(out.calls, 1);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->kind, c.kind) << rt::toString(out.error->kind) << ": " << out.error->message;
        if (c.code >= 0) {
            EXPECT_EQ(out.error->code, c.code);
        } else {
            EXPECT_GT(out.error->code, 0);
        }
        EXPECT_EQ(out.error->url, server_.url(path));
        EXPECT_FALSE(out.error->message.empty());
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0], "[RUNTIME]: download failed " + server_.url(path) + ": " + out.error->message);
    }
    // Hanging and dripping replies are let go here, so the server stops at once.
    server_.stop();
}

// A server whose queue of connections is full: the handshake never completes, so only the connect
// time-out ends the wait, long before the total one would.
TEST_F(NetTest, AConnectThatNeverCompletesEndsAtTheConnectTimeOut) {
    // Close-on-exec keeps these descriptors out of any program the process might start.
    auto socketOn = [](int type) { return ::socket(AF_INET, type | SOCK_CLOEXEC, 0); };
    const int listener = socketOn(SOCK_STREAM);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the room available and overwrites it with the size used, so it
    // must be set beforehand.
    socklen_t length = sizeof address;
    // The port in address is still 0, which lets the kernel choose a free one. getsockname then
    // writes the chosen port back into address, where the connects and the URL below pick it up.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The smallest backlog, so that a few connections are enough to fill the queue.
    ASSERT_EQ(::listen(listener, 0), 0);
    // Never accepted: these fill the queue, and the kernel drops every handshake after them.
    std::vector<int> fillers;
    // Non-blocking, because a connect that finds the queue full would otherwise hold up the test
    // itself. The results are ignored: a connect still in progress is the expected state.
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(socketOn(SOCK_STREAM | SOCK_NONBLOCK));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    // Two minutes against a connect limit of 300 ms: far enough apart that the reported time shows
    // which limit ended the wait.
    constexpr int kTotalMs = 120'000;
    Outcome out;
    auto download = rt::Net::getText(
        {.url = url, .limits = rt::NetLimits{.connectTimeoutMs = 300, .totalTimeoutMs = kTotalMs}},
        out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    // Closed ahead of the checks below, since a failing ASSERT returns from the test at once.
    for (int fd : fillers) ::close(fd);
    ::close(listener);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, NetErrorKind::Timeout) << out.error->message;
    // libcurl names the time it waited: the connect time-out's, however slow the machine.
    const auto after = out.error->message.find("after ");
    ASSERT_NE(after, std::string::npos) << out.error->message;
    // Skips the six characters of "after " and reads digits up to the first other character:
    // "after 300 ms" gives 300, well under 120000 / 4 = 30000. Had the total limit ended it, the
    // number would be about 120000.
    EXPECT_LT(std::stol(out.error->message.substr(after + 6)), kTotalMs / 4) << out.error->message;
}

// The cap is inclusive: a body of 1000 bytes passes a limit of 1000. It is sent chunked, so the
// count is made on received bytes.
TEST_F(NetTest, BodyExactlyAtTheCapIsAccepted) {
    server_.serve("/full", Fixture{.mode = ServeMode::Oversized, .oversizeBytes = 1000, .chunked = true});
    Outcome out;
    auto download =
        rt::Net::getText({.url = server_.url("/full"), .limits = rt::NetLimits{.maxBodyBytes = 1000}},
                         out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    ASSERT_TRUE(out.text) << out.error->message;
    EXPECT_EQ(out.text->size(), 1000u);
}

// Three separate requests, not one that retries. The final count of 3 also shows that the runtime
// did not repeat a failed request by itself.
TEST_F(NetTest, ServerThatFailsTwiceServesTheThirdRequest) {
    server_.serve("/flaky", Fixture{.body = "finally", .mode = ServeMode::FailThenOk, .failCount = 2});
    std::vector<std::string> seen;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A fresh Outcome per attempt, so the result of an earlier one cannot end the wait.
        Outcome out;
        auto download = rt::Net::getText({.url = server_.url("/flaky")}, out.onText(), out.onError());
        ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
        seen.push_back(out.text ? *out.text : "error " + std::to_string(out.error->code));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"error 500", "error 500", "finally"}));
    EXPECT_EQ(server_.requestCount("/flaky"), 3);
}

// The request names no limits, so 2000 bytes fail against the default of 100 set just before. The
// default is shared by later requests; the fixture's TearDown puts it back.
TEST_F(NetTest, DefaultLimitsApplyToRequestsThatSetNone) {
    server_.serve("/big", Fixture{.mode = ServeMode::Oversized, .oversizeBytes = 2000});
    rt::Net::setDefaultLimits(rt::NetLimits{.maxBodyBytes = 100});
    Outcome out;
    auto download = rt::Net::getText({.url = server_.url("/big")}, out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, NetErrorKind::TooLarge);
}

TEST_F(NetTest, StoppedServerIsUnreachable) {
    // Taken while the server is up, so that it names an address that was really being listened on.
    std::string url = server_.url("/gone");
    server_.stop();
    Outcome out;
    auto download = rt::Net::getText({.url = url}, out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, NetErrorKind::Unreachable);
    EXPECT_EQ(linesContaining("[RUNTIME]: download failed " + url).size(), 1u);
}

// An address that cannot be used is still reported through the error handler and not from inside
// getText. The log line waits for the update as well. One update is enough, as no network is
// involved.
TEST_F(NetTest, BadAddressIsReportedOnTheNextUpdate) {
    Outcome out;
    auto download = rt::Net::getText({.url = "ftp://127.0.0.1/file"}, out.onText(), out.onError());
    EXPECT_FALSE(out.arrived());
    EXPECT_TRUE(lines_.empty());
    rt::Net::update();
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind, NetErrorKind::InvalidUrl);
    EXPECT_EQ(out.error->url, "ftp://127.0.0.1/file");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "[RUNTIME]: download failed ftp://127.0.0.1/file: " + out.error->message);
}

// Covers three ways to give up a request: cancel(), a handle leaving its scope, and a handle
// overwritten by another. The fourth request must be unaffected, and cancelling leaves neither
// callbacks nor log lines.
TEST_F(NetTest, CancelledRequestsNeverCallBack) {
    server_.serve("/hang", Fixture{.mode = ServeMode::Hang});
    server_.serve("/ok", Fixture{.body = "ok"});
    Outcome byCancel, byDrop, byMove, kept;
    auto cancelled = rt::Net::getText({.url = server_.url("/hang")}, byCancel.onText(), byCancel.onError());
    { auto dropped = rt::Net::getText({.url = server_.url("/ok")}, byDrop.onText(), byDrop.onError()); }
    auto replaced = rt::Net::getText({.url = server_.url("/ok")}, byMove.onText(), byMove.onError());
    // Assigning over the handle cancels the request it held and takes on the new one.
    replaced = rt::Net::getText({.url = server_.url("/ok")}, kept.onText(), kept.onError());
    // Waits until the server has seen the request, so this cancel hits one in flight. The dropped
    // and the replaced requests were given up before any update ran.
    ASSERT_TRUE(test::pumpNetUntil([&] { return server_.requestCount("/hang") == 1; }));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    ASSERT_TRUE(test::pumpNetUntil([&] { return kept.arrived(); }));
    // Time for a callback from a cancelled request to turn up, if one were still coming.
    test::pumpNetFor(100ms);
    EXPECT_FALSE(byCancel.arrived());
    EXPECT_FALSE(byDrop.arrived());
    EXPECT_FALSE(byMove.arrived());
    EXPECT_EQ(kept.text, "ok");
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    EXPECT_TRUE(lines_.empty());
    server_.stop();
}

TEST_F(NetTest, CallbackCancellingARequestThatAlsoEndedThisFrame) {
    // Both fail at once and are delivered in the same update; the first cancels the second.
    Outcome second;
    // Declared ahead of the first request, because that request's error handler refers to it; it
    // is filled in before the update that runs the handler.
    rt::Download secondDownload;
    int firstCalls = 0;
    auto first = rt::Net::getText(
        {.url = "not a url"}, [](const std::string&) {},
        [&](const rt::NetError&) {
            ++firstCalls;
            secondDownload.cancel();
        });
    secondDownload = rt::Net::getText({.url = "not a url either"}, second.onText(), second.onError());
    rt::Net::update();
    // A second update, in case the cancelled failure had merely been put off to the next one.
    rt::Net::update();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_FALSE(second.arrived());
}

// The handler assigns to the very handle whose request is calling it. The finished request must
// neither cancel the new one nor disturb the handler that is still running.
TEST_F(NetTest, CallbackMayStartTheNextRequestInItsOwnHandle) {
    server_.serve("/one", Fixture{.body = "1"});
    server_.serve("/two", Fixture{.body = "2"});
    std::vector<std::string> bodies;
    // Declared on its own line so that the handler can capture it by reference and assign to it
    // later.
    rt::Download download;
    download = rt::Net::getText(
        {.url = server_.url("/one")},
        [&](const std::string& body) {
            bodies.push_back(body);
            download = rt::Net::getText(
                {.url = server_.url("/two")}, [&](const std::string& next) { bodies.push_back(next); },
                [](const rt::NetError&) {});
        },
        [](const rt::NetError&) {});
    ASSERT_TRUE(test::pumpNetUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

TEST_F(NetTest, DetachedRequestStillCallsBack) {
    server_.serve("/ok", Fixture{.body = "ok"});
    Outcome out;
    // Without detach() the temporary handle would be destroyed at the end of this statement and
    // cancel the request.
    rt::Net::getText({.url = server_.url("/ok")}, out.onText(), out.onError()).detach();
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    EXPECT_EQ(out.text, "ok");
}

// Shutdown drops a request already in flight without calling its handlers. The handle outlives it
// and must then report that nothing is pending.
TEST_F(NetTest, ShutdownDropsEverythingSilently) {
    server_.serve("/hang", Fixture{.mode = ServeMode::Hang});
    Outcome out;
    auto download = rt::Net::getText({.url = server_.url("/hang")}, out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return server_.requestCount("/hang") == 1; }));
    rt::Net::shutdown();
    EXPECT_FALSE(download.isPending());
    EXPECT_EQ(rt::Net::pendingCount(), 0u);
    test::pumpNetFor(50ms);
    EXPECT_FALSE(out.arrived());
    server_.stop();
}

// The server's certificate is not one the runtime trusts, so the connection has to fail while TLS
// is being set up. The request count of 0 shows that no HTTP request got through.
TEST_F(NetTest, UntrustedCertificateIsRefused) {
    test::TestHttpServer secure(test::ServerOptions{.tls = true});
    secure.serve("/feed.xml", Fixture{.body = "<feed/>", .contentType = "application/xml"});
    // Makes sure the address really is https; otherwise the test would prove nothing about
    // certificates. rfind with position 0 tests for a prefix.
    ASSERT_EQ(secure.url("/feed.xml").rfind("https://", 0), 0u);
    std::optional<rt::NetError> error;
    bool parsed = false;
    auto download = rt::Net::getXml(
        {.url = secure.url("/feed.xml")}, [&](const pugi::xml_document&) { parsed = true; },
        [&](const rt::NetError& e) { error = e; });
    ASSERT_TRUE(test::pumpNetUntil([&] { return parsed || error; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, NetErrorKind::Transport) << error->message;
    EXPECT_EQ(secure.requestCount("/feed.xml"), 0);
}

// A headless runtime reaches 127.0.0.1 only, redirects included: a server here cannot send a test
// or a headless run elsewhere. 127.0.0.2 stands in for the host elsewhere, so nothing leaves the
// machine even when the rule fails. A window runtime follows the redirect as before.
TEST_F(NetTest, RedirectsStayOnThisMachineInAHeadlessRuntime) {
    // A second server on another loopback address, with its own request count. The two bodies
    // differ, so the text tells which server answered.
    test::TestHttpServer elsewhere({.host = "127.0.0.2"});
    elsewhere.serve("/x", Fixture{.body = "from elsewhere"});
    server_.serve("/x", Fixture{.body = "from here"});
    server_.serve("/away", Fixture{.mode = ServeMode::Redirect, .location = elsewhere.url("/x")});
    // A relative target, which has to be resolved against the address that sent the redirect.
    server_.serve("/here", Fixture{.mode = ServeMode::Redirect, .location = "/x"});
    server_.serve("/ftp", Fixture{.mode = ServeMode::Redirect, .location = "ftp://127.0.0.1/x"});
    server_.serve("/loop", Fixture{.mode = ServeMode::Redirect, .location = "/loop"});
    ASSERT_TRUE(rt::Net::thisMachineOnly()) << "the default of a headless runtime";

    struct Case {
        std::string url;
        std::optional<std::string> text; // else an unreachable error naming `why`
        std::string why;
    };
    // Covers an allowed redirect, one to another host, a direct request to that host, a change to
    // a scheme other than http or https, and a redirect to itself that never ends.
    const Case cases[] = {
        {server_.url("/here"), "from here", ""},
        {server_.url("/away"), std::nullopt,
         "redirected to " + elsewhere.url("/x") + ": host 127.0.0.2 is not 127.0.0.1"},
        {elsewhere.url("/x"), std::nullopt, "host 127.0.0.2 is not 127.0.0.1"},
        {server_.url("/ftp"), std::nullopt, "redirected to ftp://127.0.0.1/x: not http or https"},
        {server_.url("/loop"), std::nullopt, "more than 5 redirects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome out;
        auto download = rt::Net::getText({.url = c.url}, out.onText(), out.onError());
        ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
        EXPECT_EQ(out.text, c.text);
        if (!c.text) {
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->kind, NetErrorKind::Unreachable);
            EXPECT_NE(out.error->message.find(c.why), std::string::npos) << out.error->message;
            // The error names the address the caller asked for; the redirect target appears only
            // in the message.
            EXPECT_EQ(out.error->url, c.url);
        }
    }
    // One original request plus the 5 redirects allowed makes 6; the next redirect is refused
    // without being sent.
    EXPECT_EQ(server_.requestCount("/loop"), 6);
    EXPECT_EQ(elsewhere.requestCount("/x"), 0) << "nothing was asked of the other host";

    // Lifted only after the table, since those cases depend on the restriction. The same /away
    // address now reaches the other server, which shows that the rule, not the setup, stopped it
    // before.
    rt::Net::setThisMachineOnly(false);
    Outcome out;
    auto download = rt::Net::getText({.url = server_.url("/away")}, out.onText(), out.onError());
    ASSERT_TRUE(test::pumpNetUntil([&] { return out.arrived(); }));
    EXPECT_EQ(out.text, "from elsewhere");
    EXPECT_EQ(elsewhere.requestCount("/x"), 1);
}
