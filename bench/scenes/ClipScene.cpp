/*
 * Animates a scene of labelled clips with random tweens and times the drawing of it, once with
 * direct SDL calls and once through the runtime's display tree. Each run sets up its own window,
 * Motions, art and labels first, then hands a one-frame callback to measure(), which runs the
 * warm-up, times the frames and takes the picture. Clips hang in chains of five, each the child of
 * the one before. The art's coordinates and the chain's offset are written out in both runs, so a
 * change to one belongs in the other too.
 */
#include "scenes/ClipScene.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/sdl/SdlRenderer.h"
#include "runtime/text/Font.h"
#include "scenes/Measure.h"
#include "scenes/SoftwareWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace bench {

using namespace rt;

namespace {

// Scene time moves by this fixed step and not by the clock, so frame n shows the same state
// however long drawing takes.
constexpr float kDt = 1.0f / 30;

// One clip's four tweened values (x, y in stage pixels, rotation in radians) and its tween.
struct Motion {
    // s is the scale. r runs up to 6.28, but both runs apply a tenth of it, so a clip turns by at
    // most about 36 degrees against its parent.
    float x, y, s, r;
    // Start values (f...), target values (t...), then the scene time the tween began and its
    // length in seconds.
    float fx, fy, fs, fr, tx, ty, ts, tr, t0, d;
    SDL_Color color;
};

// Every clip's motion, drawn from the stream in the plain loop's order, so both ways of drawing
// show the same frames.
struct Motions {
    std::mt19937 rng{42};
    std::uniform_real_distribution<float> unit{0, 1};
    float t = 0;
    std::vector<Motion> clips;

