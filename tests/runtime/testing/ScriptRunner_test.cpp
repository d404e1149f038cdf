/*
 * Runs short scripts against a small display tree and checks what they do to it, what the runner
 * logs and whether it reports success. The tree has two scopes, a dialog lying over a screen, so
 * that path lookup and hit testing can disagree about what is reachable. A line that cannot be
 * carried out makes the run return false with an error as the last logged line; a tap that misses
 * its object only logs a warning and the script goes on.
 */
#include "runtime/testing/ScriptRunner.h"

#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "support/Scratch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace rt;

namespace {

// With size 0 nothing is drawn, so the container only groups others. Otherwise it gets a filled
// square for the pointer to hit, whose centre is half the size from its position: `doors` at
// 100,100 with size 50 is tapped at 125,125.
ContainerPtr named(const std::string& name, double x = 0, double y = 0, double size = 0) {
    auto c = make<Container>();
    c->setName(name);
    c->setPosition(x, y);
    if (size > 0) {
        c->graphics().beginFill(0xffffff);
        c->graphics().drawRect(0, 0, size, size);
    }
    return c;
}

// Two scopes, like a screen with a dialog above it: the dialog covers the screen's door.
struct Fixture {
    Engine engine;
    ContainerPtr screen = named("screen"), dialog = named("dialog");
    // `cover` spans 0 to 300 both ways and so hides `doors`, which spans 100 to 150; `ok` starts
    // at 400 and stays clear of it.
    ContainerPtr lvl = named("lvl"), doors = named("doors", 100, 100, 50), ok = named("ok", 400, 400, 50),
                 cover = named("cover", 0, 0, 300);
    // Built from `engine`, which therefore has to be declared before it.
    ScriptRunner runner{engine};
    int clicks = 0;
    Fixture() {
        engine.stage().addChild(screen);
        // Added after the screen, so the dialog lies above it.
        engine.stage().addChild(dialog);
        screen->addChild(lvl);
        lvl->addChild(doors);
        dialog->addChild(ok);
        dialog->addChild(cover);
        doors->addEventListener(EventType::Click, [this](Event&) { ++clicks; });
        // Topmost scope first, the same order as on the stage. The names given here are what a
        // path uses before its colon, not the containers' own names.
        runner.setScopeProvider([this] {
            return std::vector<ScriptScope>{{"RatePrompt", dialog}, {"LevelScreen", screen}};
        });
    }
};

} // namespace

TEST(ScriptRunner, PathsResolveFromTheTopmostScopeOrANamedOne) {
    Fixture f;
    std::string why;
    EXPECT_EQ(f.runner.resolve("ok"), f.ok);
    EXPECT_EQ(f.runner.resolve("LevelScreen:lvl.doors"), f.doors);
    // `lvl.doors` does exist in the lower scope, but a path without a scope name does not resolve
    // to it there. The reason must quote the path that was asked for.
    EXPECT_EQ(f.runner.resolve("lvl.doors", &why), nullptr);
    EXPECT_NE(why.find("lvl.doors"), std::string::npos);
    EXPECT_EQ(f.runner.resolve("TitleScreen:lvl", &why), nullptr);
    EXPECT_NE(why.find("TitleScreen"), std::string::npos);
}

TEST(ScriptRunner, TapGoesThroughTheHitTest) {
    Fixture f;
    // The path resolves, so the run succeeds even though the press lands on something else.
    EXPECT_TRUE(f.runner.runText("tap LevelScreen:lvl.doors"));
    EXPECT_EQ(f.clicks, 0); // under the dialog's cover
    // Said at the tap, with what took it instead.
    ASSERT_FALSE(f.runner.loggedLines().empty());
    EXPECT_EQ(f.runner.loggedLines().back(), "[SCRIPT]: warning: <script>:1: tap LevelScreen:lvl.doors: the "
                                             "pointer at 125,125 reaches dialog.cover, not the object");
    f.dialog->removeChild(*f.cover);
    // Counted before the tap, since the warning from the first one is still in the log.
    const auto said = f.runner.loggedLines().size();
    EXPECT_TRUE(f.runner.runText("tap LevelScreen:lvl.doors\n"));
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.runner.loggedLines().size(), said) << "a tap that lands says nothing";
    // Moves the centre to 5000 + 25 = 5025, beyond the stage. The tap is then given up with a
    // warning, and the script still succeeds.
    f.doors->setPosition(5000, 100);
    EXPECT_TRUE(f.runner.runText("# off screen\ntap LevelScreen:lvl.doors\n"));
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(f.runner.loggedLines().back(),
              "[SCRIPT]: warning: <script>:2: tap LevelScreen:lvl.doors: the "
              "object's centre 5025,125 is off the screen; nothing is touched");
}

