// The road of a weighing level through the whole game, as a child plays it: the title's play, the
// entrance, the cart in level 0, the shopping list and the panel, the aisle's level button, the
// level itself, and the return to the hub with the product in the cart and the entry ticked.
#include "Main.h"
#include "ProduceFixture.h"
#include "cls/ScreenManager.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Settings.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/TitleScreen.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "runtime/app/System.h"
#include "runtime/store/Store.h"

#include <algorithm>
#include <unistd.h>

namespace producetest {
namespace {

using cls::screens::LevelScreen;

void resetGameState() {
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

class RoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view l) {
            if (!l.starts_with("[HEADLESS]:")) lines.emplace_back(l);
        });
        resetGameState();
        store_ = std::filesystem::temp_directory_path() / ("shop-produce-" + std::to_string(::getpid()));
        std::filesystem::remove_all(store_);
        std::filesystem::create_directories(store_);
        rt::Store::setFolder(store_);
        rt::installAppServices(rt::ServicesMode::Headless);
        if (!rt::Audio::isStarted()) rt::Audio::start({.backend = rt::AudioBackend::Headless});
        runner_ = std::make_unique<rt::ScriptRunner>(engine);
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

    // The game on a store that already holds the privacy acknowledgement, seeded.
    void launch(std::uint64_t seed) {
        auto s = rt::Store::open("aircomshopgamekids");
        ASSERT_TRUE(s);
        s->setBool("soundStatus", true);
        s->setBool("privacyOneTimeClickedStatus", true);
        ASSERT_TRUE(s->flush());
        rt::Random::seed(seed);
        game = rt::make<Main>();
        engine.stage().addChild(game);
        runner_->setScopeProvider([this] { return game->screenManager()->scopes(); });
    }

    cls::ScreenManager& manager() { return *game->screenManager(); }
    std::shared_ptr<LevelScreen> hub() {
        return std::dynamic_pointer_cast<LevelScreen>(manager()._levelScreen);
    }
    std::shared_ptr<WeighingScreen> weighing(int n) {
        return std::dynamic_pointer_cast<WeighingScreen>(
            manager()._levelScreens.at(static_cast<std::size_t>(n)));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
    }
    void seconds(double s) { frames(int(s * engine.stage().frameRate() + 0.5)); }
    bool runUntil(const std::function<bool()>& done, double limit) {
        int max = int(limit * engine.stage().frameRate() + 0.5);
        for (int i = 0; i < max && !done(); ++i) frames(1);
        return done();
    }
    void play(const std::string& text) { ASSERT_TRUE(runner_->runText(text)) << text; }
    rt::DisplayObjectPtr at(const std::string& path) const { return runner_->resolve(path); }

