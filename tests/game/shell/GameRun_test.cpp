// The game executable run headless, as a player's device would start it: a fresh store, then the
// same store again.
#include "ShellFixture.h"
#include "runtime/net/ImageDecoder.h"
#include "support/GameRun.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sys/wait.h>
#include <variant>
#include <vector>

namespace {

using shelltest::kFirstStart;
using shelltest::kLaterStart;
using testsupport::GameOutput;
using testsupport::runGame;

// The first reachability answer may come in the same frame: it is the only thing allowed after.
void expectStartThenOnlyReachability(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& start) {
    // Stops here when lines are missing, because the range below would otherwise reach past the
    // end of the list.
    ASSERT_GE(lines.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(start.size())),
              start);
    // How many lines follow depends on how fast the probe answers, so each one is checked by its
    // form and their number is left open.
    for (std::size_t i = start.size(); i < lines.size(); ++i) {
        const auto& l = lines[i];
        EXPECT_TRUE(l == "[INTERNET]:Internet connection is OFF" ||
                    l.starts_with("[RUNTIME]: unreachable http://127.0.0.1:"))
            << l;
    }
}

} // namespace

TEST(GameRun, FirstAndSecondStartLogTheSequence) {
    shelltest::ScratchDir work;
    auto store = work.path() / "store";
    // One frame is enough for the whole start sequence. The store folder is named outright, so
    // that the second run can be given the same one.
    GameOutput first = runGame(work.path(), "frames 1\n", store);
    ASSERT_EQ(first.exitCode, 0);
    expectStartThenOnlyReachability(first.lines, kFirstStart);
    EXPECT_TRUE(std::filesystem::exists(store / "aircomshopgamekids.json"));

    // A new process with the same folder: what it knows of the first run can only come from the
    // file.
    GameOutput second = runGame(work.path(), "frames 1\n", store);
    ASSERT_EQ(second.exitCode, 0);
    expectStartThenOnlyReachability(second.lines, kLaterStart);
}

