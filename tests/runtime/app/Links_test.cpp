/*
 * Puts addresses through Links::check, which returns a request with the original address, its kind
 * and a web address, or else fills in a named error. Links::open makes the same decision and then
 * hands an accepted request to the current opener. One fixture has the headless recorder as opener
 * and compares what was recorded with what was logged. The other installs the SDL opener and puts
 * a fake launcher first on PATH, so that a real process launch can be observed. The market web
 * base is shared state, so both fixtures set it again before a test body runs.
 */
#include "runtime/app/Links.h"

#include "LogCapture.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/app/sdl/SdlLinkOpener.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using rt::LinkKind;
using rt::Links;

namespace {

// Market links get their web address by appending everything after "id=" to this prefix, so it has
// to end right where the app id begins.
const std::string kBase = "https://play.example.invalid/store/apps/details?id=";

// Needs a current runtime with a headless recorder. The fixture borrows the recorder's pointer and
// does not own it.
class LinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Links::setMarketWebBase(kBase);
        recorder_ = rt::Runtime::current().recorder();
    }
    // One test leaves a refused base behind, so the good one is put back for whatever runs next.
    void TearDown() override { Links::setMarketWebBase(kBase); }

    LogCapture log_;
    rt::headless::Recorder* recorder_ = nullptr;
};

// For a web link webUrl is the same text as url; for a market link it is the base plus the app id
// and any parameters after it.
struct Accepted {
    std::string url;
    LinkKind kind;
    std::string webUrl;
};

TEST_F(LinksTest, AcceptsWebAndStoreAddresses) {
    const Accepted cases[] = {
        {"https://example.org", LinkKind::Web, "https://example.org"},
        {"http://example.org/path?q=1&r=a%20b#frag", LinkKind::Web,
         "http://example.org/path?q=1&r=a%20b#frag"},
        {"HTTPS://Example.ORG/", LinkKind::Web, "HTTPS://Example.ORG/"},
        {"https://[::1]:8080/x", LinkKind::Web, "https://[::1]:8080/x"},
        {"http://127.0.0.1:80/", LinkKind::Web, "http://127.0.0.1:80/"},
        {"https://example.org/a;b=c?d=(e)!*'~$,+:@/?#f?/", LinkKind::Web,
         "https://example.org/a;b=c?d=(e)!*'~$,+:@/?#f?/"},
        {"https://example.org?x", LinkKind::Web, "https://example.org?x"},
        {"market://details?id=air.com.shopgame.kids", LinkKind::Market, kBase + "air.com.shopgame.kids"},
        {"MARKET://details?id=com.x_y.z9", LinkKind::Market, kBase + "com.x_y.z9"},
        {"market://details?id=com.x.y&referrer=abc%20d", LinkKind::Market,
         kBase + "com.x.y&referrer=abc%20d"},
    };
    for (const auto& c : cases) {
        rt::LinkError why;
        auto request = Links::check(c.url, &why);
        // This has to be an ASSERT, because the lines below dereference request.
        ASSERT_TRUE(request.has_value()) << c.url << ": " << why.name << " " << why.message;
        EXPECT_EQ(request->url, c.url);
        EXPECT_EQ(request->kind, c.kind) << c.url;
        EXPECT_EQ(request->webUrl, c.webUrl) << c.url;
    }
    EXPECT_TRUE(log_.lines().empty()) << "checking alone logs nothing";
}

// A name of URLError stands for malformed text or an unsupported store link, SecurityError for an
// address refused because of its scheme or a user name before the host.
struct Refused {
    std::string url;
    std::string name;
};

