// The 500-clip scene: our display tree against a plain SDL loop drawing the same triangles and text
// textures, on SDL's software renderer at 1280x800 (offscreen video unless SDL_VIDEODRIVER says
// otherwise). Prints the mean ms per frame of both, their ratio, the tree's update-only cost and the
// time from start to the first frame on screen. Both scenes move their clips with the same
// hand-written quadratic ease-out from the same random stream, so they draw the same frames.
//
//   frame_bench [--clips N] [--frames N] [--shot prefix]   (--shot saves the first measured frame of
//   each scene as prefix-tree.png and prefix-plain.png)
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Font.h"
#include "runtime/render/Tessellator.h"
#include "runtime/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 800;
constexpr int kWarmup = 30;
constexpr double kDt = 1.0 / 30.0;
constexpr double kRadToDeg = 180.0 / M_PI;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// One clip's four driven values, in the scene's terms (x, y in stage pixels, rotation in radians).
struct Values {
    double x = 0, y = 0, scale = 1, rotation = 0;
};

struct Random {
    std::mt19937 rng{42};
    double range(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    Values target() { return {range(0, kWidth), range(0, kHeight), range(0.5, 1.5), range(0, 6.28)}; }
    double duration() { return range(0.5, 2.0); }
    unsigned colour() { return unsigned(range(0, 1) * 0xffffff); }
};

// Where a clip stands for the scene's values: the first of a group at (x, y), nested ones offset.
rt::Matrix placement(const Values& v, bool nested) {
    double x = nested ? 5 + (v.x - 640) * 0.1 : v.x;
    double y = nested ? 5 + (v.y - 400) * 0.1 : v.y;
    return rt::Matrix::compose(x, y, v.scale, v.scale, v.rotation * 0.1 * kRadToDeg);
}

void drawClipArt(rt::Graphics& g, unsigned colour) {
    g.beginFill(colour);
    g.drawRoundRect(-30, -20, 60, 40, 16);
    g.beginFill(0xffffff);
    g.drawEllipse(-12, -13, 24, 16);
    g.endFill();
}

// A clip's four values on their way to a random target; picks the next target on arrival.
struct Motion {
    Values from, to, now;
    double elapsed = 0, duration = 1;

    void start(Random& random) {
        from = now;
        to = random.target();
        duration = random.duration();
        elapsed = 0;
    }
    void step(Random& random) {
        elapsed += kDt;
        double t = std::min(1.0, elapsed / duration);
        double e = t * (2 - t); // quadratic ease-out
        auto lerp = [e](double a, double b) { return a + (b - a) * e; };
        now = {lerp(from.x, to.x), lerp(from.y, to.y), lerp(from.scale, to.scale),
               lerp(from.rotation, to.rotation)};
        if (t >= 1) start(random);
    }
};

// ---- the display tree ----

struct TreeScene {
    rt::StagePtr stage = rt::make<rt::Stage>(kWidth, kHeight);
    std::vector<rt::MovieClipPtr> clips;
    std::vector<Motion> motions;
    Random random;

    explicit TreeScene(int n) {
        stage->setBackgroundColor({230, 230, 242, 255});
        motions.resize(n);
        for (int i = 0; i < n; ++i) {
            auto clip = rt::make<rt::MovieClip>();
            drawClipArt(clip->graphics(), random.colour());
            auto label = rt::make<rt::TextField>();
            label->setDefaultTextFormat({.font = "DejaVu Sans", .size = 14, .color = 0x000000});
            label->setAutoSize(rt::TextAutoSize::Left);
            label->setText("item" + std::to_string(i + 1));
            // The text's top-left corner at (-24, 4), inside the field's gutter.
            label->setPosition(-24 - rt::TextField::kGutter, 4 - rt::TextField::kGutter);
            clip->addChild(label);
            if (i % 5 != 0)
                clips.back()->addChild(clip);
            else
                stage->addChild(clip);
            clips.push_back(clip);
            motions[i].now = random.target();
        }
        for (auto& m : motions) m.start(random);
        apply();
    }

    void apply() {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const Values& v = motions[i].now;
            bool nested = i % 5 != 0;
            clips[i]->setPosition(nested ? 5 + (v.x - 640) * 0.1 : v.x, nested ? 5 + (v.y - 400) * 0.1 : v.y);
            clips[i]->setScale(v.scale);
            clips[i]->setRotation(v.rotation * 0.1 * kRadToDeg);
        }
    }

    void update() {
        for (auto& m : motions) m.step(random);
        apply();
        stage->advanceFrame();
    }
};

// ---- the plain loop ----

struct PlainClip {
    Motion motion;
    SDL_Texture* text = nullptr;
    int textW = 0, textH = 0;
    std::vector<SDL_Vertex> art; // in the clip's own space
    std::vector<int> indices;
};

struct PlainScene {
    std::vector<PlainClip> clips;
    Random random;
    std::vector<SDL_Vertex> scratch;

