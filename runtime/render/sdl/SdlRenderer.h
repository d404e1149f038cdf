#pragma once
// The display tree through SDL's 2D renderer; works on every SDL renderer, the software one
// included (no custom blend modes, no render targets).
//
// Caches: a drawing's triangles live on its Graphics (keyed by version()), a bitmap's texture on its
// BitmapData (re-uploaded when version() changes), an SVG's raster on the VectorImage (redone when
// its size on the output changes by more than a quarter), a text field's run textures on the field
// (keyed by layoutVersion()), shared between fields through a table of recently used text textures.
// A drawing's fill rectangles (below) stay on its Graphics too, for the matrix they were made at.
//
// How geometry reaches SDL: on the software renderer, the pixels it would give a run of triangles
// are worked out here (runtime/render/sdl/SoftwareRaster.h) and filled as rectangles, without
// blending where opaque, and a translucent run that covers no pixel twice is copied from a block of
// its colour; masked geometry, overlapping translucent runs (strokes) and textured quads go to SDL
// as triangles, but for a turned label that moves frame after frame, which goes as one rotated
// copy of each run (nearest texel, as a plain SDL program draws it). On any other renderer (a
// GPU's) all geometry goes as triangles, opaque and translucent alike blended, so that it waits in
// one batch until a texture breaks it. Drawings wholly off the output are not drawn at all.
//
// The cached layer (software renderers only, where every pixel drawn costs): each frame first lists
// what it will draw, in order, each drawing keyed by its content (a cache's serial), its matrix,
// alpha and clip, with the output pixels it may touch. The longest run from the bottom that has
// stayed the same for three frames in a row, when it holds at least eight drawings, is kept as a
// copy of the output taken as drawing passes its end; a frame that starts with the same run copies
// it back in one blit and draws only the rest. Any change in the run (a property, frame, child,
// drawing, text or picture anywhere in it, or in what lies below it) drops it.
//
// Damage (software renderers only): while frames change little, the last frame's whole output is
// kept too. A frame's list is held against the last one's: where a drawing came, went, changed,
// moved or changed places with another, its pixels then and now are damage; everywhere else the
// same drawings cover each pixel in the same order, so it shows the same. When the damage covers
// at most half the output, the frame is that copy with each damage rectangle drawn again from the
// background up, clipped to it; the unchanged runs anywhere in the list (a dialog over a screen
// that goes on moving) thus cost nothing where nothing under or over them changed. SDL cuts
// fills, colour blocks and triangles by a clip rectangle exactly, and copies of whole textures at
// their own size; a textured drawing it would stretch, turn or cut otherwise is taken into the
// damage whole when the damage reaches it. The pixels are the ones a full drawing gives. On a
// static screen a frame is then one copy.

// Textures belong to this renderer: it destroys those still alive when it goes, so it must go
// before the SDL_Renderer it was given (which it does not own).
#include "runtime/render/Renderer.h"

#include <memory>

struct SDL_Renderer;

namespace rt {

class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(Stage& stage, int outputWidth, int outputHeight) override;
    std::optional<PixelImage> readPixels() override;
    bool saveScreenshot(const std::string& path) override;
    const RenderStats& stats() const override;
    std::string name() const override;

    // Text textures held in the shared table (for tests and the benchmark).
    std::size_t cachedTextTextures() const;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace rt