// Only a regular file of bounded size is read: a FIFO would block the open until something writes
// to it, /dev/zero would be read until memory runs out.
TEST(ScriptRunner, OnlyARegularFileOfBoundedSizeIsAScript) {
    testsupport::ScratchDir work{"script"};
    const auto fifo = work.path() / "fifo.txt";
    // Checked at once, because without the FIFO its case would only meet a missing file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = work.path() / "huge.txt";
    // The content is a valid script, so size is the only ground for refusing it. The temporary
    // stream is closed at the end of this statement, so its text is written out before the file is
    // resized.
    std::ofstream(huge) << "frames 1\n";
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(huge, rt::ScriptRunner::kMaxScriptBytes + 1);
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Each text is the whole end of the message, compared exactly. The last one is the system's
    // own wording for a file that does not exist.
    const std::pair<std::string, std::string> cases[] = {
        {folder, "it is a folder"},
        {fifo.string(), "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {huge.string(), "it is larger than the 16 MiB a script may be"},
        {(work.path() / "missing.txt").string(), "No such file or directory"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        // A new fixture for each path, so the last logged line can only come from this attempt.
        Fixture f;
        EXPECT_FALSE(f.runner.runFile(path));
        ASSERT_FALSE(f.runner.loggedLines().empty());
        EXPECT_EQ(f.runner.loggedLines().back(),
                  "[SCRIPT]: error: cannot read script '" + path + "': " + why);
    }
}

TEST(ScriptRunner, PressAlonePressesWhereThePointerIs) {
    Fixture f;
    // Without this the cover would take the press at 125,125 and `doors` would get no click.
    f.dialog->removeChild(*f.cover);
    // A press and a release over the same object make one click, as a tap does.
    EXPECT_TRUE(f.runner.runText("move 125 125\npress\nrelease"));
    EXPECT_EQ(f.clicks, 1);
}

TEST(ScriptRunner, BadLinesFailWithTheirLineNumber) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // Numbers must be plain whole digits within range: nan, inf, 1e15, 0x10 and 2.7 are refused,
    // although a general floating-point parser would take them. 600001 is one past the limit, and
    // the twenty-digit seed exceeds what 64 bits hold. Blank and comment lines count towards the
    // line number. `monkey 1 5` and `follow-hint TitleScreen 1000` are well formed and fail only
    // because the fixture sets no guide for them.
    const Case cases[] = {
        {"wait 10\nfly away", "[SCRIPT]: error: t.txt:2: unknown command 'fly'"},
        {"# comment\n\ntap nothing.here",
         "[SCRIPT]: error: t.txt:3: no object at path 'nothing.here' (looked in RatePrompt, LevelScreen)"},
        {"wait soon", "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got 'soon'"},
        {"wait nan", "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got 'nan'"},
        {"wait inf", "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got 'inf'"},
        {"wait 1e15", "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got '1e15'"},
        {"wait 0x10", "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got '0x10'"},
        {"wait 600001",
         "[SCRIPT]: error: t.txt:1: wait needs whole milliseconds from 0 to 600000, got '600001'"},
        {"frames 1e12", "[SCRIPT]: error: t.txt:1: frames needs a whole count from 0 to 18000, got '1e12'"},
        {"frames 2.7", "[SCRIPT]: error: t.txt:1: frames needs a whole count from 0 to 18000, got '2.7'"},
        {"seed -1", "[SCRIPT]: error: t.txt:1: seed needs a whole number from 0, got '-1'"},
        {"seed 99999999999999999999", "[SCRIPT]: error: t.txt:1: seed needs a whole number from 0, got "
                                      "'99999999999999999999'"},
        // What the script said is quoted with its raw bytes escaped.
        {"fl\x1by\xff", "[SCRIPT]: error: t.txt:1: unknown command 'fl\\x1by\\xff'"},
        {"key home", "[SCRIPT]: error: t.txt:1: unknown key 'home' (known: back)"},
        {"monkey 1", "[SCRIPT]: error: t.txt:1: monkey needs a whole seed and a count of events from 0 to "
                     "100000000, got '1'"},
        {"monkey 1 1e3", "[SCRIPT]: error: t.txt:1: monkey needs a whole seed and a count of events from 0 "
                         "to 100000000, got '1 1e3'"},
        {"monkey 1 5 5", "[SCRIPT]: error: t.txt:1: monkey needs a whole seed and a count of events from 0 "
                         "to 100000000, got '1 5 5'"},
        {"monkey 1 5", "[SCRIPT]: error: t.txt:1: monkey: this program tells the exerciser nothing of its "
                       "screens"},
        {"follow-hint",
         "[SCRIPT]: error: t.txt:1: follow-hint needs a screen's class, whole milliseconds from 0 "
         "to 600000 and at most one choice, got ''"},
        {"follow-hint TitleScreen soon",
         "[SCRIPT]: error: t.txt:1: follow-hint needs a screen's class, whole "
         "milliseconds from 0 to 600000 and at most one choice, got 'TitleScreen "
         "soon'"},
        {"follow-hint TitleScreen 600001",
         "[SCRIPT]: error: t.txt:1: follow-hint needs a screen's class, whole "
         "milliseconds from 0 to 600000 and at most one choice, got "
         "'TitleScreen 600001'"},
        {"follow-hint TitleScreen 1000 card cash", "[SCRIPT]: error: t.txt:1: follow-hint needs a screen's "
                                                   "class, whole milliseconds from 0 to 600000 and "
                                                   "at most one choice, got 'TitleScreen 1000 card cash'"},
        {"follow-hint TitleScreen 1000",
         "[SCRIPT]: error: t.txt:1: follow-hint: this program tells the player "
         "nothing of its hints"},
        {"expect-log [GAME]: never",
         "[SCRIPT]: error: t.txt:1: expected log line not seen: \"[GAME]: never\""},
    };
    for (const Case& c : cases) {
        Fixture f;
        EXPECT_FALSE(f.runner.runText(c.script, "t.txt")) << c.script;
        // The whole line is compared, so a change of wording in the runner has to be made here
        // too.
        EXPECT_EQ(f.runner.loggedLines().back(), c.expected);
    }
}

TEST(ScriptRunner, WaitRunsFramesOfGameTimeAndExpectLogSeesLines) {
    Fixture f;
    int frames = 0;
    f.screen->addEventListener(EventType::EnterFrame, [&](Event&) { ++frames; });
    // Logged before the script starts, and expect-log still finds it. The two spaces inside the
    // text must survive the reading of the script line for the match to succeed.
    Log::line("[GAME]: Level  Selected!");
    EXPECT_TRUE(f.runner.runText("wait 1000\nframes 3\nexpect-log [GAME]: Level  Selected!"));
    // 1000 ms of waiting runs 30 frames, and the `frames 3` after it adds 3.
    EXPECT_EQ(frames, 33);
}

TEST(ScriptRunner, DumpListsNamesFramesAndVisibility) {
    Fixture f;
    f.doors->setVisible(false);
    // The object passed in comes first without indentation, and its child follows two spaces
    // deeper. A hidden object is listed too, marked as hidden.
    auto lines = ScriptRunner::dumpTree(*f.lvl);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "lvl visible x=0 y=0");
    EXPECT_EQ(lines[1], "  doors hidden x=100 y=100");
}