    // From the start to the hub showing the list, with the cart of colour 2 chosen in level 0.
    void toTheList() {
        ASSERT_TRUE(runUntil([this] { return manager()._titleScreen != nullptr; }, 4));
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

    // From the hub's list to level n's start, through the panel and the scroll to its aisle.
    void openFromHub(int n) {
        auto h = hub();
        ASSERT_TRUE(h);
        const auto& list = h->requiredItemsArray();
        auto it = std::find(list.begin(), list.end(), n);
        ASSERT_NE(it, list.end()) << "the seed is meant to list level " << n;
        const int slot = static_cast<int>(it - list.begin()) + 1;
        if (h->step() == 2 && at("LevelScreen:list") && at("LevelScreen:list")->visible())
            play("tap LevelScreen:list\nwait 2000");
        play("tap LevelScreen:slide.btnItems.item" + std::to_string(slot));
        const int aisle = LevelScreen::aisleOf(n);
        ASSERT_TRUE(
            runUntil([&] { return h->currentScreen() == aisle && at("LevelScreen:slide")->visible(); }, 12));
        play("tap LevelScreen:lvl.level" + std::to_string(n) + "_btn\nwait 1500");
        ASSERT_TRUE(weighing(n));
    }

    // Plays the weighing level n in view to its end, as LevelTest's helpers do.
    void playWeighing(int n) {
        auto level = weighing(n);
        const std::string s = level->className() + ":";
        seconds(4.2);
        int wanted = level->requiredItem();
        if (wanted > 9) play("tap " + s + "next\nwait 4200");
        play("press " + s + "bg.item" + std::to_string(wanted) + "\nmove " + s +
             "punga.hitZone\nrelease\nwait 3200");
        play("press " + s + "punga_plina\nrelease\nwait 4700");
        play("press " + s + "punga_plina\nmove " + s + "prompt_cantar.cantar.hitZone\nrelease");
        if (wanted > 9) play("tap " + s + "prompt_cantar.next");
        play("tap " + s + "prompt_cantar.btn" + std::to_string(wanted) + "\nwait 1200");
        play("press " + s + "prompt_cantar.cantar.chitanta\nmove " + s + "punga_plina.hitZone\nrelease");
    }

    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    rt::Engine engine{rt::BackendOptions{.headless = true}};
    std::shared_ptr<Main> game;
    std::vector<std::string> lines;

  private:
    std::filesystem::path store_;
    std::unique_ptr<rt::ScriptRunner> runner_;
    int tap_ = -1;
};

// A seed whose shopping list holds both weighing levels.
constexpr std::uint64_t kBothListed = 46;

TEST_F(RoadTest, BothWeighingLevelsFromTheHubAndBackWithTheirProductInTheCart) {
    launch(kBothListed);
    toTheList();
    for (int n : {1, 5}) {
        SCOPED_TRACE(n);
        lines.clear();
        rt::Audio::recorder().clear();
        openFromHub(n);
        auto level = weighing(n);
        const std::string className = level->className();
        const int wanted = level->requiredItem();
        playWeighing(n);

        // The hub comes back under the transition, with the product in the cart and the entry ticked.
        ASSERT_TRUE(runUntil([this] { return hub() != nullptr; }, 6));
        seconds(1.5);
        EXPECT_EQ(Repository::framePosArray.at(static_cast<std::size_t>(n)), wanted);
        EXPECT_TRUE(Repository::levelCompletedStatus(n));
        EXPECT_FALSE(manager()._levelScreens.at(static_cast<std::size_t>(n)));
        const std::string item = "LevelScreen:character.cart.cos.items.item" + std::to_string(n);
        auto product = std::dynamic_pointer_cast<rt::MovieClip>(at(item));
        ASSERT_TRUE(product) << item;
        EXPECT_TRUE(product->visible());
        EXPECT_EQ(product->currentFrame(), wanted);
        auto ok = at("LevelScreen:list.item" + std::to_string(n) + ".ok");
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->visible());

        // The hub's covering half opens the level; the level's own covers its return.
        std::vector<std::string> expected{"[TRANSITION]: Transition started!",
                                          "[TRANSITION]: Remove transition!",
                                          "[TRACE]: Init " + className,
                                          "currentScreen: 2",
                                          "CLICKED STEP2",
                                          "STEP3-BEGIN",
                                          "CLICKED-step3",
                                          "[TRANSITION]: Transition started!",
                                          "[TRANSITION]: Remove transition!",
                                          "[TRACE]: Init LevelScreen"};
        if (wanted <= 9) expected.erase(expected.begin() + 3);
        std::vector<std::string> seen;
        for (const auto& l : lines)
            if (std::find(expected.begin(), expected.end(), l) != expected.end()) seen.push_back(l);
        EXPECT_EQ(seen, expected);
        for (const char* sound : {"walking_sound", "gamebutton2_sound", "pop_sound", "swipe_sound",
                                  "done_sound", "ding_sound", "chitanta_sound"})
            EXPECT_GE(rt::Audio::recorder().count(rt::AudioEventKind::Play, sound), 1) << sound;
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "dong_sound"), 0);
        EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Play, "noneed_sound"), 0);
    }
    EXPECT_EQ(Repository::completedLevels, 2);
}

} // namespace
} // namespace producetest
