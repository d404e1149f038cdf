#pragma once
// A hidden 200x200 window with SDL's software renderer and a stage to draw; pixels are read back
// after each frame.
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace rt::test {

constexpr int kOutput = 200;

class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Without this the offscreen driver backs the window with a GL texture, loading a GL stack
        // that leaks; the software renderer wants a plain surface anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    void SetUp() override {
        window_ = SDL_CreateWindow("render", 0, 0, kOutput, kOutput, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl_);
        stage = make<Stage>(kOutput, kOutput);
        stage->setBackgroundColor({255, 255, 255, 255});
        tap_ = Log::addTap([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override {
        Log::removeTap(tap_);
        renderer.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
    }

    PixelImage frame(int outputWidth = kOutput, int outputHeight = kOutput) {
        renderer->render(*stage, outputWidth, outputHeight);
        auto img = renderer->readPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : PixelImage{};
    }

    SDL_Renderer* sdlRenderer() const { return sdl_; }

    std::unique_ptr<SdlRenderer> renderer;
    StagePtr stage;
    std::vector<std::string> logLines;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    int tap_ = 0;
};

inline std::string hex(std::uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", rgb & 0xffffff);
    return buf;
}

// Whether each channel of the pixel is within `tolerance` of rgb.
inline ::testing::AssertionResult colorNear(const PixelImage& img, int x, int y, std::uint32_t rgb,
                                            int tolerance = 8) {
    std::uint32_t p = img.at(x, y);
    for (int shift : {16, 8, 0}) {
        int got = int((p >> shift) & 0xff), want = int((rgb >> shift) & 0xff);
        if (std::abs(got - want) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << "," << y << ") is " << hex(p) << ", expected " << hex(rgb);
    }
    return ::testing::AssertionSuccess();
}

// Pixels in the rectangle that differ from rgb by more than the tolerance on any channel.
inline int countUnlike(const PixelImage& img, int x0, int y0, int x1, int y1, std::uint32_t rgb,
                       int tolerance = 24) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = img.at(x, y);
            for (int shift : {16, 8, 0})
                if (std::abs(int((p >> shift) & 0xff) - int((rgb >> shift) & 0xff)) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

} // namespace rt::test
