#pragma once
// The game's own screens, played from the game's start as a child would (a fresh store with the
// sound on and the privacy notice acknowledged, seeded random numbers), each held for a fixed
// number of frames once it has settled, or, for what moves (a transition, a scroll, a walk),
// measured from its first frame. The engine steps the frames (the update); a renderer of
// our own draws them into a software window like the headless one, so the two are timed apart.
#include <string>
#include <vector>

namespace bench {

struct ScreenOptions {
    int warmup = 30;
    int frames = 150;
    // When not empty: <folder>/<screen>.png of the first measured frame, <screen>_later.png of the last.
    std::string shotFolder;
};

struct ScreenResult {
    std::string name;
    bool reached = false;
    std::string problem;                       // why it was not reached
    double updateMs = 0;                       // per frame, means over the measured frames
    double renderMs = 0;                       // render + present
    double medianMs = 0, p95Ms = 0, maxMs = 0; // of update + render + present, over the frames
    double updateAllocations = 0;              // heap allocations per frame
    double renderAllocations = 0;
    int drawCalls = 0; // of the last measured frame
    int triangles = 0;
    int sdlTriangles = 0;    // of those, the ones SDL rasterises as triangles
    int fromLayer = 0;       // drawings of the last frame that came from the cached layer
    int drawn = 0;           // and those drawn
    int texturesCreated = 0; // over the measured frames
    double totalMs() const { return updateMs + renderMs; }
};

// Screens not reached come back with their problem; the ones after them are not tried.
std::vector<ScreenResult> runGameScreens(const ScreenOptions& options);

// The file name a screen's picture gets ("hub entrance", "_later" -> "hub_entrance_later.png").
std::string shotName(const std::string& screen, const std::string& suffix = "");

} // namespace bench
