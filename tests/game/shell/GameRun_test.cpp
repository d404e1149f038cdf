// The game executable run headless, as a player's device would start it: a fresh store, then the
// same store again.
#include "ShellFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

const std::vector<std::string> kFirstStart = {
    "[TRACE]: Init cls.utils::Tracer",
    "[TRACE]: Init cls.utils::AppInfo",
    "[INFO]:[DEVICE]: The current device is: ANDROID",
    "[TRACE]: Init cls::ANEManager",
    "[TRACE]: Init cls::ScreenManager",
    "[COOKIE]: Cookies Shared Objects are initialized for: aircomshopgamekids",
    "[COOKIE]: WRITE value *soundStatus* status: true",
    "[COOKIE]: WRITE value *privacyOneTimeClickedStatus* status: false",
    "[COOKIE]: SAVE all cookies: *aircomshopgamekids",
    "[TRACE]: Init cls.utils::Internet",
    "[TRACE]: Init SplashScreen",
};

struct GameOutput {
    int exitCode = -1;
    std::vector<std::string> lines; // without the headless platform's records
};

GameOutput runGame(const std::filesystem::path& work, const std::string& script,
                   const std::filesystem::path& store) {
    auto scriptFile = work / "play.txt";
    std::ofstream(scriptFile) << script;
    auto out = work / "out.txt";
    std::string cmd = std::string("'") + SHOP_GAME_EXE + "' --script '" + scriptFile.string() +
                      "' --store-dir '" + store.string() + "' > '" + out.string() + "' 2>&1";
    GameOutput run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("[HEADLESS]:")) run.lines.push_back(line);
    return run;
}

// The first reachability answer may come in the same frame: it is the only thing allowed after.
void expectStartThenOnlyReachability(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& start) {
    ASSERT_GE(lines.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(start.size())),
              start);
    for (std::size_t i = start.size(); i < lines.size(); ++i) {
        const auto& l = lines[i];
        EXPECT_TRUE(l == "[INTERNET]:Internet connection is OFF" ||
                    l.starts_with("[RUNTIME]: unreachable http://127.0.0.1:9/"))
            << l;
    }
}

} // namespace

TEST(GameRun, FirstAndSecondStartLogTheSequence) {
    shelltest::ScratchDir work;
    auto store = work.path() / "store";
    GameOutput first = runGame(work.path(), "frames 1\n", store);
    ASSERT_EQ(first.exitCode, 0);
    expectStartThenOnlyReachability(first.lines, kFirstStart);
    EXPECT_TRUE(std::filesystem::exists(store / "aircomshopgamekids.json"));

    GameOutput second = runGame(work.path(), "frames 1\n", store);
    ASSERT_EQ(second.exitCode, 0);
    auto expected = kFirstStart;
    expected[6] = "[COOKIE]: GET value *soundStatus* status: true";
    expected[7] = "[COOKIE]: GET value *privacyOneTimeClickedStatus* status: ";
    expectStartThenOnlyReachability(second.lines, expected);
}

TEST(GameRun, HeadlessReachabilityStaysOnThisMachineAndTheSplashHandsOver) {
    shelltest::ScratchDir work;
    auto shot = work.path() / "splash.png";
    GameOutput run = runGame(work.path(),
                             "frames 2\nscreenshot " + shot.string() +
                                 "\nwait 3500\nexpect-log [TRACE]: Init TitleScreen\n",
                             work.path() / "store");
    ASSERT_EQ(run.exitCode, 0);
    auto at = [&](const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) - run.lines.begin();
    };
    auto size = static_cast<long>(run.lines.size());
    EXPECT_LT(at("[INTERNET]:Internet connection is OFF"), size);
    EXPECT_GT(at("[INTERNET]:Internet connection is OFF"), at("[TRACE]: Init SplashScreen"));
    EXPECT_LT(at("[TRACE]: Destroy  SplashScreen"), at("[TRACE]: Init LoadingScreen"));
    EXPECT_LT(at("[TRACE]: Destroy  LoadingScreen"), at("[TRACE]: Init TitleScreen"));
    EXPECT_LT(at("[TRACE]: Init TitleScreen"), size);
    for (const auto& l : run.lines) {
        if (l.find("http") != std::string::npos) {
            EXPECT_NE(l.find("http://127.0.0.1:"), std::string::npos) << l;
        }
        EXPECT_FALSE(l.starts_with("[SCRIPT]: error")) << l;
    }
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
