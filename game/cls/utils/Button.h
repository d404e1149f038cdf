#pragma once
// The press feedback of the game's button clips: every library clip whose "behaviour" is "Button"
// gets it, on top of the handlers its screen registers. No code creates a Button.
//
// clang-format off
//   over     scale 1.05                                 (stopped at the button)
//   out      scale 1; a two-frame clip not on a "stop" frame goes back to frame 1   (stopped)
//   press    two frames: frame 2, and scale 0.9 when that frame is "stop";
//            otherwise both scales down by 0.1 from where they are                   (stopped)
//   release  scale 1
//   click    two frames: the second click sound, then frame 1 unless on "stop" (else scale 1);
//            otherwise the click sound and scale 1
// clang-format on
// Scales change through zero-length tweens. "Stopped" stops the event outright: containers above
// and handlers registered on the button after its own see nothing; the screen's handlers, wired
// before the button reached the stage, still run. Release and click go on as usual.
//
// The handlers are registered when the clip first reaches the stage and dropped when it first leaves
// it; a clip added again keeps only the hand pointer.
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace cls::utils {

class Button {
  public:
    Button() = delete;

    // The behaviour's name in the library's data.
    static constexpr const char* kBehaviour = "Button";

    // Binds the behaviour to every clip of the library that names it.
    static void bindTo(rt::Library& library);
    // What the binding does to one new clip.
    static void attach(rt::MovieClip& clip);
};

} // namespace cls::utils
