#pragma once
// The tap glitter of the title screen and the level screens, one shared set of effects instead of a
// copy per screen. A particle is a library "Glitter" added on top of the screen that spawned it,
// with pointer input off for it and all it holds (it never takes a click from a button below). It
// lives until its tween ends and is then removed; the screen keeps no list of them. When a screen
// leaves, its stop-all stops the particles where they are and they go with the screen.
//
// Positions are in the screen's coordinates. Every random draw is randomR, the rule of
// Use::randomRange on the program's one random source.
#include "runtime/display/Container.h"

namespace cls::utils {

class Glitter {
  public:
    Glitter() = delete;

    static constexpr const char* kSymbol = "Glitter";

    // Wires the tap burst to every click on the screen (its start-up); the screen keeps the
    // connection in its bag, which unwires it as the screen leaves. Wiring twice is one listener.
    static rt::Connection listen(rt::Container& screen);

    // The tap burst at the pointer (px, py): 5 to 10 particles starting up to 30 px right of and
    // below it at scale 0.1 or 1.1, fading to alpha 0 and growing to 1.2 over 1 s while they scatter
    // to within 100 px of it.
    static void AddNewGlitter2(rt::Container& screen, double px, double py);
    // 20 to 50 particles over the clip m, flying to the top edge in 1 s. No screen triggers it.
    static void AddNewGlitter1(rt::Container& screen, const rt::DisplayObject& m);
    // 20 to 50 particles rising from the lower left in 2.5 s. No screen triggers it.
    static void AddNewGlitterS(rt::Container& screen);
    // 20 to 30 particles around the clip m fading to 0.2 in 1.5 s; pointer input stays on.
    // The checkout's own effect; no screen triggers it.
    static void AddNewGlitter(rt::Container& screen, const rt::DisplayObject& m);

    // floor(r * (max - min + 1)) + min, r uniform in [0, 1).
    static double randomR(double min, double max);
    // The stage position of m's origin.
    static rt::Point GetLocalToGlobalPos(const rt::DisplayObject& m);

  private:
    // A new particle on top of the screen, or null when the library has no "Glitter".
    static rt::DisplayObjectPtr spawn(rt::Container& screen, bool mouseOff);
    static void OnGlitterComplete(const std::weak_ptr<rt::DisplayObject>& particle);
};

} // namespace cls::utils