    PlainScene(int n, SDL_Renderer* r) {
        TTF_Font* font = static_cast<TTF_Font*>(rt::Fonts::get("DejaVu Sans", 14)->handle());
        clips.resize(n);
        for (int i = 0; i < n; ++i) {
            PlainClip& c = clips[i];
            rt::Graphics g;
            drawClipArt(g, random.colour());
            rt::Mesh mesh = rt::tessellate(g.paths());
            for (auto& v : mesh.vertices)
                c.art.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
            c.indices = mesh.indices;
            std::string label = "item" + std::to_string(i + 1);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, label.c_str(), {0, 0, 0, 255});
            c.text = SDL_CreateTextureFromSurface(r, s);
            SDL_SetTextureBlendMode(c.text, SDL_BLENDMODE_BLEND);
            c.textW = s->w;
            c.textH = s->h;
            SDL_FreeSurface(s);
            c.motion.now = random.target();
        }
        for (auto& c : clips) c.motion.start(random);
    }
    ~PlainScene() {
        for (auto& c : clips) SDL_DestroyTexture(c.text);
    }

    void update() {
        for (auto& c : clips) c.motion.step(random);
    }

    void render(SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 230, 230, 242, 255);
        SDL_RenderClear(r);
        rt::Matrix m;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            PlainClip& c = clips[i];
            rt::Matrix local = placement(c.motion.now, i % 5 != 0);
            m = i % 5 == 0 ? local : m * local;
            scratch.clear();
            for (const SDL_Vertex& v : c.art) {
                SDL_Vertex o = v;
                o.position = {float(m.a * v.position.x + m.c * v.position.y + m.tx),
                              float(m.b * v.position.x + m.d * v.position.y + m.ty)};
                scratch.push_back(o);
            }
            SDL_RenderGeometry(r, nullptr, scratch.data(), int(scratch.size()), c.indices.data(),
                               int(c.indices.size()));
            SDL_Vertex quad[4];
            const double xs[4] = {-24, -24.0 + c.textW, -24.0 + c.textW, -24};
            const double ys[4] = {4, 4, 4.0 + c.textH, 4.0 + c.textH};
            const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                rt::Point p = m.apply({xs[k], ys[k]});
                quad[k] = {{float(p.x), float(p.y)}, {255, 255, 255, 255}, {us[k], vs[k]}};
            }
            static const int qi[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, c.text, quad, 4, qi, 6);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    Clock::time_point start = Clock::now();
    int clips = 500, frames = 600;
    std::string shot;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--clips"))
            clips = std::max(5, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--frames"))
            frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--shot"))
            shot = argv[++i];
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("frame_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!sdl) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    double firstFrameMs = 0, treeMs = 0, plainMs = 0, updateMs = 0;
    std::string rendererName;
    int drawCalls = 0, triangles = 0;
    {
        auto renderer = std::make_unique<rt::SdlRenderer>(sdl);
        rendererName = renderer->name();
        TreeScene tree(clips);
        renderer->render(*tree.stage, kWidth, kHeight);
        SDL_RenderPresent(sdl);
        firstFrameMs = msSince(start);

        for (int i = 0; i < kWarmup; ++i) {
            tree.update();
            renderer->render(*tree.stage, kWidth, kHeight);
            SDL_RenderPresent(sdl);
        }
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) {
            tree.update();
            renderer->render(*tree.stage, kWidth, kHeight);
            SDL_RenderPresent(sdl);
        }
        treeMs = msSince(t0) / frames;
        if (!shot.empty()) {
            TreeScene again(clips);
            for (int i = 0; i <= kWarmup; ++i) again.update();
            renderer->render(*again.stage, kWidth, kHeight);
            renderer->saveScreenshot(shot + "-tree.png");
        }
        drawCalls = renderer->stats().drawCalls;
        triangles = renderer->stats().triangles;

        auto u0 = Clock::now();
        for (int i = 0; i < frames; ++i) tree.update();
        updateMs = msSince(u0) / frames;
    }
    {
        PlainScene plain(clips, sdl);
        for (int i = 0; i < kWarmup; ++i) {
            plain.update();
            plain.render(sdl);
            SDL_RenderPresent(sdl);
        }
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) {
            plain.update();
            plain.render(sdl);
            SDL_RenderPresent(sdl);
        }
        plainMs = msSince(t0) / frames;
        if (!shot.empty()) {
            PlainScene again(clips, sdl);
            for (int i = 0; i <= kWarmup; ++i) again.update();
            again.render(sdl);
            rt::SdlRenderer reader(sdl);
            reader.saveScreenshot(shot + "-plain.png");
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();

    std::printf("%d-clip scene, %dx%d, renderer \"%s\", %d frames after %d warm-up\n", clips, kWidth, kHeight,
                rendererName.c_str(), frames, kWarmup);
    std::printf("  plain SDL loop      %8.3f ms/frame\n", plainMs);
    std::printf(
        "  display tree        %8.3f ms/frame   ratio %.2f (goal <= 1.5)   %d draw calls, %d triangles\n",
        treeMs, treeMs / plainMs, drawCalls, triangles);
    std::printf("  tree update only    %8.3f ms/frame   (goal < 1)\n", updateMs);
    std::printf("  start-up to first frame %6.1f ms\n", firstFrameMs);
    return 0;
}
