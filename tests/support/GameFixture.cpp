#include "support/GameFixture.h"

#include "cls/ane/AdMobClass.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/CrossPromo.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Updater.h"
#include "cls/utils/XMLInfo.h"
#include "more_games/CrossPromotion.h"
#include "runtime/ads/AdClient.h"
#include "runtime/app/Services.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/tween/TweenEngine.h"

namespace testsupport {

void resetGameState() {
    rt::Log::setEchoToStdout(false);
    rt::TweenEngine::main().killAll();
    cls::data::AppConfig::reset();
    cls::data::Repository::reset();
    cls::ane::AdMobClass::reset();
    rt::Ads::setClient(nullptr);
    cls::data::Settings::select(cls::data::Settings::loopback());
    cls::utils::AppInfo::reset();
    cls::utils::Cookie::reset();
    cls::utils::Tracer::clearEntries();
    cls::utils::XMLInfo::reset();
    cls::utils::Updater::reset();
    cls::utils::CrossPromo::reset();
    more_games::CrossPromotion::reset();
    cls::utils::Transition::reset();
    cls::sound::MusicSound::reset();
    cls::screens::TitleScreen::removeBackKeyHandlers();
    rt::System::resetState();
    rt::Store::setFolder({});
}

void GameTest::SetUp() {
    tap_ = rt::Log::addTap([this](std::string_view l) {
        if (!l.starts_with("[HEADLESS]:")) lines.emplace_back(l);
    });
    resetGameState();
    rt::Store::setFolder(store_.path());
    if (options_.draw) {
        ASSERT_EQ(engine.start(), "");
    } else {
        rt::installAppServices(rt::ServicesMode::Headless);
        if (!rt::Audio::isStarted()) rt::Audio::start({.backend = rt::AudioBackend::Headless});
    }
    rt::Random::seed(7);
    rt::Audio::recorder().clear();
    runner_ = std::make_unique<rt::ScriptRunner>(engine);
}

void GameTest::TearDown() {
    if (game && game->parent()) engine.stage().removeChild(*game);
    if (manager && manager->parent()) engine.stage().removeChild(*manager);
    game.reset();
    manager.reset();
    runner_.reset();
    resetGameState();
    engine.stage().removeChildren();
    rt::Log::removeTap(tap_);
}

void GameTest::storeSwitches(bool sound, bool acknowledged) {
    auto s = rt::Store::open("aircomshopgamekids");
    ASSERT_TRUE(s);
    s->setBool("soundStatus", sound);
    s->setBool("privacyOneTimeClickedStatus", acknowledged);
    ASSERT_TRUE(s->flush());
}

void GameTest::launch() {
    game = rt::make<Main>();
    engine.stage().addChild(game);
    manager = game->screenManager();
    setScopes([this] { return manager->scopes(); });
}

void GameTest::launchAcknowledged() {
    ASSERT_NO_FATAL_FAILURE(storeSwitches(true, true));
    launch();
}

void GameTest::launchToTitle() {
    launch();
    ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 4));
}

void GameTest::toTheList() {
    ASSERT_TRUE(runUntil([this] { return manager->_titleScreen != nullptr; }, 4));
    play("wait 9000\n"
         "tap TitleScreen:play_btn\n"
         "wait 4500\n"
         "tap LevelScreen:lvl.doors\n"
         "wait 11000\n"
         "tap LevelScreen:lvl.level0_btn.btn\n"
         "wait 500\n"
         "tap Level0Screen:btn2\n"
         "wait 500\n"
         "tap Level0Screen:next\n"
         "wait 1000\n"
         "tap Level0Screen:item2\n"
         "wait 1500");
    ASSERT_TRUE(hub());
}

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
}

void GameTest::seconds(double s) { frames(int(s * engine.stage().frameRate() + 0.5)); }

bool GameTest::runUntil(const std::function<bool()>& done, double limit) {
    int max = int(limit * engine.stage().frameRate() + 0.5);
    for (int i = 0; i < max && !done(); ++i) frames(1);
    return done();
}

rt::DisplayObjectPtr GameTest::find(const std::string& path) const {
    std::string why;
    auto d = runner_->resolve(path, &why);
    EXPECT_TRUE(d) << path << ": " << why;
    return d;
}

bool GameTest::shown(const std::string& path) const {
    auto d = find(path);
    return d && d->visible();
}

std::vector<std::string> GameTest::linesStarting(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        for (auto p : prefixes)
            if (l.starts_with(p)) {
                out.push_back(l);
                break;
            }
    return out;
}

int GameTest::count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

int GameTest::soundRequests(std::string_view sound) {
    return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound) +
           rt::Audio::recorder().count(rt::AudioEventKind::Missing, sound);
}

int GameTest::plays(std::string_view sound) {
    return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound);
}

} // namespace testsupport
