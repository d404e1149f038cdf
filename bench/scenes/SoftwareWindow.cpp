/*
 * Starts SDL's video and opens hidden windows, each with its own renderer: software, unless the
 * accelerated switch was set before the window was made. startVideo comes before the first window
 * and stopVideo after the last is destroyed. A failed window or renderer leaves renderer_ null,
 * which isOpen reports.
 */
#include "scenes/SoftwareWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

bool startVideo() {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void stopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

namespace {
bool accelerated = false;
}

void useAcceleratedRenderer(bool on) { accelerated = on; }

SoftwareWindow::SoftwareWindow() {
    window_ = SDL_CreateWindow("frame_bench", 0, 0, kWidth, kHeight,
                               SDL_WINDOW_HIDDEN | (accelerated ? SDL_WINDOW_OPENGL : 0));
    if (window_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    if (!renderer_) std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
}

SoftwareWindow::~SoftwareWindow() {
    // The renderer goes first, as it draws into the window.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

std::string SoftwareWindow::rendererName() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

} // namespace bench
