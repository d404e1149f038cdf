/*
 * Runs the whole game inside the test process, on a headless engine with a scratch store, and
 * checks what the start builds, logs and leaves in the shared fields. The fixture resets the
 * static state, points the store at its folder and starts the engine; launch() then puts Main on
 * the stage. Stored values and settings that a start should see must therefore be written between
 * the two. Time moves only when a test asks for frames, which lets the tests stop at a precise
 * moment, such as the change from one screen to the next.
 */
#include "Main.h"
#include "ShellFixture.h"
#include "cls/ane/AdMobClass.h"
#include "runtime/app/Application.h"
#include "runtime/app/Device.h"
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/net/Net.h"
#include "support/NetPump.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <typeinfo>

using cls::data::AppConfig;
using cls::data::Repository;
using cls::sound::MusicSound;
using cls::utils::AppInfo;

namespace {

using shelltest::kFirstStart;
using shelltest::kLaterStart;

// The game started headless on a fresh store, as the executable starts it.
class MainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shelltest::resetShellState();
        rt::Store::setFolder(store.path());
        // start() returns the error as text, so an empty string means that the engine is up.
        ASSERT_EQ(engine.start(), "");
        engine.setDrawEveryFrame(false);
    }
    void TearDown() override {
        // A test may end before launch() or may have taken the game off the stage itself, so both
        // are checked. The game goes before the shared state is reset, while the engine and the
        // log it uses are still there.
        if (game && game->parent()) engine.stage().removeChild(*game);
        game.reset();
        shelltest::resetShellState();
    }
    void launch() {
        game = rt::make<Main>();
        engine.stage().addChild(game);
    }
    // The game's own lines: the headless platform's records left out.
    std::vector<std::string> gameLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines)
            if (!l.starts_with("[HEADLESS]:")) out.push_back(l);
        return out;
    }
    void frames(int n) {
        // Each step is as long as the engine's own frame, so n frames are n frame lengths of game
        // time.
        for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
    }
    // Frames until done() holds, at most ten minutes of game time; a probe in flight is waited for
    // in real time, without frames, so a slow machine changes nothing.
    bool framesUntil(const std::function<bool()>& done) {
        return test::framesUntil(
            done, [this] { frames(1); }, 10 * 60 * 1000);
    }
    // Lists the children's instance names from the bottom of the display list to the top.
    static std::vector<std::string> childTypes(const rt::Container& c) {
        std::vector<std::string> out;
        for (const auto& child : c.children()) out.push_back(child->name());
        return out;
    }

    shelltest::ScratchDir store;
    shelltest::LogCatcher log;
    rt::Engine engine;
    std::shared_ptr<Main> game;
};

} // namespace

