// The renderer on OpenGL (Mesa's llvmpipe through the offscreen driver's EGL, where there is one)
// draws the pictures the software renderer draws, within a tolerance: GL fills by pixel centres
// without SDL's truncation of vertices to whole pixels and filters text by its own rules, so
// edges may move by a pixel; a shape, colour or label in the wrong place does not pass.
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <string>

// Mesa's drivers keep what they load until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libEGL_mesa\nleak:_dri.so\nleak:libgallium\nleak:libLLVM\n";
}

namespace rt::test {
namespace {

constexpr int kSize = 200;

struct Output {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// The suppressions above match by library; a library unloaded before the leak check ends shows
// as an unknown module, so the GL libraries stay loaded to the end.
void keepGlLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"GL", "EGL", "_dri.so", "gallium", "LLVM"})
                if (name.find(part) != std::string::npos)
                    ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

bool open(Output& out, bool gl) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, gl ? "opengl" : "software");
    out.window =
        SDL_CreateWindow("gpu", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN | (gl ? SDL_WINDOW_OPENGL : 0));
    if (out.window)
        out.renderer =
            SDL_CreateRenderer(out.window, -1, gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (gl && out.renderer) keepGlLibrariesLoaded();
    return out.renderer != nullptr;
}

ShapePtr shape(unsigned rgb, double alpha, void (*draw)(Graphics&)) {
    auto s = make<Shape>();
    s->graphics().beginFill(rgb, alpha);
    draw(s->graphics());
    return s;
}

// A little of everything: opaque and translucent fills, a turned group, a stroke, a label and a
// masked panel.
StagePtr scene() {
    auto stage = make<Stage>(kSize, kSize);
    stage->setBackgroundColor({230, 230, 242, 255});
    stage->addChild(shape(0x3060c0, 1, [](Graphics& g) { g.drawRoundRect(10, 10, 90, 60, 12); }));
    stage->addChild(shape(0xe04020, 0.5, [](Graphics& g) { g.drawEllipse(60, 40, 80, 50); }));
    auto group = make<Container>();
    group->addChild(shape(0x20a040, 1, [](Graphics& g) { g.drawRect(-25, -15, 50, 30); }));
    group->addChild(shape(0xffffff, 1, [](Graphics& g) { g.drawEllipse(-8, -8, 16, 16); }));
    group->setPosition(140, 140);
    group->setRotation(25);
    stage->addChild(group);
    auto line = make<Shape>();
    line->graphics().lineStyle(4, 0x202020);
    line->graphics().moveTo(10, 190);
    line->graphics().lineTo(90, 120);
    stage->addChild(line);
    auto label = make<TextField>();
    label->setText("shop");
    label->setPosition(20, 90);
    stage->addChild(label);
    auto panel = shape(0xc0a000, 1, [](Graphics& g) { g.drawRect(110, 20, 80, 60); });
    auto window = shape(0, 1, [](Graphics& g) { g.drawRoundRect(120, 30, 60, 40, 16); });
    panel->setMask(window);
    stage->addChild(window);
    stage->addChild(panel);
    return stage;
}

std::optional<PixelImage> draw(SDL_Renderer* sdl, Stage& stage) {
    SdlRenderer renderer(sdl);
    renderer.render(stage, kSize, kSize);
    return renderer.readPixels();
}

TEST(GpuRenderer, DrawsWhatTheSoftwareRendererDrawsWithinATolerance) {
    Output gl, sw;
    if (!open(gl, true)) GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(gl.renderer, &info), 0);
    if (std::string(info.name) != "opengl") GTEST_SKIP() << "got " << info.name << " instead of OpenGL";
    ASSERT_TRUE(open(sw, false)) << SDL_GetError();
    StagePtr stage = scene();
    auto a = draw(gl.renderer, *stage);
    auto b = draw(sw.renderer, *stage);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->pixels.size(), b->pixels.size());
    // Tolerance: at most 1.5% of the pixels differ by more than 40 in a channel (the edges: 0.9%
    // here), and the mean difference is at most 2.5 a channel (1.4 here). A missing label or
    // translucent shape fails either.
    long far = 0, sum = 0;
    for (std::size_t i = 0; i < a->pixels.size(); ++i) {
        int worst = 0;
        for (int shift : {16, 8, 0}) {
            int d = std::abs(int((a->pixels[i] >> shift) & 0xff) - int((b->pixels[i] >> shift) & 0xff));
            sum += d;
            worst = std::max(worst, d);
        }
        far += worst > 40;
    }
    double n = double(a->pixels.size());
    EXPECT_LE(far / n, 0.015) << far << " pixels differ by more than 40";
    EXPECT_LE(sum / (3 * n), 2.5);
}

} // namespace
} // namespace rt::test
