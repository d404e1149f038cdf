#pragma once
// A player who does only what the game's pointing hand shows, behind the play script's
// `follow-hint`: while the hand is hidden it waits; when it shows, it presses where the fingertip
// is (and lets go, unless the press picked something up); while something is carried it carries it
// to where the hand points and lets go there. Where a step shows no hand by design, the guide may
// name the step's own target, which the player then takes the same way, and the report lists it.
//
// It knows no game, only the small guide the game gives it. Time is the engine's clock: between
// two actions it waits a third of a second of game time, as a child would look up. A hand that
// stays at one point for kStuckMs of game time while the player keeps pressing there is a stuck
// step, and so is a level that does not reach the wanted screen within the run's limit; either
// ends the run with a fault that says where the hand stood.
#include "runtime/app/Engine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct HintTarget {
    Point at;         // on the stage
    std::string what; // for the report ("Level12Screen step 5: btn1")
};

struct HintGuide {
    // The class name of the screen shown now (dialogs aside); empty while there is none.
    std::function<std::string()> screen;
    // Where the hand's fingertip is on the stage, while the hand shows; nothing while it is hidden.
    std::function<std::optional<Point>()> hint;
    // Whether something follows the pointer now.
    std::function<bool()> carrying;
    // A step that shows no hand by design: what the child is meant to touch or carry to. Asked only
    // while the hand is hidden; may be empty.
    std::function<std::optional<HintTarget>()> ownTarget;
};

struct HintReport {
    bool finished = false;
    std::string fault; // empty when the run reached its screen
    std::uint64_t frames = 0;
    // Each own target taken, once, in the order first taken.
    std::vector<std::string> ownTargets;
    // The last actions, oldest first.
    std::vector<std::string> lastActions;
};

class HintPlayer {
  public:
    static constexpr int kPauseFrames = 10;
    static constexpr double kStuckMs = 20000;
    static constexpr std::size_t kKeptActions = 12;

    HintPlayer(Engine& engine, HintGuide guide);

    // Plays until a screen of class `screen` is shown anew (after another one was shown, or from
    // the start when another one is shown then), for at most `limitMs` of game time.
    HintReport playUntil(const std::string& screen, std::uint64_t limitMs);

  private:
    void act();
    // Presses at `at`; keeps the press when it picked something up, else lets go.
    void pressAt(Point at, const std::string& what);
    // Carries what is held to `to` in a few moves, then lets go.
    void carryTo(Point to, const std::string& what);
    void frames(int n);
    void note(std::string what);

    Engine& engine_;
    HintGuide guide_;
    HintReport report_;
    std::deque<std::string> recent_;
    bool pressed_ = false;
    // Where the hand stood at the last action, and since when (frames).
    std::optional<Point> lastAim_;
    std::uint64_t aimSince_ = 0;
};

} // namespace rt
