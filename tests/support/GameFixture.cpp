/*
 * Brings the game to a known state for each test, drives it through frames and script commands,
 * and reads back its log, sounds and display tree. SetUp prepares the engine or just the audio,
 * then freshRun clears the state that lives outside the fixture; launch adds the game and takes
 * its screen manager. The navigation helpers build on that and on each other: a launched game is
 * led to the hub, from there to an aisle, and from there into a level. Waiting means running
 * engine frames, which are also written to a transcript as script lines.
 */
#include "support/GameFixture.h"

#include <algorithm>

#include "cls/GameStatics.h"
#include "cls/data/Repository.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/tween/TweenEngine.h"

namespace testsupport {

// Clears what outlives a single game object: running tweens, the game's statics, system state and
// the store folder. Tweens go first, so none is left running over the statics being reset. The
// store is left with an empty folder setting, so freshRun has to set its own folder afterwards.
void resetGameState() {
    rt::Log::setEchoToStdout(false);
    rt::TweenEngine::main().killAll();
    cls::GameStatics::reset();
    rt::System::resetState();
    rt::Store::setFolder({});
}

void GameTest::SetUp() {
    tap_ = rt::Log::addTap([this](std::string_view l) {
        if (!l.starts_with("[HEADLESS]:")) lines.emplace_back(l);
    });
    if (options_.draw) {
        ASSERT_EQ(engine.start(), "");
        engine.setDrawEveryFrame(false);
    } else if (!rt::Audio::isStarted()) {
        // TearDown does not stop the audio, so a later test may find it already running.
        rt::Audio::start();
    }
    freshRun();
    runner_ = std::make_unique<rt::ScriptRunner>(engine);
}

// Can also restart the game within a test. The store folder is the same each time and is not
// emptied here, so saved switches can carry over, while the seed is set anew and the random draws
// repeat. The game is dropped before the statics its screens use are reset.
void GameTest::freshRun() {
    dropGame();
    resetGameState();
    engine.stage().removeChildren();
    rt::Store::setFolder(store_.path());
    if (options_.alone) {
        // As the game's start-up does before any screen exists.
        cls::data::Repository::STAGE_REF = &engine.stage();
        cls::data::Repository::STAGE_WIDTH = engine.stage().stageWidth();
        cls::data::Repository::STAGE_HEIGHT = engine.stage().stageHeight();
    }
    rt::Random::seed(options_.seed);
    rt::Audio::recorder().clear();
}

// Both pointers are checked, so this may run before any launch or twice in a row. The manager is
// removed separately because it can have a parent of its own, and both references must go for the
// objects to be freed.
void GameTest::dropGame() {
    if (game && game->parent()) engine.stage().removeChild(*game);
    if (manager && manager->parent()) engine.stage().removeChild(*manager);
    game.reset();
    manager.reset();
}

void GameTest::TearDown() {
    dropGame();
    runner_.reset();
    resetGameState();
    engine.stage().removeChildren();
    // The tap captures this fixture, so it has to go before the fixture does. Removing it last
    // still catches lines logged during the clean-up.
    rt::Log::removeTap(tap_);
}

// Writes the switches as an earlier run would have left them, so call it before launch. A failed
// assertion returns only from this helper; callers need ASSERT_NO_FATAL_FAILURE to stop as well.
void GameTest::storeSwitches(bool sound, bool acknowledged) {
    auto s = rt::Store::open("aircomshopgamekids");
    ASSERT_TRUE(s);
    s->setBool("soundStatus", sound);
    s->setBool("privacyOneTimeClickedStatus", acknowledged);
    ASSERT_TRUE(s->flush());
}

// The manager is taken once the game is on the stage. The scopes are passed as a function, so they
// are asked of the manager at the time of use and not fixed here.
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

// Needs a launched game; it waits for the title itself, so either launch or launchToTitle may come
// before. The taps pass the doors and play through the level 0 screen, after which the hub must
// exist.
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

// Works from the hub only, and only for a level the seeded list contains. The slot counts from 1:
// the third entry of the list is item3 in the panel.
void GameTest::toTheAisleOf(int n) {
    auto h = hub();
    ASSERT_TRUE(h);
    const auto& list = h->requiredItemsArray();
    auto it = std::find(list.begin(), list.end(), n);
    ASSERT_NE(it, list.end()) << "the seed is meant to list level " << n;
    const int slot = static_cast<int>(it - list.begin()) + 1;
    auto card = at("LevelScreen:list");
    if (h->step() == 2 && card && card->visible()) play("tap LevelScreen:list\nwait 2000");
    // The panel shows two entries from currentSlideItem on.
    for (int i = 0; i < 3 && slot > h->currentSlideItem() + 1; ++i)
        play("tap LevelScreen:slide.down_btn\nwait 600");
    // With slot 2 and the panel starting at 4, entries 4 and 5 show, so it moves up until it
    // starts at 2. Three taps at most keep a stuck panel from looping forever.
    for (int i = 0; i < 3 && slot < h->currentSlideItem(); ++i)
        play("tap LevelScreen:slide.up_btn\nwait 600");
    play("tap LevelScreen:slide.btnItems.item" + std::to_string(slot));
    const int aisle = cls::screens::LevelScreen::aisleOf(n);
    ASSERT_TRUE(runUntil(
        [&] {
            auto panel = at("LevelScreen:slide");
            return h->currentScreen() == aisle && panel && panel->visible();
        },
        12));
}

void GameTest::openFromHub(int n) {
    ASSERT_NO_FATAL_FAILURE(toTheAisleOf(n));
    play("tap LevelScreen:lvl.level" + std::to_string(n) + "_btn\nwait 1500");
    ASSERT_TRUE(manager->_levelScreens.at(static_cast<std::size_t>(n))) << "level " << n << " did not open";
}

// The extra 1.5 seconds let the hub settle before the next tap and are not counted in the limit.
bool GameTest::backAtTheHub(double limit) {
    if (!runUntil([this] { return hub() != nullptr; }, limit)) return false;
    seconds(1.5);
    return true;
}

// A product of 0 means the level puts nothing in the cart to check. Otherwise the product is both
// the stored frame position and the frame the cart's clip must show.
void GameTest::expectDeliveredOnTheHub(int n, int product) {
    using cls::data::Repository;
    const std::string entry = "item" + std::to_string(n);
    EXPECT_TRUE(Repository::levelCompletedStatus(n));
    EXPECT_FALSE(manager->_levelScreens.at(static_cast<std::size_t>(n)));
    auto ok = at("LevelScreen:list." + entry + ".ok");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->visible());
    if (product == 0) return;
    EXPECT_EQ(Repository::framePosArray.at(static_cast<std::size_t>(n)), product);
    auto inCart = findAs<rt::MovieClip>("LevelScreen:character.cart.cos.items." + entry);
    ASSERT_TRUE(inCart);
    EXPECT_TRUE(inCart->visible());
    EXPECT_EQ(inCart->currentFrame(), product);
}

