#pragma once
// The whole game started headless in this process on a fresh store, as the executable starts it,
// with the log captured and a play-script runner for taps and keys. Time is the virtual clock of
// the engine: 30 frames a second.
#include "Main.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "runtime/app/Engine.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fronttest {

// Every static of the game back to its value at program start.
inline void resetGameState() {
    rt::TweenEngine::main().killAll();
    cls::data::AppConfig::reset();
    cls::data::Repository::reset();
    cls::data::Settings::select(cls::data::Settings::loopback());
    cls::utils::AppInfo::reset();
    cls::utils::Cookie::reset();
    cls::utils::Tracer::clearEntries();
    cls::utils::Transition::reset();
    cls::sound::MusicSound::reset();
    cls::screens::TitleScreen::removeBackKeyHandlers();
    rt::System::resetState();
    rt::Store::setFolder({});
}

class FrontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view l) {
            if (!l.starts_with("[HEADLESS]:")) lines.emplace_back(l);
        });
        resetGameState();
        static int counter = 0;
        store_ = std::filesystem::temp_directory_path() /
                 ("shop-front-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(store_);
        std::filesystem::create_directories(store_);
        rt::Store::setFolder(store_);
        ASSERT_EQ(engine.start(), "");
        rt::Random::seed(7);
        rt::Audio::recorder().clear();
    }

    void TearDown() override {
        if (game && game->parent()) engine.stage().removeChild(*game);
        game.reset();
        resetGameState();
        engine.stage().removeChildren();
        rt::Log::removeTap(tap_);
        std::error_code ec;
        std::filesystem::remove_all(store_, ec);
    }

    // The stored switches a previous run would have left.
    void storeSwitches(bool sound, bool acknowledged) {
        auto s = rt::Store::open("aircomshopgamekids");
        ASSERT_TRUE(s);
        s->setBool("soundStatus", sound);
        s->setBool("privacyOneTimeClickedStatus", acknowledged);
        ASSERT_TRUE(s->flush());
    }

    void launch() {
        game = rt::make<Main>();
        engine.stage().addChild(game);
        runner_ = std::make_unique<rt::ScriptRunner>(engine);
        runner_->setScopeProvider([this] { return game->screenManager()->scopes(); });
    }

    // Splash (1 s) and loading (2 s) are over and the title has just started.
    void launchToTitle() {
        launch();
        ASSERT_TRUE(runUntil([this] { return screens()._titleScreen != nullptr; }, 4));
    }

    cls::ScreenManager& screens() { return *game->screenManager(); }
    template <class T> std::shared_ptr<T> screen(const rt::ContainerPtr& field) {
        return std::dynamic_pointer_cast<T>(field);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
    }
    void seconds(double s) { frames(int(s * engine.stage().frameRate() + 0.5)); }
    // Frames until done() holds, for at most `limit` seconds of game time.
    bool runUntil(const std::function<bool()>& done, double limit) {
        int max = int(limit * engine.stage().frameRate() + 0.5);
        for (int i = 0; i < max && !done(); ++i) frames(1);
        return done();
    }

    // One play-script line ("tap TitleScreen:play_btn", "key back"); fails the test if it fails.
    void play(const std::string& line) { ASSERT_TRUE(runner_->runText(line)) << line; }

    std::vector<std::string> linesStarting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }
    int count(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    int soundRequests(std::string_view sound) const {
        return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound) +
               rt::Audio::recorder().count(rt::AudioEventKind::Missing, sound);
    }

    rt::Engine engine{rt::BackendOptions{.headless = true}};
    std::shared_ptr<Main> game;
    std::vector<std::string> lines;

  private:
    std::filesystem::path store_;
    std::unique_ptr<rt::ScriptRunner> runner_;
    int tap_ = -1;
};

} // namespace fronttest
