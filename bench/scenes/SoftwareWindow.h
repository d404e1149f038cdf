#pragma once
// A hidden window drawn by SDL's software renderer straight into the window's surface, the way the
// game's headless runs draw (offscreen video driver, no GL texture behind the surface), or by an
// accelerated one when asked. Each scene
// makes its own, so no renderer state (blend mode, colour, clip) carries over from one to the next.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace bench {

constexpr int kWidth = 1280, kHeight = 800;

// Windows made after this draw with SDL's accelerated renderer instead (SDL_RENDER_DRIVER picks
// which; on the offscreen driver, OpenGL through EGL).
void useAcceleratedRenderer(bool on);

// The hints and SDL's video; false (with a message on stderr) when there is no video.
bool startVideo();
void stopVideo();

class SoftwareWindow {
  public:
    SoftwareWindow();
    ~SoftwareWindow();
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    std::string rendererName() const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace bench