// Two rows depend on exact lengths. The long address has 20 + 2030 = 2050 characters and is
// refused for its length alone. The row with the NUL passes a count of 21, which is 20 characters
// of address plus the NUL itself; without the count the string would end before the NUL and be a
// valid address.
TEST_F(LinksTest, RefusesEverythingElseWithANamedError) {
    const Refused cases[] = {
        // Not an address at all.
        {"", "URLError"},
        {"   ", "URLError"},
        {"example.org", "URLError"},
        {"//example.org/", "URLError"},
        {"1http://example.org", "URLError"},
        {std::string("https://example.org/") + std::string(2030, 'a'), "URLError"},
        // Spaces, control and non-ASCII characters anywhere.
        {"https://example.org/a b", "URLError"},
        {" https://example.org", "URLError"},
        {"https://example.org/\n", "URLError"},
        {"https://example.org/\t", "URLError"},
        {"https://example.org/\x7f", "URLError"},
        {std::string("https://example.org/\0x", 21), "URLError"},
        {"https://ex\xc3\xa4mple.org/", "URLError"},
        // Schemes that are never opened.
        {"javascript:alert(1)", "SecurityError"},
        {"JavaScript:alert(1)", "SecurityError"},
        {"file:///etc/passwd", "SecurityError"},
        {"data:text/html,hi", "SecurityError"},
        {"ftp://example.org/", "SecurityError"},
        {"intent://details?id=x#Intent;end", "SecurityError"},
        {"mailto:someone@example.org", "SecurityError"},
        // A user name in front of the host hides where the link goes.
        {"https://user:pw@example.org/", "SecurityError"},
        {"https://play.example.invalid@evil.example/", "SecurityError"},
        // Malformed web addresses.
        {"https:example.org", "URLError"},
        {"https:/example.org", "URLError"},
        {"https://", "URLError"},
        {"https:///path", "URLError"},
        {"https://exa_mple.org/", "URLError"},
        {"https://a..b/", "URLError"},
        {"https://-a.org/", "URLError"},
        {"https://example.org./", "URLError"},
        {"https://[::1/", "URLError"},
        {"https://[zz]/", "URLError"},
        {"https://example.org:/", "URLError"},
        {"https://example.org:0/", "URLError"},
        {"https://example.org:99999/", "URLError"},
        {"https://example.org:8o/", "URLError"},
        {"https://example.org/%zz", "URLError"},
        {"https://example.org/%4", "URLError"},
        {"https://example.org/\"x\"", "URLError"},
        {"https://example.org/<script>", "URLError"},
        {"https://example.org/a\\b", "URLError"},
        {"https://example.org/{x}", "URLError"},
        {"https://example.org/a|b", "URLError"},
        {"https://example.org/#a#b", "URLError"},
        // Store links other than an app's details page.
        {"market://search?q=shop", "URLError"},
        {"market:details?id=com.x", "URLError"},
        {"market://details?id=", "URLError"},
        {"market://details?id=.com.x", "URLError"},
        {"market://details?id=com..x", "URLError"},
        {"market://details?id=com.x;y", "URLError"},
        {"market://details?id=com.x#frag", "URLError"},
        {"market://details?id=com.x&a=b c", "URLError"},
    };
    for (const auto& c : cases) {
        // A fresh error for each row keeps the name from an earlier refusal from satisfying this
        // one.
        rt::LinkError why;
        EXPECT_FALSE(Links::check(c.url, &why).has_value()) << c.url;
        EXPECT_EQ(why.name, c.name) << c.url << ": " << why.message;
        EXPECT_FALSE(why.message.empty()) << c.url;
    }
}

// The result of open reads the other way round from check: a value means the link was refused, and
// an empty result means it was opened.
TEST_F(LinksTest, ARefusalComesBackLoggedAndNothingIsOpened) {
    auto error = Links::open("javascript:alert(1)");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->name, "SecurityError");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0],
              "[RUNTIME]: link refused javascript:alert(1): SecurityError: " + error->message);
    // The address is refused before the opener is called, so the recorder has no entry of any
    // kind.
    EXPECT_TRUE(recorder_->entries().empty());

    // A hostile address cannot break the log into several lines.
    log_.clear();
    // The newline reaches the log as the four characters \x0A, so the text after it stays on the
    // same line.
    ASSERT_TRUE(Links::open("https://example.org/\n[GAME]: fake line").has_value());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("\\x0A[GAME]: fake line"), std::string::npos) << log_.lines()[0];
}

// The first call names no window and gets _blank, while the second passes its own name through.
// The log shows the market address as it was given, and the web address is found only in the
// recorded request.
TEST_F(LinksTest, HeadlessRecordsEveryLinkInOrderAndLogsIt) {
    EXPECT_FALSE(Links::open("market://details?id=air.com.shopgame.kids").has_value());
    EXPECT_FALSE(Links::open("https://example.org/page", "shop").has_value());

    auto links = recorder_->links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].url, "market://details?id=air.com.shopgame.kids");
    EXPECT_EQ(links[0].kind, LinkKind::Market);
    EXPECT_EQ(links[0].webUrl, kBase + "air.com.shopgame.kids");
    EXPECT_EQ(links[0].window, "_blank");
    EXPECT_EQ(links[1].url, "https://example.org/page");
    EXPECT_EQ(links[1].window, "shop");
    EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                                "[HEADLESS]: open link market://details?id=air.com.shopgame.kids in _blank",
                                "[HEADLESS]: open link https://example.org/page in shop",
                            }));
}

TEST_F(LinksTest, APlatformRefusalIsAnErrorLikeAnyOther) {
    // The count of 1 is used up by the first open, so the same address goes through on the second.
    recorder_->failNextLinks(1, "no store app");
    auto error = Links::open("market://details?id=com.x");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->name, "PlatformError");
    EXPECT_EQ(error->message, "no store app");
    EXPECT_EQ(
        log_.startingWith("[RUNTIME]: link refused market://details?id=com.x: PlatformError: no store app")
            .size(),
        1u);
    // A link that the opener turns down is logged as refused but is not added to the recorded
    // links.
    EXPECT_TRUE(recorder_->links().empty());

    EXPECT_FALSE(Links::open("market://details?id=com.x").has_value()) << "only the next link fails";
    EXPECT_EQ(recorder_->links().size(), 1u);
}

