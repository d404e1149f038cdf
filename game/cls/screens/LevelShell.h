#pragma once
// What the thirteen level screens share: the nine positional callbacks, the start-up, the button
// row, leaving, the step machine, the drag rule, the hint pointer and the completion. A level
// stands on it through the level kit (LevelKit.h), which also says how to add one.
//
// Start-up (inside the add): the Init line, the uncovering half of the transition, level 0 sets
// Repository::currentLevel, Repository::currentScreen := the class name, the level's step handlers
// are registered, the shell's art (the row, `ad`, the optional `hint`) and then the level's own art
// table are bound, the row and the tap
// glitter are wired, sound_btn shows frame 1 (sound on) or 2, `hint` is made deaf to the pointer,
// startLevel() runs (hideItems, then showItems), and `ad` is hidden. Every listener goes into the
// screen's connection bag, so leaving (the manager taking the screen off) unwires all of it.
//
// The row: home_btn leaves (destroyScreen); moregames_btn and logo_btn open the more-games
// dialog; sound_btn switches the sound; rate_btn opens the rate dialog; nextlvl_btn runs
// nextLevel: with a ninth callback (levels 0 to 5) the row is unwired, the screen removed and the
// next level added at once, tweens and delayed calls left running but for the screen's own (those
// naming it their owner, which stop); without one it leaves like
// home_btn. Leaving (destroyScreen) stops every tween and delayed call of the application (level 0
// completes them first), unwires the row, removes the screen and adds the hub (level 12: the title).
//
// Step machine: the handlers live in a registry keyed by name, a prefix and a step number
// ("beginStep2", "clickStep3", "dragItem8"); the prefixes the shell knows are in `steps`. The number is the
// value of `step` at the moment a handler is wired, unwired or called, so a handler wired in step N is
// unwired only while step is still N: an unwire after step moved on names another handler and removes
// nothing.
//
// Completion: completeLevel() waits (3 s by default, a delayed call), then runs the covering half
// of the transition; at its "end1" finishLevel records the level (framePosArray for levels 1, 2,
// 5, 6 and 7; the completed flag and completedLevels + 1 for levels 1, 2, 3, 5, 6, 7, 10 and 11;
// nothing for 12) and leaves. While the wait is pending, home_btn and nextlvl_btn leave without a
// record: home's stop-all cancels the wait and the next-level button cancels it itself. Once the
// covering half has started, every button of the row is ignored, so the completion can neither
// record a level that was left nor put a second hub or title over the next screen.
#include "cls/Placeholder.h"
#include "cls/screens/ButtonRow.h"
#include "cls/utils/ArtTable.h"
#include "runtime/tween/TweenHandle.h"

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace rt {
class MouseEvent;
}

namespace cls::screens {

// The nine callbacks every level is constructed with, in their positional order. nextLevel is
// given to levels 0 to 5 only.
struct LevelCallbacks {
    Callback addTitleScreen;
    Callback addLevelScreen;
    Callback addPreloadingPrompt;
    Callback addMoreGamesPrompt;
    Callback addExitPrompt;
    Callback addInterstitialPrompt;
    Callback addRatePrompt;
    Callback destroyParent;
    Callback nextLevel;
};

// Step-handler prefixes: a handler's name is the prefix and its step ("clickStep2").
namespace steps {
inline constexpr std::string_view Begin = "beginStep";
inline constexpr std::string_view Click = "clickStep";
inline constexpr std::string_view Drag = "dragStep";
inline constexpr std::string_view Finish = "finishStep";
inline constexpr std::string_view AddEvent = "addEventStep";
} // namespace steps

class LevelShell : public Placeholder {
  public:
    using StepHandler = std::function<void(rt::Event&)>;

    // What tells one level from another before it starts.
    struct Setup {
        std::string_view className; // "Level6Screen"; its digits are the level's number
        int firstStep = 1;
    };

    enum class Completion {
        None,     // playing (or a level without a completion)
        Pending,  // success shown, waiting for the covering half
        Covering, // the covering half runs; the row is ignored
        Done,     // recorded and left
    };

    // Where a dragged object follows the pointer: in the screen's coordinates or the stage's.
    enum class PointerSpace { Screen, Stage };
    // Where the hint goes: the thing's own x and y read as the screen's (Use::move), the stage
    // position of its origin (Use::moveLocalToGlobal), or the middle of its box on the stage (for a
    // zone or a part whose origin lies off what the child touches).
    enum class HintPlacement { Local, Global, Middle };

    static constexpr double kCompletionDelay = 3;

    LevelShell(const Setup& setup, LevelCallbacks callbacks);
    ~LevelShell() override;

    // The art every level has: the row and `ad` (and `hint`, where there is one).
    static const utils::ArtTable<LevelShell>& shellArt();

    // The short class name ("Level6Screen") and the number its digits make (6).
    const std::string& currentClassName() const { return className(); }
    int levelNumber() const { return levelNumber_; }
    int step() const { return step_; }
    Completion completion() const { return completion_; }