TEST_F(MainTest, TheStartUpRunsInOrderAndBuildsTheShell) {
    // This flag and the shared field both begin as true, so a false further down can only have
    // come from the store.
    bool soundAtSplash = true;
    Repository::soundStatus = true;
    // A stored "sound off" must be in place before the splash screen starts.
    {
        auto s = rt::Store::open("aircomshopgamekids");
        s->setBool("soundStatus", false);
        s->setBool("privacyOneTimeClickedStatus", false);
        ASSERT_TRUE(s->flush());
    }
    shelltest::LogCatcher watch;
    // The value is taken at the moment the splash reports itself. Read after launch(), it would
    // not show whether the store was loaded before the splash or after it.
    int tap = rt::Log::addTap([&](std::string_view l) {
        if (l == "[TRACE]: Init SplashScreen") soundAtSplash = Repository::soundStatus;
    });
    launch();
    rt::Log::removeTap(tap);
    EXPECT_FALSE(soundAtSplash);

    auto lines = gameLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[TRACE]: Init cls.utils::Tracer");
    EXPECT_EQ(lines[1], "[TRACE]: Init cls.utils::AppInfo");

    // The screen manager sits below the cookie in this list, yet the check above shows that the
    // splash starts only once the stored values are in place. Moving either of them must keep that
    // order.
    EXPECT_EQ(childTypes(*game), (std::vector<std::string>{"appInfo", "tracer", "aneManager", "screenManager",
                                                           "cookie", "internet"}));
    ASSERT_EQ(game->aneManager()->numChildren(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<cls::ane::AdMobClass>(game->aneManager()->getChildAt(0)), nullptr);
    ASSERT_EQ(game->screenManager()->numChildren(), 1);
    EXPECT_EQ(game->screenManager()->classNameOf(*game->screenManager()->getChildAt(0)), "SplashScreen");
    EXPECT_EQ(game->screenManager()->_splashScreen, game->screenManager()->getChildAt(0));

    EXPECT_EQ(AppConfig::STAGE_REF, &engine.stage());
    EXPECT_EQ(Repository::STAGE_REF, &engine.stage());
    EXPECT_EQ(AppConfig::STAGE_WIDTH, 1280);
    EXPECT_EQ(Repository::STAGE_HEIGHT, 800);
    EXPECT_TRUE(rt::System::landscapeLocked());
    EXPECT_EQ(Repository::currentScreen, "SplashScreen");
    EXPECT_TRUE(engine.stage().hasEventListener(rt::EventType::Activate));
    EXPECT_TRUE(engine.stage().hasEventListener(rt::EventType::Deactivate));
    // Nothing of the idle services, and no information dump.
    for (const auto& l : lines) EXPECT_EQ(l.find("[INFO]:[XML]:"), std::string::npos) << l;
}

TEST_F(MainTest, AFirstStartLogsTheSequenceAndALaterOneReadsTheStore) {
    launch();
    // These are the same expected lines that the run of the real executable is compared with, so a
    // change in the start sequence shows in both places.
    EXPECT_EQ(gameLines(), kFirstStart);

    // A second launch in one process: the old game leaves the stage and is released before the
    // reset. The folder is then set again, so that the new game opens the same store.
    engine.stage().removeChild(*game);
    game.reset();
    shelltest::resetShellState();
    rt::Store::setFolder(store.path());
    log.lines.clear();
    launch();
    EXPECT_EQ(gameLines(), kLaterStart);
}

TEST_F(MainTest, AppInfoReadsTheDescriptorAndTheDevice) {
    launch();
    EXPECT_EQ(AppInfo::GameID, "air.com.shopgame.kids");
    EXPECT_EQ(AppInfo::GameVersion, "1.0.0");
    EXPECT_EQ(AppInfo::GameName, "Shop Game");
    EXPECT_EQ(AppInfo::GameFileName, "ShopGame");
    EXPECT_EQ(AppInfo::OS, "ANDROID");
    EXPECT_EQ(AppInfo::DeviceManufacturer, rt::Device::headlessProfile().manufacturer);
    EXPECT_EQ(AppInfo::DeviceScreenDPI, std::to_string(rt::Device::headlessProfile().screenDpi));
    // The answer depends on how the test was built, so either text is accepted, but nothing else.
    EXPECT_TRUE(AppInfo::DeviceIsDebugger == "true" || AppInfo::DeviceIsDebugger == "false");
    EXPECT_EQ(cls::utils::Cookie::name(), "aircomshopgamekids");

    log.lines.clear();
    // A normal launch leaves the dump out, so it is called by hand, with the log cleared to count
    // its lines alone.
    game->appInfo()->writeInfoDump();
    auto has = [&](const std::string& line) {
        return std::find(log.lines.begin(), log.lines.end(), line) != log.lines.end();
    };
    EXPECT_TRUE(has("[INFO]:[XML]: Game v1.0.0"));
    EXPECT_TRUE(has("[INFO]:[XML]: filename: ShopGame.apk"));
    EXPECT_TRUE(has("[INFO]:[DEVICE]: Capabilities OS: " + AppInfo::DeviceOS));
    EXPECT_TRUE(has("[INFO]:[STAGE]: stageWidth: 1280"));
    // 26 lines and no more: a line added to the dump has to be counted here and in the last test
    // of the file.
    EXPECT_EQ(log.lines.size(), 8u + 13u + 5u);
}

TEST(AppInfoOS, TheFirstMatchingRuleNamesTheSystem) {
    // The order of the rules decides when a text fits more than one. "Windows Mobile" also holds
    // "Windows" but must give the phone, and "iPhone OS Mac" must not end as MAC. "Android"
    // without "Linux" fits no rule, and neither does the lower-case text.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"Android Linux", "ANDROID"},
        {"Windows Mobile", "WINDOWS PHONE"},
        {"Windows SmartPhone", "WINDOWS PHONE"},
        {"Windows 10", "WINDOWS"},
        {"iPhone OS Mac", "iPHONE"},
        {"Mac OS 14", "MAC"},
        {"Linux", "LINUX"},
        {"Android", std::nullopt},
        {"android linux", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [manufacturer, os] : cases)
        EXPECT_EQ(AppInfo::detectOS(manufacturer), os) << manufacturer;
}

TEST_F(MainTest, TheOverlayIsRaisedOnTheFirstFramesOnly) {
    launch();
    auto tracer = game->tracer();
    // Six children have the places 0 to 5: the overlay starts at 1, and the first frame lifts it
    // to 5, above all the others.
    EXPECT_EQ(game->getChildIndex(*tracer), 1);
    frames(1);
    EXPECT_EQ(game->getChildIndex(*tracer), 5);
    frames(2);
    // From the third frame on it stays where it is.
    game->setChildIndex(*game->internet(), 5);
    // Putting another child at 5 has pushed the overlay down to 4. Were it still being raised,
    // these frames would bring it back to 5.
    frames(3);
    EXPECT_EQ(game->getChildIndex(*tracer), 4);

    game->removeTraceMonitor();
    EXPECT_EQ(game->tracer(), nullptr);
    EXPECT_EQ(game->numChildren(), 5);
    // The frames must run without the overlay, and the static log call below must still reach the
    // output when there is no overlay object.
    frames(2);
    cls::utils::Tracer::log("[GAME]:", " still logging");
    EXPECT_EQ(log.lines.back(), "[GAME]: still logging");
}

// Going to the background and back, with the stored sound switch on and off.
struct ActivationCase {
    const char* name;
    bool sound;
    double away; // the music's volume in the background
    double back; // and after coming back
};

// Takes the whole fixture over and adds the case, so each case gets its own engine, store and
// launch.
class MainActivationTest : public MainTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(MainActivationTest, TheVolumeFollowsTheSwitchAndTheDeviceStaysAwakeOnlyInFront) {
    const ActivationCase& c = GetParam();
    {
        // The switch is stored before launch(), because the game reads it while starting.
        auto s = rt::Store::open("aircomshopgamekids");
        s->setBool("soundStatus", c.sound);
        ASSERT_TRUE(s->flush());
    }
    launch();
    ASSERT_EQ(Repository::soundStatus, c.sound);
    auto& app = rt::Application::instance();
    auto* recorder = rt::Runtime::current().recorder();
    ASSERT_NE(recorder, nullptr);
    // Drops what the launch itself recorded, so that only the two changes made below are counted.
    recorder->clear();

    EXPECT_DOUBLE_EQ(MusicSound::volume(), 1);
    app.setActive(engine.stage(), false);
    // With the sound on, the volume goes 1, 0, 0.5. With it off, the handlers leave the volume
    // alone and it stays at 1 all the way.
    EXPECT_DOUBLE_EQ(MusicSound::volume(), c.away);
    EXPECT_FALSE(rt::System::keepAwake());
    app.setActive(engine.stage(), true);
    EXPECT_DOUBLE_EQ(MusicSound::volume(), c.back);
    EXPECT_TRUE(rt::System::keepAwake());
    // One change each way, in this order: the device may sleep while the game is away and is kept
    // awake again once it is back.
    EXPECT_EQ(recorder->keepAwakeChanges(), (std::vector<bool>{false, true}));
    EXPECT_EQ(log.with("[GAME]:"),
              (std::vector<std::string>{"[GAME]: Game Deactivated!", "[GAME]: Game Activated!"}));
    // Straight to the debug output: the overlay does not keep them.
    for (const auto& e : cls::utils::Tracer::entries()) EXPECT_EQ(e.line.find("Game "), std::string::npos);
}

// The last argument names the cases "On" and "Off" in the test's output in place of a number.
INSTANTIATE_TEST_SUITE_P(Sound, MainActivationTest,
                         ::testing::Values(ActivationCase{"On", true, 0, 0.5},
                                           ActivationCase{"Off", false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainTest, ComingBackGivesHalfVolumeWhateverItWasAndTwoDeactivationsRunTheHandlerOnce) {
    launch();
    auto& app = rt::Application::instance();
    // After the sound was switched on again the volume is 0.3; coming back still gives 0.5.
    MusicSound::SetVolume(0.3);
    app.setActive(engine.stage(), false);
    app.setActive(engine.stage(), true);
    // Coming back sets a fixed volume: neither the 0.3 from before nor the 0 of the background is
    // restored.
    EXPECT_DOUBLE_EQ(MusicSound::volume(), 0.5);

    // Two deactivations in a row run the handler once: it took itself off.
    log.lines.clear();
    // The events go straight to the stage, without the application object, so that the same one
    // can arrive twice in a row.
    rt::Event first{std::string(rt::EventType::Deactivate)}, second{std::string(rt::EventType::Deactivate)};
    // The handler already ran once at the deactivation above and took itself off, so its line here
    // also shows that coming back puts it on again.
    engine.stage().dispatchEvent(first);
    engine.stage().dispatchEvent(second);
    EXPECT_EQ(log.with("[GAME]:"), std::vector<std::string>{"[GAME]: Game Deactivated!"});
    app.setActive(engine.stage(), false);
    app.setActive(engine.stage(), true);
}

TEST_F(MainTest, TheSplashHandsOverToLoadingAndThenTitle) {
    launch();
    log.lines.clear();
    auto& screens = *game->screenManager();
    // The manager's screen fields serve as the signal: one is set while its screen exists and is
    // null again once the screen is gone.
    ASSERT_TRUE(framesUntil([&] { return screens._loadingScreen != nullptr; }));
    EXPECT_EQ(screens._splashScreen, nullptr);
    EXPECT_EQ(AppConfig::currentScreen, "LoadingScreen");
    ASSERT_TRUE(framesUntil([&] { return screens._titleScreen != nullptr; }));
    frames(2);
    // The title and, on a fresh store, the one-time privacy notice above it.
    EXPECT_EQ(screens.numChildren(), 2);
    auto trace = log.with("[TRACE]:");
    // The whole list is compared, so an extra screen on the way would fail too. The two spaces
    // after "Destroy" belong to the logged text.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"[TRACE]: Destroy  SplashScreen", "[TRACE]: Init LoadingScreen",
                                        "[TRACE]: Destroy  LoadingScreen", "[TRACE]: Init TitleScreen"}));
    EXPECT_NE(screens._privacyOneTimePrompt, nullptr) << "the notice writes no lines";
}

