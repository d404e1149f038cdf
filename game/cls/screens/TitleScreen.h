#pragma once
// The title screen: the child pushes the trolley up to the shop, the doors slide open and the play
// button pulses in the doorway, with snow over everything, the music, the tap glitter and the row
// of buttons to the dialogs. Play leaves for the shop hub at once, without the transition.
//
// Intro, in seconds from the start; every move eases out quadratically:
//   0     character 800 px right of its place in the art; play_btn at scale 0 (it cannot be hit)
//   0-5   the character walks back to its place, the walking sound playing three times
//   5-6   it steps up to the door, at (740, 525)
//   6     the walking sound stops, the mouth squashes and springs back, legs, trolley and wheels
//         stop on frame 1; door1 slides 200 px left in 3 s, door2 200 px right in 2.5 s with the
//         doors sound
//   8.5   door2 is open: play_btn shows at full size and pulses
//
// Snow: every displayed frame each flake falls vel + 10 px and drifts xSpeed px; one that leaves
// the bottom comes back just above the top at a new x. Every 2 s all drifts turn round together.
// The stage's size is read each time it is needed.
//
// The Back key: every title start registers a key handler on the application object, and nothing
// removes it. It cancels the default action of every key and, on Back, opens the exit dialog
// unless one is open (Repository::exitPromptStatus). The handler holds the screen manager weakly
// and never the title itself, so it answers on every later screen; one that outlives its manager
// (a test's earlier game) does nothing at all.
#include "cls/Placeholder.h"
#include "cls/utils/ArtTable.h"
#include "runtime/tween/Timer.h"

#include <array>
#include <vector>

namespace cls::screens {

class TitleScreen : public Placeholder {
  public:
    // The character's stop in front of the doors, in the screen's coordinates.
    static constexpr double kDoorX = 740;
    static constexpr double kDoorY = 525;
    static constexpr double kWalkIn = 800;
    static constexpr double kDriftTurnMs = 2000;

    struct Flake {
        rt::DisplayObjectPtr clip;
        double vel = 0;    // fall speed, px per displayed frame (10 more are added as it falls)
        double xSpeed = 0; // sideways drift, px per displayed frame: -0.5 or +0.5
    };

    TitleScreen(Callback addLevelScreen, Callback addMoreGamesPrompt, Callback addExitPrompt,
                Callback addPrivacyPrompt, Callback addRatePrompt, Callback addPrivacyOneTimePrompt,
                Callback addInterstitialPrompt, Callback destroyParent);
    ~TitleScreen() override;

    // Makes the flakes (library "stea2") on top of the screen and starts them falling. The start
    // calls Snow(2, 20).
    void Snow(double speed = 3, int flakesNumber = 20);

    // In creation order.
    const std::vector<Flake>& flakes() const { return flakesVector_; }
    bool isSnowing() const { return timer_.isRunning(); }

    // Takes every title's Back-key handler off the application: a new run in the same process,
    // as tests make.
    static void removeBackKeyHandlers();

    // Its art, bound as it starts.
    static const utils::ArtTable<TitleScreen>& art();

  protected:
    void start() override;

  private:
    void addButtonsEvents();
    void onBtnClicked(rt::Event& event);
    void addExitPromptBackBtn();
    void startIntro();
    void atTheDoors();
    void fall();
    void changeMovement();
    void stopSnow();
    void leave();

    Callback addLevelScreen_;
    Callback addMoreGamesPrompt_;
    Callback addExitPrompt_;
    Callback addPrivacyPrompt_;
    Callback addRatePrompt_;
    Callback addPrivacyOneTimePrompt_;
    Callback destroyParent_;

    rt::DisplayObjectPtr character_, mouth_, door1_, door2_, playBtn_, moregamesBtn_, logoBtn_, exitBtn_,
        policyBtn_, rateBtn_;
    // The trolley's parts that play until it stops at the doors.
    rt::MovieClipPtr legs_, cos_, soundBtn_;
    std::array<rt::MovieClipPtr, 4> wheels_{};

    std::vector<Flake> flakesVector_;
    rt::Timer timer_{kDriftTurnMs};
    rt::ScopedConnection snowFall_;
    bool leaving_ = false;
};

} // namespace cls::screens