    // What a completion of level n records.
    static bool recordsVariant(int n);
    static bool recordsCompletion(int n);

    // The name of a step handler under the current step: prefix + step ("clickStep" -> "clickStep3").
    std::string stepName(std::string_view prefix) const;
    bool hasStepHandler(const std::string& name) const { return handlers_.contains(name); }

  protected:
    void start() override;
    // Binds the level's own art table; the level kit does it for every level that has one.
    virtual void bindLevelArt() {}
    // Registers the level's step handlers (addStepHandler); runs once, first thing in the start.
    virtual void registerSteps() {}

    // The level's own start: hide or switch off its scene elements, then start its game (levels
    // with steps call beginStep()). Levels that only hide override startLevel.
    virtual void startLevel();
    virtual void hideItems() {}
    virtual void showItems() {}

    // ---- step machine ----
    void setStep(int step) { step_ = step; }
    // Registers a handler under its full name ("beginStep1"); a second one replaces the first.
    void addStepHandler(std::string name, StepHandler handler);
    template <class T> void addStepHandler(std::string name, void (T::*fn)()) {
        T* self = static_cast<T*>(this);
        addStepHandler(std::move(name), [self, fn](rt::Event&) { (self->*fn)(); });
    }
    template <class T> void addStepHandler(std::string name, void (T::*fn)(rt::Event&)) {
        T* self = static_cast<T*>(this);
        addStepHandler(std::move(name), [self, fn](rt::Event& e) { (self->*fn)(e); });
    }
    // The same under prefix + step: addStepHandler(steps::Click, 2, &MyLevel::clickStep2).
    template <class Fn> void addStepHandler(std::string_view prefix, int step, Fn fn) {
        addStepHandler(std::string(prefix) + std::to_string(step), fn);
    }
    // Calls prefix + step now; false when no handler has that name. Without an event the handler
    // gets a plain one of type "call".
    bool callStep(std::string_view prefix);
    bool callStep(std::string_view prefix, rt::Event& event);
    bool beginStep() { return callStep(steps::Begin); }
    // step + 1, then beginStep with the new number.
    void nextStep();
    // Adds prefix + step as a listener of `type` on the target, under that name; re-wiring the
    // same name is a no-op. False when no handler has that name.
    bool wireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix);
    // Removes the listener named prefix + step; false when none was registered under that name.
    bool unwireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix);

    // ---- drag rule ----
    // Picks the object up: shows it, raises it to the top of the screen when asked, and wires the
    // step's move handler (prefix + step) on the screen.
    bool startDrag(rt::DisplayObject& dragged, bool raise, std::string_view movePrefix = steps::Drag);
    // In a move handler: the object goes to the pointer, no offset.
    void followPointer(rt::DisplayObject& dragged, const rt::Event& move, PointerSpace space) const;
    // In a move handler, after following: true at the first move where the two boxes overlap on
    // the stage, and then the move handler is unwired. Releasing the pointer does nothing.
    bool dropWhenOver(const rt::DisplayObject& dragged, const rt::DisplayObject& target,
                      std::string_view movePrefix = steps::Drag);
    // The child named "hitZone" where there is one, else the object itself.
    static const rt::DisplayObject& hitPart(const rt::DisplayObject& object);

    // ---- hint pointer ----
    // Shows the hint at the thing and raises it to the top of the screen, so it is never drawn
    // behind what it points at.
    void pointHint(const rt::DisplayObject& at, HintPlacement placement);
    void hideHint();

    // ---- completion ----
    // The success feedback has been shown: after `delay` seconds the covering half of the
    // transition runs and finishLevel follows at its "end1". Only once per screen.
    void completeLevel(double delay = kCompletionDelay);
    // Records and leaves now, without the transition (level 2's tap on its close-up).
    void completeNow();
    // The variant recorded in framePosArray by levels 1, 2, 5, 6 and 7.
    double selectedItem_ = std::numeric_limits<double>::quiet_NaN();

    // ---- leaving ----
    void destroyScreen();

    rt::MovieClipPtr button(std::string_view name) const;

    // Bound by shellArt (the hint optionally: a level that needs it names it in its own table).
    rt::MovieClipPtr homeBtn_, moregamesBtn_, logoBtn_, soundBtn_, nextlvlBtn_, rateBtn_, hint_;
    rt::DisplayObjectPtr ad_;

  private:
    void addButtonsEvents();
    void setSoundState();
    void nextLevel();
    void finishLevel();

    std::array<rt::MovieClipPtr, 6> row() const;

    LevelCallbacks callbacks_;
    ButtonRow buttonRow_;

    int levelNumber_ = 0;
    int step_ = 1;
    std::map<std::string, StepHandler, std::less<>> handlers_;
    Completion completion_ = Completion::None;
    rt::TweenHandle pendingCompletion_;
};

} // namespace cls::screens