TEST_F(MainTest, ReachabilityFollowsTheProbeAddress) {
    test::TestHttpServer server;
    server.serve("/", {.body = "ok"});
    // The address is replaced after the fixture's reset and before launch(), so the game's first
    // probe already goes to this server.
    cls::data::Settings::current().probeUrl = server.url("/");
    launch();
    ASSERT_TRUE(framesUntil([&] { return !log.with("[INTERNET]:").empty(); }));
    EXPECT_EQ(log.with("[INTERNET]:"), std::vector<std::string>{"[INTERNET]:Internet connection is ON"});
    EXPECT_TRUE(Repository::internetStatus);

    // Nothing listens at the address from here on, so a later probe has to fail.
    server.stop();
    // Waits for a second line of either kind. If an unchanged answer were logged again, an ON
    // would take that place and the next check would fail.
    ASSERT_TRUE(framesUntil([&] { return log.with("[INTERNET]:").size() == 2; }));
    EXPECT_EQ(log.with("[INTERNET]:").back(), "[INTERNET]:Internet connection is OFF");
    EXPECT_FALSE(Repository::internetStatus);
    // Printed only: the overlay does not keep reachability lines.
    for (const auto& e : cls::utils::Tracer::entries())
        EXPECT_EQ(e.line.find("[INTERNET]"), std::string::npos);
}

