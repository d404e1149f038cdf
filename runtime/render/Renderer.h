#pragma once
// Draws the display tree. One implementation per graphics backend (runtime/render/sdl/); the window
// and the headless runs share the SDL one.
//
// What is drawn: the stage's background over its letterboxed rectangle (black bars around it), then
// the tree bottom child first. Transforms concatenate down the tree and alpha multiplies down it;
// invisible subtrees and objects serving as a mask are skipped; a mask clips its object to the
// mask's filled geometry (convex pieces exactly, anything else to its bounding box).
#include "runtime/display/Stage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Counts for one frame.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;       // of everything drawn, however it reached the output
    int sdlTriangles = 0;    // of those, the ones handed to the backend as triangles
    int filledRects = 0;     // opaque geometry drawn as rectangles instead
    int texturesCreated = 0; // text, bitmap and SVG uploads this frame
    int objectsDrawn = 0;
    int objectsFromLayer = 0; // drawings not drawn again: their pixels came from the cached layer
    int layerCaptures = 0;
};

// Pixels read back from the output, 0xAARRGGBB, row by row from the top left.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : pixels[std::size_t(y) * width + x];
    }
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws one frame into an output of outputWidth x outputHeight device pixels; does not present.
    virtual void render(Stage& stage, int outputWidth, int outputHeight) = 0;
    // What the output holds now (call after render and before presenting); nullopt on failure.
    virtual std::optional<PixelImage> readPixels() = 0;
    // The same, written as a PNG file; false (and one error line) on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual const RenderStats& stats() const = 0;
    virtual std::string name() const = 0;
};

} // namespace rt