    explicit Motions(int n) : clips(n) {
        for (Motion& c : clips) {
            c.x = U() * kWidth;
            c.y = U() * kHeight;
            c.s = 1;
            c.r = 0;
            // A braced list is evaluated left to right, so red, green and blue take successive
            // numbers from the stream.
            c.color = {Uint8(U() * 255), Uint8(U() * 255), Uint8(U() * 255), 255};
            retarget(c);
        }
    }
    float U() { return unit(rng); }
    // Starts a new tween from where the clip stands now. It takes exactly five numbers from the
    // stream (x, y, scale, rotation, length); one more, one fewer or another order would change
    // every later motion.
    void retarget(Motion& c) {
        c.fx = c.x, c.fy = c.y, c.fs = c.s, c.fr = c.r;
        c.tx = U() * kWidth;
        c.ty = U() * kHeight;
        c.ts = 0.5f + U();
        c.tr = U() * 6.28f;
        c.t0 = t;
        c.d = 0.5f + U() * 1.5f;
    }
    void step() {
        t += kDt;
        for (Motion& c : clips) {
            // Halfway through a tween k is 0.5 and e is 0.5 * 1.5 = 0.75. At k = 1, e is 1 too, so
            // the clip stands on its target when retarget() takes over and does not jump.
            float k = std::min(1.f, (t - c.t0) / c.d), e = k * (2 - k); // quadratic ease-out
            c.x = c.fx + (c.tx - c.fx) * e;
            c.y = c.fy + (c.ty - c.fy) * e;
            c.s = c.fs + (c.ts - c.fs) * e;
            c.r = c.fr + (c.tr - c.fr) * e;
            if (k >= 1) retarget(c);
        }
    }
};

// The first clip of a group stands at (x, y); the nested ones a tenth of the way from the centre.
double placeX(const Motion& c, bool nested) { return nested ? (c.x - 640) * 0.1 : c.x; }
// For a nested clip, y = 600 gives (600 - 400) * 0.1 = 20.
double placeY(const Motion& c, bool nested) { return nested ? (c.y - 400) * 0.1 : c.y; }

std::string labelOf(int i) { return "item" + std::to_string(i + 1); }

// Writes no file, and reports nothing, when the surface cannot be made or the pixels cannot be
// read.
void save(SDL_Renderer* r, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// Runs warm-up and measured frames of `frame`, which draws and presents one frame.
template <class Frame> SceneResult measure(const ClipSceneOptions& o, SDL_Renderer* r, Frame&& frame) {
    for (int i = 0; i < o.warmup; ++i) frame();
    std::uint64_t a0 = allocations();
    auto t0 = Clock::now();
    for (int i = 0; i < o.frames; ++i) {
        frame();
        if (i == 0 && !o.shot.empty()) {
            // The software renderer's output is the window surface, so it still holds the frame.
            auto pause = Clock::now();
            save(r, o.shot);
            // Moving the start forward by the time spent saving keeps the picture out of
            // msPerFrame.
            t0 += Clock::now() - pause;
        }
    }
    SceneResult out;
    // o.frames must be at least 1, as both means divide by it.
    out.msPerFrame = msSince(t0) / o.frames;
    out.allocationsPerFrame = double(allocations() - a0) / o.frames;
    return out;
}

} // namespace

// Gives a default result when the window does not open. The draw call and triangle counts stay at
// -1 here.
SceneResult runPlainLoop(const ClipSceneOptions& o) {
    SoftwareWindow window;
    if (!window.isOpen()) return {};
    SDL_Renderer* ren = window.renderer();
    TTF_Font* font = static_cast<TTF_Font*>(Fonts::get("DejaVu Sans", 14)->handle());
    Motions motions(o.clips);
    struct Label {
        SDL_Texture* texture;
        int w, h;
    };
    std::vector<Label> labels;
    for (int i = 0; i < o.clips; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, labelOf(i).c_str(), {0, 0, 0, 255});
        labels.push_back({SDL_CreateTextureFromSurface(ren, s), s->w, s->h});
        SDL_FreeSurface(s);
    }
    // The art in clip space: a rounded rectangle of five points per corner and a 24-point ellipse.
    std::vector<SDL_FPoint> rrect, ellipse;
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= 4; ++k) {
            // Each corner sweeps 90 degrees in steps of 22.5. The first goes from (30, -12) to
            // (22, -20), so the outline spans -30..30 by -20..20, as the tree's drawRoundRect
            // does.
            float a = (q * 90 + k * 22.5f) * 3.14159f / 180;
            float cx = (q == 0 || q == 3) ? 22 : -22, cy = q < 2 ? -12 : 12;
            rrect.push_back({cx + 8 * std::cos(a), cy - 8 * std::sin(a)});
        }
    for (int k = 0; k < 24; ++k) {
        float a = k * 6.28318f / 24;
        ellipse.push_back({12 * std::cos(a), -5 + 8 * std::sin(a)});
    }
    std::vector<SDL_Vertex> verts;
    std::vector<SDL_FPoint> tmp;
    // Appends the outline in tmp as triangles (0, i, i + 1), which fills it correctly because both
    // outlines are convex. 20 points give 18 triangles and 24 give 22, so a clip has 120 vertices.
    auto fan = [&](SDL_Color c) {
        for (std::size_t i = 1; i + 1 < tmp.size(); ++i)
            for (std::size_t k : {std::size_t(0), i, i + 1}) verts.push_back({tmp[k], c, {0, 0}});
    };
    SceneResult result = measure(o, ren, [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        motions.step();
        SDL_SetRenderDrawColor(ren, 230, 230, 242, 255);
        SDL_RenderClear(ren);
        const int n = o.clips;
        for (int i = 0; i < n; i += 5) {
            // The group's accumulated transform: each clip is its predecessor's child.
            double A = 1, B = 0, C = 0, D = 1, TX = 0, TY = 0;
            // The min() lets the last group be shorter when the count is no multiple of five.
            for (int j = i; j < std::min(i + 5, n); ++j) {
                const Motion& c = motions.clips[j];
                bool nested = j % 5 != 0;
                double px = placeX(c, nested), py = placeY(c, nested);
                double cr = std::cos(c.r * 0.1) * c.s, sr = std::sin(c.r * 0.1) * c.s;
                // The parent's matrix times the clip's own, so scale and rotation add up along the
                // chain. A point maps to (a * x + cc * y + tx, b * x + d * y + ty).
                double a = A * cr + C * sr, b = B * cr + D * sr, cc = -A * sr + C * cr, d = -B * sr + D * cr;
                double tx = A * px + C * py + TX, ty = B * px + D * py + TY;
                auto xf = [&](SDL_FPoint p) {
                    return SDL_FPoint{float(a * p.x + cc * p.y + tx), float(b * p.x + d * p.y + ty)};
                };
                // clear() keeps the capacity, so the buffers stop allocating once they have grown
                // to one clip's size.
                verts.clear();
                tmp.clear();
                for (SDL_FPoint p : rrect) tmp.push_back(xf(p));
                fan(c.color);
                tmp.clear();
                for (SDL_FPoint p : ellipse) tmp.push_back(xf(p));
                fan({255, 255, 255, 255});
                // Both shapes go out in one call; the ellipse comes later in the list and so
                // covers the rectangle.
                SDL_RenderGeometry(ren, nullptr, verts.data(), int(verts.size()), nullptr, 0);
                SDL_FPoint at = xf({-24, 4});
                SDL_FRect dst{at.x, at.y, float(labels[j].w * c.s), float(labels[j].h * c.s)};
                SDL_RenderCopyExF(ren, labels[j].texture, nullptr, &dst, std::atan2(b, a) * 180 / 3.14159,
                                  nullptr, SDL_FLIP_NONE);
                // The matrix must be replaced before TX and TY are worked out, as the offset is
                // taken in this clip's space. With no rotation, scale 1 and tx = 100, the next
                // origin is 105.
                A = a, B = b, C = cc, D = d;
                TX = tx + 5 * A + 5 * C; // the next clip is offset (5, 5) in this one's space
                TY = ty + 5 * B + 5 * D;
            }
        }
        SDL_RenderPresent(ren);
    });
    // The textures belong to the window's renderer, so they go before the window leaves scope.
    for (Label& l : labels) SDL_DestroyTexture(l.texture);
    result.renderer = window.rendererName();
    return result;
}

