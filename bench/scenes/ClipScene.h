#pragma once
// The 500-clip scene of the benchmark scenes, drawn two ways on SDL's software renderer:
//   plain loop:   as a plain SDL program draws it (flat arrays, one accumulated transform per group,
//                 opaque triangle fans with the renderer's default blend mode, each label one
//                 SDL_RenderCopyExF of a texture made once);
//   display tree: our runtime's clips, drawing and text fields through our renderer.
// Both move their clips from one random stream (seed 42) in the same order, so they draw the same
// frames. Each run opens its own window and renderer.
#include <string>

namespace bench {

struct ClipSceneOptions {
    int clips = 500;
    int warmup = 30;
    int frames = 600;
    std::string shot; // a PNG of the first measured frame, when not empty
};

struct SceneResult {
    double msPerFrame = 0; // update + render + present, mean over the measured frames
    double allocationsPerFrame = 0;
    int drawCalls = -1; // of the last frame; -1 where not counted
    int triangles = -1;
    int sdlTriangles = -1; // of those, the ones SDL rasterises as triangles
    std::string renderer;
};

SceneResult runPlainLoop(const ClipSceneOptions& options);
SceneResult runDisplayTree(const ClipSceneOptions& options);

} // namespace bench