TEST(GameRun, HeadlessReachabilityStaysOnThisMachineAndTheSplashHandsOver) {
    shelltest::ScratchDir work;
    auto shot = work.path() / "splash.png";
    // The picture is taken after two frames, while the splash is still up; the wait then gives the
    // game time to pass through loading to the title.
    GameOutput run = runGame(work.path(),
                             "frames 2\nscreenshot " + shot.string() +
                                 "\nwait 3500\nexpect-log [TRACE]: Init TitleScreen\n",
                             work.path() / "store");
    ASSERT_EQ(run.exitCode, 0);
    // Gives the position of the first match, or the number of lines when there is none. A result
    // below size therefore proves that the line is there, and two results compared give the order.
    auto at = [&](const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    };
    auto size = static_cast<long>(run.lines.size());
    EXPECT_LT(at("[INTERNET]:Internet connection is OFF"), size);
    EXPECT_GT(at("[INTERNET]:Internet connection is OFF"), at("[TRACE]: Init SplashScreen"));
    EXPECT_LT(at("[TRACE]: Destroy  SplashScreen"), at("[TRACE]: Init LoadingScreen"));
    EXPECT_LT(at("[TRACE]: Destroy  LoadingScreen"), at("[TRACE]: Init TitleScreen"));
    EXPECT_LT(at("[TRACE]: Init TitleScreen"), size);
    // Holds for the whole run, the title included: a line that names a web address must name this
    // machine.
    for (const auto& l : run.lines) {
        if (l.find("http") != std::string::npos) {
            EXPECT_NE(l.find("http://127.0.0.1:"), std::string::npos) << l;
        }
        EXPECT_FALSE(l.starts_with("[SCRIPT]: error")) << l;
    }
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with one byte outside ASCII and then the letters "PNG", so the comparison
    // skips the first byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// Without a display a window run stops at once with one message that names the headless run.
TEST(GameRun, AWindowRunWithoutADisplaySaysSoAndExitsWithTwo) {
    shelltest::ScratchDir work;
    auto out = work.path() / "out.txt";
    // The variables are removed for this one command, so the result is the same on a desktop and
    // on a build machine. Both output streams go into one file, since the message may come on
    // either.
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + SHOP_GAME_EXE +
                      "' --store-dir '" + (work.path() / "store").string() + "' > '" + out.string() +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code; the code may be taken out only after
    // this check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("No display found (neither DISPLAY nor WAYLAND_DISPLAY is set)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("--script FILE"), std::string::npos) << text;
    EXPECT_EQ(text.find("--headless"), std::string::npos) << text;
}

// Headless frames go undrawn, yet a screenshot draws its frame: the splash, not an empty one.
TEST(GameRun, WithoutDrawingFramesAScreenshotStillDrawsItsFrame) {
    shelltest::ScratchDir work;
    auto shot = work.path() / "splash.png";
    // Goes through runScript with its own arguments, so the store folder has to be passed by hand
    // here.
    auto run =
        testsupport::runScript(SHOP_GAME_EXE, work.path(), "frames 2\nscreenshot " + shot.string() + "\n",
                               "--store-dir '" + (work.path() / "store").string() + "'");
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = rt::decodeImage(bytes, 1u << 24);
    auto* image = std::get_if<rt::Image>(&decoded);
    ASSERT_TRUE(image);
    std::set<std::uint32_t> colours;
    // Looks at every 97th pixel, four bytes each: i is 0, 388, 776 and so on, and stays on the
    // first byte of a pixel. The loop ends as soon as two colours are found, and i + 3 keeps the
    // last read inside the picture.
    for (std::size_t i = 0; i + 3 < image->pixels.size() && colours.size() < 2; i += 4 * 97)
        colours.insert(std::uint32_t(image->pixels[i]) << 16 | std::uint32_t(image->pixels[i + 1]) << 8 |
                       image->pixels[i + 2]);
    EXPECT_GE(colours.size(), 2u) << "a frame of one colour: nothing was drawn";
}

// A signal ends a headless run at once, with a line and the shell's status for it (128 + the
// signal), and the store is there as after any other end. The script would run for minutes.
TEST(GameRun, SigtermOrSigintEndsAHeadlessRunPromptly) {
    std::string script;
    // The waits add up to 1.8 billion, far more than the test could sit through, so the run can
    // end in time only through the signal.
    for (int i = 0; i < 3000; ++i) script += "wait 600000\n";
    for (int sig : {SIGTERM, SIGINT}) {
        const std::string name = sig == SIGTERM ? "SIGTERM" : "SIGINT";
        SCOPED_TRACE(name);
        shelltest::ScratchDir work;
        testsupport::GameProcess game(work.path(), script, work.path() / "store");
        // By the time the title appears the store has been written and the script is under way, so
        // the signal meets a running game and not one still starting.
        ASSERT_TRUE(game.waitForLine("[TRACE]: Init TitleScreen"));
        game.signal(sig);
        GameOutput run = game.finish();
        // SIGTERM is 15 and gives 143; SIGINT is 2 and gives 130.
        EXPECT_EQ(run.exitCode, 128 + sig) << testing::PrintToString(run.lines);
        ASSERT_FALSE(run.lines.empty());
        // The line number after the colon is left out of the check, because it depends on which
        // wait the signal interrupts.
        EXPECT_TRUE(
            run.lines.back().starts_with("[SCRIPT]: error: " + (work.path() / "play.txt").string() + ":"))
            << run.lines.back();
        EXPECT_TRUE(run.lines.back().ends_with(": stopped by " + name + " before the script ended"))
            << run.lines.back();
        std::ifstream store(work.path() / "store" / "aircomshopgamekids.json");
        std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
        EXPECT_NE(stored.find("\"soundStatus\": true"), std::string::npos) << stored;
    }
}

// A picture that does not reach the disk fails the script; no empty file is left as if it had.
TEST(GameRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    shelltest::ScratchDir work;
    // Two different failures: /dev/full can be opened but refuses the data, while the second path
    // cannot be opened at all because its folder does not exist.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/full", "No space left on device"},
        {(work.path() / "no-folder" / "shot.png").string(), "No such file or directory"},
    };
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        auto run =
            testsupport::runGame(work.path(), "frames 2\nscreenshot " + path + "\n", work.path() / "store");
        EXPECT_EQ(run.exitCode, 1);
        // The runtime's line carries the system's reason; the script's line, checked below, must
        // be the last one.
        EXPECT_NE(std::find(run.lines.begin(), run.lines.end(),
                            "[RUNTIME]: cannot save screenshot " + path + ": " + why),
                  run.lines.end())
            << testing::PrintToString(run.lines);
        ASSERT_FALSE(run.lines.empty());
        // The 2 is the script's line: "frames 2" is the first and the screenshot the second.
        EXPECT_EQ(run.lines.back(), "[SCRIPT]: error: " + (work.path() / "play.txt").string() +
                                        ":2: could not save screenshot '" + path + "'");
    }
}
