/*
 * Runs the cookie store on a scratch folder and checks three views of it: the exact log lines, the
 * shared fields it fills, and the values found on the device. start() stands for a launch: it
 * resets the static state but leaves the folder alone, so a second start() in one test meets what
 * the first one saved. That state outlives a test, which is why the fixture resets it on both
 * sides. The later tests leave the normal path: calls before the store is open, a folder that is
 * gone, and a process killed right after a save.
 */
#include "ShellFixture.h"
#include "cls/utils/Cookie.h"
#include "runtime/display/Stage.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

using cls::data::AppConfig;
using cls::data::Repository;
using cls::utils::AppInfo;
using cls::utils::Cookie;

namespace {

class CookieTest : public ::testing::Test {
  protected:
    // The folder and the game's id must both be set before start(): the store's name comes from
    // the id with the dots left out, so "air.a.b.c" gives "airabc".
    void SetUp() override {
        shelltest::resetShellState();
        rt::Store::setFolder(dir.path());
        AppInfo::GameID = "air.a.b.c";
    }
    void TearDown() override { shelltest::resetShellState(); }

    // A launch: the state classes back at their initial values, then the store's start.
    void start() {
        Cookie::reset();
        Repository::reset();
        AppConfig::reset();
        log.lines.clear();
        // The stage outlives a launch, so the Cookie of the launch before is taken off first and
        // one store object remains.
        stage->removeChildren();
        stage->addChild(rt::make<Cookie>());
    }
    std::optional<bool> onDevice(const std::string& key) const {
        // Reads past Cookie, so the check adds no line to the log. An empty result means that the
        // store did not open or that it has no such Boolean.
        auto store = rt::Store::open("airabc");
        return store ? store->getBool(key) : std::nullopt;
    }

    shelltest::ScratchDir dir;
    rt::StagePtr stage = rt::make<rt::Stage>();
    shelltest::LogCatcher log;
};

} // namespace

TEST_F(CookieTest, FirstStartWritesTheDefaultsAndALaterStartLoadsThem) {
    start();
    EXPECT_EQ(Cookie::name(), "airabc");
    // With nothing stored, each key gets its default, and one save follows both writes.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[COOKIE]: Cookies Shared Objects are initialized for: airabc",
                             "[COOKIE]: WRITE value *soundStatus* status: true",
                             "[COOKIE]: WRITE value *privacyOneTimeClickedStatus* status: false",
                             "[COOKIE]: SAVE all cookies: *airabc",
                         }));
    EXPECT_EQ(onDevice("soundStatus"), true);
    // The false is really stored: a dropped key would give an empty result here, and the next
    // start would take it for missing.
    EXPECT_EQ(onDevice("privacyOneTimeClickedStatus"), false);

    start();
    // Both keys are found now, so GET lines take the place of the WRITE lines. A false prints as
    // nothing after "status: ", while a true prints as "true".
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[COOKIE]: Cookies Shared Objects are initialized for: airabc",
                             "[COOKIE]: GET value *soundStatus* status: true",
                             "[COOKIE]: GET value *privacyOneTimeClickedStatus* status: ",
                             "[COOKIE]: SAVE all cookies: *airabc",
                         }));
    EXPECT_TRUE(Repository::soundStatus);
    EXPECT_FALSE(AppConfig::privacyOneTimeClickedStatus);
}

TEST_F(CookieTest, StoredValuesWinOverTheDefaultsAcrossRestarts) {
    start();
    // Both values are the opposite of the defaults, so a start that fell back to a default would
    // show. The third argument runs after the write and puts the store on the device.
    Cookie::write("soundStatus", false, Cookie::save);
    Cookie::write("privacyOneTimeClickedStatus", true, Cookie::save);

    start();
    EXPECT_FALSE(Repository::soundStatus);
    EXPECT_TRUE(AppConfig::privacyOneTimeClickedStatus);
    EXPECT_EQ(log.with("[COOKIE]: GET"), (std::vector<std::string>{
                                             "[COOKIE]: GET value *soundStatus* status: ",
                                             "[COOKIE]: GET value *privacyOneTimeClickedStatus* status: true",
                                         }));
    // A stored false must count as present. If it were taken for a missing key, the default true
    // would be written over the player's choice.
    EXPECT_TRUE(log.with("[COOKIE]: WRITE").empty());
}

// A text where a Boolean belongs is not read as one; the line says the default replaces it.
TEST_F(CookieTest, AStoredTextInPlaceOfABooleanIsNamedBeforeTheDefaultReplacesIt) {
    {
        // The store is prepared without Cookie and flushed inside its own block, so this handle is
        // gone before start() opens the same store.
        auto store = rt::Store::open("airabc");
        ASSERT_TRUE(store);
        store->setText("soundStatus", "false");
        store->setBool("privacyOneTimeClickedStatus", true);
        ASSERT_TRUE(store->flush());
    }
    start();
    // The bad value affects its own key only: the other one is still read with a GET line and
    // keeps its true.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "[COOKIE]: Cookies Shared Objects are initialized for: airabc",
                  "[COOKIE]:[ERROR]: value *soundStatus* holds the text \"false\", not true or false: "
                  "the default replaces it",
                  "[COOKIE]: WRITE value *soundStatus* status: true",
                  "[COOKIE]: GET value *privacyOneTimeClickedStatus* status: true",
                  "[COOKIE]: SAVE all cookies: *airabc",
              }));
    EXPECT_TRUE(Repository::soundStatus);
    // The default has replaced the text on the device as well, so the next start finds a proper
    // Boolean.
    EXPECT_EQ(onDevice("soundStatus"), true);
}