void GameTest::openTheCheckout() {
    auto h = hub();
    ASSERT_TRUE(h);
    if (auto card = at("LevelScreen:list"); card && card->visible()) play("tap LevelScreen:list\nwait 2000");
    // Goes back one screen at a time, waiting for the slide panel before the next tap: from screen
    // 3 that is two taps, to 2 and then 1.
    for (int screen = h->currentScreen(); screen > 1; --screen) {
        play("tap LevelScreen:back");
        ASSERT_TRUE(
            runUntil([&] { return h->currentScreen() == screen - 1 && shown("LevelScreen:slide"); }, 12));
    }
    ASSERT_EQ(h->currentScreen(), 1);
    play("tap LevelScreen:lvl.level12_btn\nwait 1500");
    ASSERT_TRUE(manager->_levelScreens.at(12)) << "the checkout did not open";
}

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
    if (n <= 0) return;
    // Frames run in a row make one line.
    const std::string last = "frames " + std::to_string(transcriptFrames_) + "\n";
    // Calling frames(3) and then frames(2) turns "frames 3" into "frames 5". A command written in
    // between, or a sum above the runner's limit for one line, starts a new line instead.
    if (transcriptFrames_ > 0 && transcriptFrames_ + n <= int(rt::ScriptRunner::kMaxFrames) &&
        transcript_.ends_with(last)) {
        transcript_.resize(transcript_.size() - last.size());
        transcriptFrames_ += n;
    } else {
        transcriptFrames_ = n;
    }
    transcript_ += "frames " + std::to_string(transcriptFrames_) + "\n";
}

// Adding a half rounds to the nearest frame: 1.5 seconds at 60 frames a second is 90 frames.
void GameTest::seconds(double s) { frames(int(s * engine.stage().frameRate() + 0.5)); }

// The condition is tested before each frame, so nothing runs if it already holds, and once more at
// the end so the last frame counts. It is called many times and should have no side effects.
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

// A path that is not found gives false and also fails the test, through find.
bool GameTest::shown(const std::string& path) const {
    auto d = find(path);
    return d && d->visible();
}

std::vector<std::string> GameTest::linesStarting(std::initializer_list<std::string_view> prefixes) const {
    return startingWith(lines, prefixes);
}

std::vector<std::string> GameTest::startingWith(const std::vector<std::string>& from,
                                                std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> out;
    for (const auto& l : from)
        for (auto p : prefixes)
            if (l.starts_with(p)) {
                out.push_back(l);
                // A line that matches several prefixes is kept once, in its original place.
                break;
            }
    return out;
}

int GameTest::count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
}

// Includes requests for sounds that were missing, so a test can check that the game asked; plays
// counts only those that played.
int GameTest::soundRequests(std::string_view sound) {
    return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound) +
           rt::Audio::recorder().count(rt::AudioEventKind::Missing, sound);
}

int GameTest::plays(std::string_view sound) {
    return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound);
}

std::vector<std::string> GameTest::soundsPlayed() {
    std::vector<std::string> out;
    for (const auto& e : rt::Audio::recorder().events())
        if (e.kind == rt::AudioEventKind::Play || e.kind == rt::AudioEventKind::Missing)
            out.push_back(e.sound);
    return out;
}

} // namespace testsupport
