#pragma once
// Runs a play script against a headless engine, for tests and for anyone automating play.
// One command per line; blank lines and lines starting with '#' are skipped:
//   wait MS              run frames until MS milliseconds of game time have passed
//   frames N             run N frames
// (MS, N and seed's number are plain decimal digits; one line runs at most ten minutes)
//   tap PATH             press and release at the centre of the object's stage box
//   press PATH           move there and press (no release); `press` alone presses where the
//                        pointer is
//   move PATH | move X Y move the pointer (a drag while pressed)
//   release              release where the pointer is
//   key back             the Back key
//   seed N               seed the game's random numbers
//   screenshot FILE.png  save the current frame
//   dump PATH            print the subtree: names, frames, visibility, position, scale
//   expect-log TEXT      fail unless a line equal to TEXT has been logged so far
//   monkey SEED COUNT    COUNT random events chosen from SEED, checking the game after each
//                        (see Monkey.h); needs a guide from the game
//   follow-hint SCREEN MS [CHOICE]
//                        plays only what the pointing hand shows (see HintPlayer.h) until a
//                        screen of class SCREEN is shown anew, for at most MS of game time;
//                        CHOICE is handed to the game's guide (a choice the hand does not show);
//                        needs a guide from the game
// A PATH is instance names joined by dots, looked up from the topmost scope (screen or dialog),
// or from the scope named by its class: "LevelScreen:lvl.doors". Taps go through the normal hit
// test, so an object under a dialog does not get them; `tap` and `press` then log a warning with
// the file and line, naming what the pointer reaches instead.
#include "runtime/app/Engine.h"
#include "runtime/display/ScriptScope.h"
#include "runtime/testing/HintPlayer.h"
#include "runtime/testing/Monkey.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace rt {

class ScriptRunner {
  public:
    // Top first. Without a provider the stage is the only scope.
    using ScopeProvider = std::function<std::vector<ScriptScope>()>;

    // One `wait` or `frames` line runs at most ten minutes of game time.
    static constexpr std::uint64_t kMaxWaitMs = 600000;
    static constexpr std::uint64_t kMaxFrames = 18000;
    static constexpr std::uint64_t kMaxMonkeyEvents = 100000000;
    // A script file larger than this is refused unread.
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;

    explicit ScriptRunner(Engine& engine);
    ~ScriptRunner();

    void setScopeProvider(ScopeProvider provider) { scopes_ = std::move(provider); }
    void setMonkeyGuide(MonkeyGuide guide) { monkeyGuide_ = std::move(guide); }
    // The game's guide for `follow-hint`, made for the line's CHOICE (empty without one).
    using HintGuideMaker = std::function<HintGuide(const std::string& choice)>;
    void setHintGuide(HintGuideMaker maker) { hintGuide_ = std::move(maker); }

    // Returns true when every command ran; on the first failure writes one error line naming the
    // file and line and returns false.
    bool runFile(const std::string& path);
    bool runText(const std::string& text, const std::string& sourceName = "<script>");

    // Resolves a PATH as the script does; null with a reason when it names nothing.
    DisplayObjectPtr resolve(const std::string& path, std::string* why = nullptr) const;
    // The subtree dump of `dump`, one line per object.
    static std::vector<std::string> dumpTree(const DisplayObject& root);

    // The most recent kKeptLines lines logged while the runner lived, oldest first. expect-log
    // looks further back: it keeps each distinct line once.
    static constexpr std::size_t kKeptLines = 1000;
    const std::deque<std::string>& loggedLines() const { return lines_; }

  private:
    // `warning` is logged with the line's place even when the line succeeds.
    bool runLine(const std::string& line, std::string& error, std::string& warning);
    bool runMonkey(const std::string& arg, std::string& error);
    bool runFollowHint(const std::string& arg, std::string& error);
    void runFrames(int n);
    Point centreOf(const DisplayObject& d) const;
    // Empty when a press at `at` reaches `wanted`; else what it reaches instead.
    std::string missedBy(const DisplayObject& wanted, Point at) const;

    Engine& engine_;
    ScopeProvider scopes_;
    MonkeyGuide monkeyGuide_;
    HintGuideMaker hintGuide_;
    std::deque<std::string> lines_;
    int tapId_ = 0;
    // Every distinct line logged so far, for expect-log. A long run logs the same lines over and
    // over, so this stays small where the lines themselves would not.
    std::unordered_set<std::string> seen_;
};

} // namespace rt