TEST_F(MainTest, TheOnlineHooksStayIdleUntilCalled) {
    launch();
    // After a normal start neither online object exists; they are created only by the calls below.
    EXPECT_EQ(game->xmlInfo(), nullptr);
    EXPECT_EQ(game->crossPromo(), nullptr);
    log.lines.clear();
    game->addXMLInfo(nullptr);
    ASSERT_NE(game->xmlInfo(), nullptr);
    // The new object is added last, which puts it on top of the display list.
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->xmlInfo());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"[TRACE]: Init cls.utils::XMLInfo",
                                        "[XML]: Main XML is initialized from: " + Main::MainXML()}));
    // Its first callback is the cross-promotion hook; the second does nothing.
    game->xmlInfo()->arguments().at(0)();
    ASSERT_NE(game->crossPromo(), nullptr);
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->crossPromo());
    // Counted after the first callback has added its child, so the comparison below measures the
    // second one alone.
    int children = game->numChildren();
    game->xmlInfo()->arguments().at(1)();
    EXPECT_EQ(game->numChildren(), children);
}

TEST_F(MainTest, TheInformationDumpFollowsTheDeviceLineOnlyWhenSwitchedOn) {
    // The switch is static and is read during the start, so it has to be set before launch().
    cls::utils::XMLInfo::TEST_INFO_status = true;
    launch();
    auto lines = gameLines();
    auto device = std::find(lines.begin(), lines.end(), "[INFO]:[DEVICE]: The current device is: ANDROID");
    // Without this stop, the steps past the iterator below would leave the list when the device
    // line is missing.
    ASSERT_NE(device, lines.end());
    EXPECT_EQ(*(device + 1), "[INFO]:[XML]: Game v1.0.0");
    // The dump fills the 26 places right after the device line, from 1 to 26, so the start
    // sequence goes on at place 27.
    EXPECT_EQ(*(device + 1 + 8 + 13 + 5), "[TRACE]: Init cls::ANEManager");
}
