// The game executable run headless by a play script, as a tester would: splash, loading, the
// title with the switches a previous run stored, play at 8.5 s, and the hub.
#include "runtime/store/Store.h"
#include "support/GameRun.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Stored {
    bool present; // false: a first run on a fresh store
    bool sound;
    bool acknowledged;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << (s.present ? "stored" : "fresh") << " sound=" << s.sound << " acknowledged=" << s.acknowledged;
}

class FrontRunTest : public ::testing::TestWithParam<Stored> {
  protected:
    void SetUp() override { std::filesystem::create_directories(work_.path() / "store"); }
    void TearDown() override { rt::Store::setFolder({}); }

    void store(bool sound, bool acknowledged) {
        rt::Store::setFolder(work_.path() / "store");
        auto s = rt::Store::open("aircomshopgamekids");
        ASSERT_TRUE(s);
        s->setBool("soundStatus", sound);
        s->setBool("privacyOneTimeClickedStatus", acknowledged);
        ASSERT_TRUE(s->flush());
        rt::Store::setFolder({});
    }

    testsupport::GameOutput run(const std::string& script) {
        return testsupport::runGame(work_.path(), script, work_.path() / "store");
    }

    testsupport::ScratchDir work_{"shop-front-run"};
};

TEST_P(FrontRunTest, SplashLoadingTitleAndPlayAtEightAndAHalfSecondsReachTheHub) {
    const Stored s = GetParam();
    if (s.present) store(s.sound, s.acknowledged);
    const bool sound = s.present ? s.sound : true;
    const bool acknowledged = s.present && s.acknowledged;

    auto shots = std::filesystem::current_path() / "screenshots" / "front";
    std::filesystem::create_directories(shots);
    std::string shot =
        (shots / ("title_run_" + std::to_string(sound) + std::to_string(acknowledged) + ".png")).string();
    // The title starts at 3 s (splash 1 s, loading 2 s); its play button shows 8.5 s later.
    std::string script = "seed 11\n"
                         "wait 3000\n"
                         "expect-log [TRACE]: Init TitleScreen\n"
                         "dump TitleScreen:sound_btn\n" +
                         // The one-time notice lies over the title until it is answered.
                         std::string(acknowledged ? "" : "tap PrivacyOneTimePrompt:ok_btn\n") +
                         "wait 8500\n"
                         "tap TitleScreen:play_btn\n"
                         "expect-log [TRACE]: Destroy  TitleScreen\n"
                         "expect-log [TRACE]: Init LevelScreen\n"
                         "screenshot " +
                         shot + "\n";
    auto [exitCode, lines] = run(script);
    ASSERT_EQ(exitCode, 0) << ::testing::PrintToString(lines);

    std::vector<std::string> front;
    for (const auto& l : lines) {
        bool screenLine = l.starts_with("[TRACE]: ") && !l.starts_with("[TRACE]: Init cls");
        if (screenLine || l.starts_with("[TRANSITION]:") || l.starts_with("[SOUND]:")) front.push_back(l);
        if (l == "[TRACE]: Init LevelScreen") break;
    }
    std::vector<std::string> expected = {
        "[TRACE]: Init SplashScreen",
        "[TRACE]: Destroy  SplashScreen",
        "[TRACE]: Init LoadingScreen",
        "[TRANSITION]: Transition wasn't started and will not resume!",
        "[TRACE]: Destroy  LoadingScreen",
        "[TRACE]: Init TitleScreen",
        "[TRANSITION]: Transition wasn't started and will not resume!",
    };
    // The one-time notice writes no lines: only its click would show it.
    expected.push_back("[TRACE]: Destroy  TitleScreen");
    expected.push_back("[TRACE]: Init LevelScreen");
    EXPECT_EQ(front, expected);

    // The stored switch shows on the sound button: frame 1 on, frame 2 off.
    auto dumped = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find("sound_btn") != std::string::npos; });
    ASSERT_NE(dumped, lines.end());
    EXPECT_NE(dumped->find(sound ? "frame=1/2" : "frame=2/2"), std::string::npos) << *dumped;
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const auto& l : lines) EXPECT_FALSE(l.starts_with("[RUNTIME]: library")) << l;
}

INSTANTIATE_TEST_SUITE_P(Front, FrontRunTest,
                         ::testing::Values(Stored{false, true, false}, Stored{true, false, false},
                                           Stored{true, true, true}, Stored{true, false, true}),
                         [](const ::testing::TestParamInfo<Stored>& info) {
                             const Stored& s = info.param;
                             if (!s.present) return std::string("FreshStore");
                             return std::string(s.sound ? "SoundOn" : "SoundOff") +
                                    (s.acknowledged ? "Acknowledged" : "NotAcknowledged");
                         });

} // namespace