SceneResult runDisplayTree(const ClipSceneOptions& o) {
    SoftwareWindow window;
    if (!window.isOpen()) return {};
    SDL_Renderer* ren = window.renderer();
    SceneResult result;
    {
        // The inner block ends the renderer, stage and clips before the window whose SDL renderer
        // they draw with.
        SdlRenderer renderer(ren);
        Motions motions(o.clips);
        auto stage = make<Stage>(kWidth, kHeight);
        stage->setBackgroundColor({230, 230, 242, 255});
        std::vector<MovieClipPtr> clips;
        for (int i = 0; i < o.clips; ++i) {
            auto clip = make<MovieClip>();
            const SDL_Color& c = motions.clips[i].color;
            Graphics& g = clip->graphics();
            // Packs the colour as 0xRRGGBB: 16, 32, 48 becomes 0x102030.
            g.beginFill(unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b);
            g.drawRoundRect(-30, -20, 60, 40, 16);
            g.beginFill(0xffffff);
            g.drawEllipse(-12, -13, 24, 16);
            g.endFill();
            auto label = make<TextField>();
            label->setDefaultTextFormat({.font = "DejaVu Sans", .size = 14, .color = 0x000000});
            label->setAutoSize(TextAutoSize::Left);
            label->setText(labelOf(i));
            // The text's top-left corner at (-24, 4), inside the field's gutter.
            label->setPosition(-24 - TextField::kGutter, 4 - TextField::kGutter);
            clip->addChild(label);
            if (i % 5 != 0)
                clips.back()->addChild(clip);
            else
                stage->addChild(clip);
            // Added after the parenting above, where clips.back() must still be the predecessor:
            // clip 7 goes into clip 6, while clip 5 goes on the stage.
            clips.push_back(clip);
        }
        result = measure(o, ren, [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            motions.step();
            for (std::size_t i = 0; i < clips.size(); ++i) {
                const Motion& m = motions.clips[i];
                bool nested = i % 5 != 0;
                // The 5 is the plain loop's (5, 5) offset between a clip and the next; here the
                // parent's transform is applied by the tree.
                clips[i]->setPosition((nested ? 5 : 0) + placeX(m, nested),
                                      (nested ? 5 : 0) + placeY(m, nested));
                clips[i]->setScale(m.s);
                // The same tenth of r as in the plain loop, turned from radians into degrees.
                clips[i]->setRotation(m.r * 0.1 * 180 / M_PI);
            }
            stage->advanceFrame();
            renderer.render(*stage, kWidth, kHeight);
            SDL_RenderPresent(ren);
        });
        // Read inside the block, while the renderer still exists.
        result.drawCalls = renderer.stats().drawCalls;
        result.triangles = renderer.stats().triangles;
        result.sdlTriangles = renderer.stats().sdlTriangles;
        result.renderer = renderer.name();
    }
    return result;
}

} // namespace bench
