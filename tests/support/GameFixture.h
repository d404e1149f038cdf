#pragma once
// The whole game in this process on a headless engine, on a fresh store, with the log captured
// (the headless platform's own records left out), the sounds recorded and a play-script runner
// for taps and keys. Time is the engine's virtual clock, 30 frames a second. Without `draw` the
// engine is not started, so frames cost no drawing and a minute of play stays quick; screenshots
// need it. With `alone` a level or an effect stands on the stage without the rest of the game.
#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/screens/LevelScreen.h"
#include "runtime/app/Engine.h"
#include "runtime/testing/ScriptRunner.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Every static of the game back to its value at program start, as a fresh launch has it.
void resetGameState();

struct GameTestOptions {
    bool draw = false; // start the engine, so frames are drawn and can be saved
    // No Main: the stage goes into Repository as the game's start-up puts it there, for a level or
    // an effect tried on its own.
    bool alone = false;
    std::uint64_t seed = 7; // the random source's seed at the start of every run
};

class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(GameTestOptions options = {}) : options_(options) {}

    void SetUp() override;
    void TearDown() override;

    // Another run on the same engine, as SetUp starts one: nothing on the stage, no tween, the
    // game's statics as at program start, the store on this test's folder, the random source
    // seeded and the sound record cleared.
    void freshRun();

    // The stored switches a previous run would have left.
    void storeSwitches(bool sound, bool acknowledged);
    // Main on the stage; its start-up runs inside.
    void launch();
    // The same on a store that already holds sound on and the privacy acknowledgement.
    void launchAcknowledged();
    // Splash (1 s) and loading (2 s) are over and the title has just started.
    void launchToTitle();
    // From the title's start to the hub showing the list, with the cart of colour 2 chosen in
    // level 0. The title's intro ends with the doors open and the play button shown.
    void toTheList();
    // From the hub's list to level n's aisle, through the side panel and the scroll; the level is
    // listed, and the list card is put away first if it is up.
    void toTheAisleOf(int n);
    // The same, then the aisle's level button, until level n has started.
    void openFromHub(int n);
    // A level's completion has brought the hub back, within `limit` seconds, and the hub's start has
    // settled (1.5 s).
    bool backAtTheHub(double limit = 8);
    // Back at the hub after level n: it counts as done, it is gone from the manager and its entry
    // of the list is ticked; with a product (the frame the level records), that product is recorded
    // and shows in the cart at its frame.
    void expectDeliveredOnTheHub(int n, int product = 0);
    // From the hub (its list card put away if it is up) back along the shop to the entrance, where
    // the checkout stands, and the checkout's tap, until it has started.
    void openTheCheckout();

    cls::ScreenManager& screens() { return *manager; }
    template <class T> static std::shared_ptr<T> screen(const rt::ContainerPtr& field) {
        return std::dynamic_pointer_cast<T>(field);
    }
    std::shared_ptr<cls::screens::LevelScreen> hub() const {
        return manager ? std::dynamic_pointer_cast<cls::screens::LevelScreen>(manager->_levelScreen)
                       : nullptr;
    }
    template <class T> std::shared_ptr<T> level(int n) const {
        return std::dynamic_pointer_cast<T>(manager->_levelScreens.at(static_cast<std::size_t>(n)));
    }

    void frames(int n);
    void seconds(double s);
    // Frames until done() holds, for at most `limit` seconds of game time.
    bool runUntil(const std::function<bool()>& done, double limit);

    // Where script paths start; launch() points them at the game's screens.
    void setScopes(rt::ScriptRunner::ScopeProvider scopes) { runner_->setScopeProvider(std::move(scopes)); }
    // Play-script lines ("tap TitleScreen:play_btn", "key back", "wait 500"); fails the test at the
    // first failing one.
    void play(const std::string& text) {
        transcript_ += text + "\n";
        ASSERT_TRUE(runner_->runText(text))
            << text << "\n"
            << (runner_->loggedLines().empty() ? "" : runner_->loggedLines().back());
    }
    // An object by script path ("LevelScreen:lvl.doors"), or null.
    rt::DisplayObjectPtr at(const std::string& path) const { return runner_->resolve(path); }
    // The same, failing the test when there is none.
    rt::DisplayObjectPtr find(const std::string& path) const;
    template <class T> std::shared_ptr<T> findAs(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    bool shown(const std::string& path) const;
    // Everything the test has played and every frame it has run, as one play script: run by the
    // game executable from its start it plays the same game (the test seeding through `seed`).
    const std::string& transcript() const { return transcript_; }

    // The lines that start with the prefix (or with one of the prefixes), in order.
    std::vector<std::string> linesStarting(std::string_view prefix) const { return linesStarting({prefix}); }
    std::vector<std::string> linesStarting(std::initializer_list<std::string_view> prefixes) const;
    // The same of any list of lines.
    static std::vector<std::string> startingWith(const std::vector<std::string>& from,
                                                 std::initializer_list<std::string_view> prefixes);
    int count(std::string_view line) const;
    // Plays and requests for missing names alike.
    static int soundRequests(std::string_view sound);
    static int plays(std::string_view sound);
    // The sounds started, in order (plays and requests for missing names alike).
    static std::vector<std::string> soundsPlayed();

    rt::Stage& stage() { return engine.stage(); }

    rt::Engine engine;
    std::shared_ptr<Main> game;
    std::shared_ptr<cls::ScreenManager> manager; // the game's, or one started alone
    std::vector<std::string> lines;

  private:
    void dropGame();

    GameTestOptions options_;
    std::unique_ptr<rt::ScriptRunner> runner_;
    ScratchDir store_{"shop-game"};
    int tap_ = -1;
    std::string transcript_;
    int transcriptFrames_ = 0; // frames run since the last line of the transcript
};

} // namespace testsupport
