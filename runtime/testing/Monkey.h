#pragma once
// The random-event exerciser behind the play script's `monkey SEED COUNT`: taps at random stage
// points and on random visible buttons, drags, rapid bursts of taps, the Back key, deactivate and
// activate, and waits of random length, all chosen from SEED alone, so one seed always plays the
// same game, on any toolchain: the engine is std::mt19937_64, whose draws the standard fixes, and
// they are mapped onto choices by Random's own functions. It draws nothing (a later `screenshot`
// line draws its own frame).
//
// After every event it checks what the game shows: at most one screen, never two dialogs of one
// class; after every frame that no error line was logged; and every kHomeEvery events (and at the
// end) that the home screen is reachable: tapping the buttons the guide names as ways back (or
// waiting, where none is there yet) must bring the home screen with no dialog above it within
// kHomeSteps steps. The walk then goes on from there. The first fault ends the run.
#include "runtime/app/Engine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace rt {

// One of the game's screens or dialogs as it is shown now.
struct ShownScope {
    std::string className;
    DisplayObjectPtr root;
    bool dialog = false;
};

// What the exerciser needs to know of a game to judge it.
struct MonkeyGuide {
    // Topmost first, only what is on the display and visible.
    std::function<std::vector<ShownScope>()> shown;
    std::string homeScreen;
    // Instance names of the buttons that lead back towards the home screen (a level's home, the
    // hub's back, a dialog's close or no).
    std::vector<std::string> homeButtons;
};

struct MonkeyReport {
    std::uint64_t events = 0;
    std::uint64_t frames = 0;
    std::uint64_t tripsHome = 0;
    std::string fault; // empty when the run found none
    // The events just before the fault, oldest first, to replay it by hand.
    std::vector<std::string> lastEvents;
};

class Monkey {
  public:
    static constexpr std::uint64_t kHomeEvery = 400;
    static constexpr int kHomeSteps = 40;
    static constexpr std::size_t kKeptEvents = 12;

    Monkey(Engine& engine, MonkeyGuide guide);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Seeds the game's random numbers with `seed` too, then runs `count` events.
    MonkeyReport run(std::uint64_t seed, std::uint64_t count);

    // Log lines that report a fault: a second part "[ERROR]:", the runtime's own error lines (but
    // for the network, which headless runs do not have) and the script runner's.
    static bool isErrorLine(std::string_view line);

  private:
    struct Target {
        Point at;
        std::string name;
    };

    void event();
    void tapAt(Point at, const std::string& what);
    void drag();
    void burst();
    void waitRandom();
    // Runs n frames; false once a fault is found.
    bool frames(int n);
    void checkScreens();
    void goHome();

    Point randomPoint();
    // A button's centre in `buttonsInThree` cases of three, else a random point.
    Point aim(const std::vector<Target>& targets, int buttonsInThree);
    int uniform(int lo, int hi);
    // Visible objects that answer the pointer, where a tap at their centre lands.
    std::vector<Target> buttons() const;
    // A visible button named as a way back in the topmost scope that a tap at its centre reaches.
    // `why`, when given, collects why each way back that is there cannot be taken.
    std::optional<Target> wayBack(std::string* why = nullptr) const;
    std::string describeShown() const;
    void note(std::string what);
    void fail(std::string why);

    Engine& engine_;
    MonkeyGuide guide_;
    std::mt19937_64 rng_;
    MonkeyReport report_;
    std::deque<std::string> recent_;
    std::string firstError_;
    int tap_ = -1;
};

} // namespace rt