TEST_F(CookieTest, OperationsOfTheOpenStoreAndTheirLines) {
    start();
    log.lines.clear();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    int saves = 0;
    // The cases share one open store and run in this order. The last one needs the clear before
    // it, and a new case after the clear would find no keys.
    const std::vector<Case> cases = {
        {"check logs nothing", [] { EXPECT_EQ(Cookie::check("soundStatus"), true); }, {}},
        {"check of a missing key", [] { EXPECT_EQ(Cookie::check("nope"), std::nullopt); }, {}},
        {"get of true",
         [] { EXPECT_EQ(Cookie::get("soundStatus"), true); },
         {"[COOKIE]: GET value *soundStatus* status: true"}},
        {"set of false drops the value",
         [] { Cookie::set("k", false); },
         {"[COOKIE]: SET value *k* status: "}},
        {"set of true", [] { Cookie::set("k", true); }, {"[COOKIE]: SET value *k* status: true"}},
        {"write turns the value into text",
         [] { Cookie::write("k", false); },
         {"[COOKIE]: WRITE value *k* status: false"}},
        {"write runs its third argument after logging",
         [&] { Cookie::write("k", true, [&] { ++saves; }); },
         {"[COOKIE]: WRITE value *k* status: true"}},
        {"save names the store without a closing asterisk",
         [] { EXPECT_TRUE(Cookie::save()); },
         {"[COOKIE]: SAVE all cookies: *airabc"}},
        {"clear", [] { Cookie::clear(); }, {"[COOKIE]: CLEAR all cookies: *airabc"}},
        {"after clear every key is missing",
         [] { EXPECT_EQ(Cookie::check("soundStatus"), std::nullopt); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        c.call();
        EXPECT_EQ(log.lines, c.lines);
    }
    // Of the two write cases only one passes a third argument, so the count is exactly one.
    EXPECT_EQ(saves, 1);
}

TEST_F(CookieTest, BeforeTheStoreIsOpenEveryOperationOnlySaysSo) {
    // The name between the angle brackets is empty because no store has been opened to give it
    // one.
    const std::string notOpen = "[COOKIE]:Cookie <> isn't initialized!";
    bool saved = false;
    EXPECT_EQ(Cookie::check("soundStatus"), std::nullopt);
    EXPECT_EQ(Cookie::get("soundStatus"), std::nullopt);
    Cookie::set("soundStatus", false);
    Cookie::write("soundStatus", false, [&] { saved = true; });
    EXPECT_FALSE(Cookie::save());
    Cookie::clear();
    // Six calls, six equal lines: check, get, set, write, save and clear. Even check speaks here,
    // though it logs nothing once the store is open.
    EXPECT_EQ(log.lines, std::vector<std::string>(6, notOpen));
    // A write that did not happen must not run its third argument, or the caller would take the
    // value for saved.
    EXPECT_FALSE(saved);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "airabc.json"));
    // The overlay shows the line as it is: the brackets are not markup.
    EXPECT_EQ(cls::utils::Tracer::entries().back().line, notOpen);
}

TEST_F(CookieTest, AFailedFlushIsReportedNotLoggedAsSaved) {
    start();
    // The folder goes away and a file takes its place: nothing can be written there any more.
    std::filesystem::remove_all(dir.path());
    // A plain file under the folder's name makes every path below it invalid, so the flush fails
    // whatever rights the test runs with.
    std::ofstream(dir.path()) << "not a folder";
    log.lines.clear();

    Cookie::write("soundStatus", false, Cookie::save);
    // The error line comes in place of the SAVE line, not after it.
    EXPECT_TRUE(log.with("[COOKIE]: SAVE").empty());
    auto errors = log.with("[COOKIE]:[ERROR]:");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[COOKIE]:[ERROR]: SAVE failed, cookies not on the device: *airabc");
    EXPECT_EQ(cls::utils::Tracer::entries().back().color, "ff0000");
    // The file has to go first: a folder cannot be created under a name that a file holds.
    std::filesystem::remove(dir.path());
    std::filesystem::create_directories(dir.path());
}

TEST_F(CookieTest, AWriteWithSaveSurvivesAKillRightAfterIt) {
    start();
    ::fflush(nullptr);
    // The child gets a copy of the open store and kills itself with a signal that cannot be
    // caught. No destructor or exit handler runs, so only what the save had already handed to the
    // system can be found afterwards.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Cookie::write("soundStatus", false, Cookie::save);
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells the signal from the child's own _exit(3), which would mean that the kill did not work.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(onDevice("soundStatus"), false);

    // The child changed its own copy of the memory, so the parent learns of the false only by
    // loading the store again.
    start();
    EXPECT_FALSE(Repository::soundStatus);
}