TEST_F(LinksTest, WithoutAnOpenerEveryLinkIsRefused) {
    // The address itself is valid, so the error can only come from the missing opener.
    Links::setOpener(nullptr);
    auto error = Links::open("https://example.org/");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->name, "PlatformError");
    EXPECT_EQ(log_.startingWith("[RUNTIME]: link refused").size(), 1u);
}

TEST_F(LinksTest, TheStoreWebPageBaseIsASetting) {
    Links::setMarketWebBase("https://store.example.test/app?lang=en&id=");
    auto request = Links::check("market://details?id=com.shopgame.other");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->webUrl, "https://store.example.test/app?lang=en&id=com.shopgame.other");

    // A bad base refuses market links instead of handing the platform something unchecked.
    for (const char* base : {"ftp://store.example.test/?id=", "https://store.example.test/?id=x y&id=",
                             "javascript:void(0)//?id=", ""}) {
        // The address built from the base is checked too, when a market link is used. An ftp base
        // gives a URLError here, although an ftp address passed in directly gives a SecurityError.
        Links::setMarketWebBase(base);
        rt::LinkError why;
        EXPECT_FALSE(Links::check("market://details?id=com.x", &why).has_value()) << base;
        EXPECT_EQ(why.name, "URLError") << base;
        EXPECT_TRUE(Links::check("https://example.org/").has_value()) << "web links do not use the base";
    }
}

// The window backend, against a stand-in xdg-open on PATH that writes down its arguments.
class SdlLinkOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string_view(SDL_GetPlatform()) != "Linux") GTEST_SKIP() << "xdg-open is the Linux launcher";
        // mkdtemp creates the folder and replaces the six X characters in place, so it needs a
        // writable buffer, and pattern holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "shoplinks-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "bin");
        {
            // The script writes the argument count and then each argument on its own line. It
            // writes to args.tmp first and renames that to args, so a reader waiting for args
            // never finds it half written. The inner block closes the stream, because the script
            // must be complete on disk before it is run.
            std::ofstream script(dir_ / "bin" / "xdg-open");
            script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << (dir_ / "args.tmp").string()
                   << "'\nmv '" << (dir_ / "args.tmp").string() << "' '" << (dir_ / "args").string() << "'\n";
        }
        fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setPath((dir_ / "bin").string() + ":" + oldPath_);
        Links::setMarketWebBase(kBase);
        Links::setOpener(std::make_shared<rt::SdlLinkOpener>());
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a skip or a failed assertion in SetUp. An empty dir_
        // then means that PATH was not changed and there is nothing to delete.
        if (dir_.empty()) return;
        setPath(oldPath_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void setPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    // The launcher runs detached; wait for what it wrote, however long a loaded machine takes (a
    // launcher that never runs leaves the test to ctest's time-out).
    std::vector<std::string> launchedWith() {
        while (!fs::exists(dir_ / "args")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Removing the file makes a further call wait for the next launch instead of reading this
        // one again.
        fs::remove(dir_ / "args");
        return lines;
    }

    LogCapture log_;
    fs::path dir_;
    std::string oldPath_;
};

TEST_F(SdlLinkOpenerTest, HandsTheAddressOverAsOneArgumentUntouchedByAnyShell) {
    const std::string url = "https://example.test/a?b=$(id)&c='x';d=`*`";
    // Backquotes are refused; everything else here is legal in an address and dangerous in a shell.
    ASSERT_FALSE(Links::check(url).has_value());
    const std::string legal = "https://example.test/a?b=$(id)&c='x';d=*~$HOME";
    // The streamed text is evaluated only on failure, when the refusal has been logged, so front()
    // is not called on the empty log of a success.
    ASSERT_FALSE(Links::open(legal).has_value()) << log_.lines().front();
    // A count of 1 with the same text shows that the address stayed whole. A shell in between
    // would have split it at the & and the semicolon and expanded $HOME.
    EXPECT_EQ(launchedWith(), (std::vector<std::string>{"1", legal}));
}

TEST_F(SdlLinkOpenerTest, OnADesktopAStoreLinkOpensTheStoreWebPage) {
    ASSERT_FALSE(Links::open("market://details?id=air.com.shopgame.kids").has_value());
    // The launcher receives the request's web address, not the market address that was passed to
    // open.
    EXPECT_EQ(launchedWith(), (std::vector<std::string>{"1", kBase + "air.com.shopgame.kids"}));
}

TEST_F(SdlLinkOpenerTest, AMissingLauncherIsAPlatformError) {
    setPath((dir_ / "nothing-here").string());
    auto error = Links::open("https://example.test/");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->name, "PlatformError");
    EXPECT_NE(error->message.find("xdg-open"), std::string::npos);
    EXPECT_EQ(log_.startingWith("[RUNTIME]: link refused https://example.test/: PlatformError").size(), 1u);
}

} // namespace
