#pragma once
// The hub's tests: the game's screen manager alone on a headless stage (or the whole game through
// Main), on a fresh store, with the log captured, the sounds recorded and a play-script runner for
// taps. The engine is not started, so frames cost no drawing: time runs on the virtual clock at 30
// frames a second and scenarios of a minute of play stay quick. HubScreenshotTest starts it.
#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "runtime/app/Engine.h"
#include "runtime/app/Services.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace hubtest {

using cls::data::Repository;
using cls::screens::LevelScreen;

// Every static of the game back to its value at program start.
inline void resetGameState() {
    rt::TweenEngine::main().killAll();
    cls::data::AppConfig::reset();
    Repository::reset();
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

// A shopping trip as Repository holds it.
struct Trip {
    int carrier = 1; // 1 basket, 2 cart
    int colour = 1;
    std::vector<int> list{};      // empty: not drawn yet
    std::vector<int> completed{}; // levels whose completed flag is set
    double completedLevels = 0;
};

class HubTest : public ::testing::Test {
  protected:
    explicit HubTest(bool draw = false) : draw_(draw) {}

    void SetUp() override {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view l) {
            if (!l.starts_with("[HEADLESS]:")) lines.emplace_back(l);
        });
        resetGameState();
        static int counter = 0;
        store_ = std::filesystem::temp_directory_path() /
                 ("shop-hub-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(store_);
        std::filesystem::create_directories(store_);
        rt::Store::setFolder(store_);
        if (draw_) {
            ASSERT_EQ(engine.start(), "");
        } else {
            rt::installAppServices(rt::ServicesMode::Headless);
            if (!rt::Audio::isStarted()) rt::Audio::start({.backend = rt::AudioBackend::Headless});
        }
        rt::Random::seed(7);
        rt::Audio::recorder().clear();
        runner_ = std::make_unique<rt::ScriptRunner>(engine);
    }

    void TearDown() override {
        if (game && game->parent()) engine.stage().removeChild(*game);
        if (manager && manager->parent()) engine.stage().removeChild(*manager);
        game.reset();
        manager.reset();
        resetGameState();
        engine.stage().removeChildren();
        rt::Log::removeTap(tap_);
        std::error_code ec;
        std::filesystem::remove_all(store_, ec);
    }

    // The screen manager alone, with what AppInfo would have stored.
    void startManager() {
        Repository::STAGE_REF = &engine.stage();
        Repository::STAGE_WIDTH = engine.stage().stageWidth();
        Repository::STAGE_HEIGHT = engine.stage().stageHeight();
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        runner_->setScopeProvider([this] { return manager->scopes(); });
    }

    // The whole game, on a store that already holds the privacy acknowledgement.
    void launchGame() {
        auto s = rt::Store::open("aircomshopgamekids");
        ASSERT_TRUE(s);
        s->setBool("soundStatus", true);
        s->setBool("privacyOneTimeClickedStatus", true);
        ASSERT_TRUE(s->flush());
        game = rt::make<Main>();
        engine.stage().addChild(game);
        manager = game->screenManager();
        runner_->setScopeProvider([this] { return manager->scopes(); });
    }

    static void setTrip(const Trip& trip) {
        Repository::skipIntroLvlScreen = true;
        Repository::selectedItem = trip.carrier;
        Repository::selectedItemColor = trip.colour;
        if (!trip.list.empty()) {
            Repository::levelsDecidedStatus = true;
            Repository::playableLevelsArray = trip.list;
            Repository::requiredCurrentLevels = static_cast<double>(trip.list.size());
        }
        for (int n : trip.completed) Repository::levelCompletedStatus(n) = true;
        Repository::completedLevels = trip.completedLevels;
    }

    // A new hub from the manager (its start runs inside).
    std::shared_ptr<LevelScreen> openHub() {
        manager->addLevelScreen();
        return hub();
    }
    std::shared_ptr<LevelScreen> hub() const {
        return manager ? std::dynamic_pointer_cast<LevelScreen>(manager->_levelScreen) : nullptr;
    }
    template <class T> std::shared_ptr<T> level(int n) const {
        return std::dynamic_pointer_cast<T>(manager->_levelScreens.at(static_cast<std::size_t>(n)));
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

    // Play-script lines ("tap LevelScreen:list", "wait 500"); fails the test at the first failing one.
    void play(const std::string& text) { ASSERT_TRUE(runner_->runText(text)) << text; }
    // An object by script path ("LevelScreen:lvl.doors"); fails the test when there is none.
    rt::DisplayObjectPtr find(const std::string& path) const {
        std::string why;
        auto d = runner_->resolve(path, &why);
        EXPECT_TRUE(d) << path << ": " << why;
        return d;
    }
    template <class T> std::shared_ptr<T> findAs(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    bool shown(const std::string& path) const {
        auto d = find(path);
        return d && d->visible();
    }

    // The lines that start with one of the prefixes, in order.
    std::vector<std::string> linesStarting(std::initializer_list<std::string_view> prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            for (auto p : prefixes)
                if (l.starts_with(p)) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    int count(std::string_view line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    static int plays(std::string_view sound) {
        return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound);
    }

    rt::Engine engine{rt::BackendOptions{.headless = true}};
    std::shared_ptr<Main> game;
    std::shared_ptr<cls::ScreenManager> manager;
    std::vector<std::string> lines;

  private:
    bool draw_;
    std::filesystem::path store_;
    std::unique_ptr<rt::ScriptRunner> runner_;
    int tap_ = -1;
};

} // namespace hubtest
