#pragma once
// The two-half screen transition, a library clip "transitionHolder" put on the stage above
// everything else. Its timeline covers the stage from frame 1 to the label "end1", stays covered at
// "continue" and uncovers from there to "end2".
//
//   show(fn)   the covering half: plays from frame 1; at "end1" the clip goes and fn runs, inside
//              that frame's per-frame event. fn replaces the screen and the new screen's start calls
//              resume, so the uncovering clip is on the stage before the frame is drawn. With an
//              owner (the calling screen), fn does not run once the owner has died.
//   resume()   the uncovering half: plays from "continue" to "end2", then goes. Before any covering
//              half has reached "end1" it only logs: no screen of the start-up plays it. It takes
//              no pointer input: taps reach the new screen beneath it. (The covering half does
//              take them, so a second tap cannot reach the screen being left.)
//
// startedStatus becomes true at the first "end1" and is never cleared. Each half keeps and removes
// only its own clip, and each covering half calls only its own function, so halves started on top
// of one another all finish on their own.
#include "runtime/display/MovieClip.h"

#include <functional>
#include <memory>
#include <vector>

namespace cls::utils {

class Transition {
  public:
    Transition() = delete;

    static constexpr const char* kSymbol = "transitionHolder";

    static void show(std::function<void()> replaceScreen, std::weak_ptr<const void> owner = {});
    static void resume();

    inline static bool startedStatus = false;

    // The halves on the stage now, oldest first (tests and scripts look at them).
    static std::vector<rt::MovieClipPtr> runningClips();
    // Back to the state at program start; halves still running are taken off the stage.
    static void reset();

  private:
    static rt::MovieClipPtr addClip();
    static void finishHalf(const rt::MovieClipPtr& clip);
};

} // namespace cls::utils
