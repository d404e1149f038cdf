// The SDL backend: a window with a letterboxed stage, or, headless, SDL's offscreen video driver
// with the software renderer. Mouse and touch arrive as one pointer (SDL turns touches into mouse
// events); Escape and the Android Back key are Back; focus loss and backgrounding deactivate.
#include "runtime/app/Backend.h"
#include "runtime/app/StopSignals.h"
#include "runtime/core/Log.h"
#include "runtime/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace rt {
namespace {

// On a desktop without X11 or Wayland SDL would fall back to drivers that show nothing.
bool hasDisplay() {
    // Any value counts, since SDL will then use the named driver and needs no desktop variable.
    if (SDL_getenv("SDL_VIDEODRIVER")) return true; // chosen on purpose
    const char* platform = SDL_GetPlatform();
    // Only Linux is judged by its environment variables; elsewhere a missing display shows up when
    // SDL starts.
    if (std::string_view(platform) != "Linux") return true;
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

// One wording for every way of finding no display; it names the headless run that does exist.
std::string noDisplayMessage(std::string_view reason) {
    std::string message = "No display found (";
    message.append(reason);
    message.append("): the game opens a window and needs a graphical desktop. Start it from a desktop "
                   "session, or run a play script headless with --script FILE (see the README).");
    return message;
}

// open() must succeed before render(), saveScreenshot() or pollInput() are used, as they rely on
// the window and renderers it makes. The members also record how far open() got, so the destructor
// can clean up after a partial start.
class SdlBackend final : public Backend {
  public:
    ~SdlBackend() override {
        // Teardown runs from user to used: renderer_ draws through sdlRenderer_, which in turn
        // belongs to window_, and the video subsystem must outlive them all. The signal handlers
        // go last, so a Ctrl+C during teardown is still only recorded.
        renderer_.reset();

        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (handCursor_) SDL_FreeCursor(handCursor_);
        if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
        if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (watchingSignals_) StopSignals::unwatch();
    }

    // An empty string means success and any other text is the message for the player. Each early
    // return leaves what was already made in the members, for the destructor to release.
    std::string open(const RuntimeOptions& options) override {
        options_ = options;
        headless_ = options.backend == BackendKind::Headless;
        if (headless_) {
            // SDL reads these hints while it starts video and creates the window, so they must be
            // set before SDL_InitSubSystem().
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            // Otherwise the offscreen driver backs its window with a GL texture that is never freed.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // SDL's own handlers turn the signals into a quit that says neither which signal nor
            // that it was one; a headless run has no window to close, so a quit there is a signal.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            StopSignals::watch();
            // Set at once, so that a failure further down still gets its matching unwatch().
            watchingSignals_ = true;
        }
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        if (!headless_ && !hasDisplay())
            return noDisplayMessage("neither DISPLAY nor WAYLAND_DISPLAY is set");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplayMessage(SDL_GetError());
        videoInited_ = true;
        int w = options.designWidth, h = options.designHeight;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (!headless_) {
            flags |= SDL_WINDOW_RESIZABLE;
            SDL_Rect usable;
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
                // Shrinks the window to at most 90% of the usable desktop with its proportions
                // kept, and never enlarges it. A 1000x1800 design on a 1600x1000 desktop gives
                // min(1, 1.44, 0.5) = 0.5, so the window opens at 500x900. If the bounds cannot be
                // read, the design size stands.
                double fit = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
                w = static_cast<int>(w * fit);
                h = static_cast<int>(h * fit);
            }
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) return std::string("Could not open the game window: ") + SDL_GetError();
        Uint32 rflags =
            headless_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // A machine without usable acceleration still gets a window, drawn in software. Headless
        // has already asked for that renderer, so a second try would gain nothing.
        if (!sdlRenderer_ && !headless_)
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdlRenderer_) return std::string("Could not create a renderer: ") + SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);

        // A missing cursor does not fail the start; the destructor checks both pointers before
        // freeing them.
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return {};
    }

    // Appends to the caller's list without clearing it, and drains SDL's whole queue in arrival
    // order. A recorded signal is taken first, so its Quit stands ahead of the events of the same
    // poll.
    void pollInput(std::vector<InputEvent>& out) override {
        if (watchingSignals_)
            if (int signal = StopSignals::take()) out.push_back({InputEvent::Kind::Quit, {}, {}, signal});
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                // Carries no signal number, unlike the Quit above, which is how the two can be
                // told apart.
                out.push_back({InputEvent::Kind::Quit, {}});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    out.push_back({InputEvent::Kind::PointerDown, toStage(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    out.push_back({InputEvent::Kind::PointerUp, toStage(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Sent whether or not a button is held, so hovering reaches the stage as well.
                out.push_back({InputEvent::Kind::PointerMove, toStage(e.motion.x, e.motion.y)});
                break;
            case SDL_KEYDOWN:
                // Holding a key down gives one Key event, not a stream from the keyboard's
                // auto-repeat.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    out.push_back({InputEvent::Kind::Key, {}, KeyCode::Back});
                else
                    out.push_back(
                        {InputEvent::Kind::Key, {}, static_cast<KeyCode>(e.key.keysym.sym & 0xffff)});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                out.push_back({InputEvent::Kind::Deactivate, {}});
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.push_back({InputEvent::Kind::Activate, {}});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Losing focus and being minimized may both arrive for one action and are not
                    // merged here, so the receiver can see Deactivate twice in a row. The same
                    // holds for Activate below.
                    out.push_back({InputEvent::Kind::Deactivate, {}});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back({InputEvent::Kind::Activate, {}});
                    break;
                default:
                    break;
                }
                break;
            default:
                break;
            }
        }
    }

    void render(Stage& stage) override {
        int w = 0, h = 0;
        // Asked for on each frame because the window can be resized. This is the size in pixels,
        // which on a high-density display is larger than the window size.
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        renderer_->render(stage, w, h);
        SDL_RenderPresent(sdlRenderer_);
    }

    bool saveScreenshot(Stage& stage, const std::string& path) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        // Draws the stage again instead of reading what was last shown, because SDL does not keep
        // the back buffer's contents defined after a present. Nothing is presented here, so the
        // shot itself does not flip the window.
        renderer_->render(stage, w, h);
        return renderer_->saveScreenshot(path);
    }

    double wallMs() override {
        // The counter becomes a double before the division, which keeps fractions of a
        // millisecond: 1,500,000 ticks at 1,000,000,000 per second give 1.5. The starting point is
        // arbitrary, so only differences mean anything.
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency();
    }
    // Negative waits become 0, since converting a negative double to an unsigned integer is
    // undefined. Fractions are cut: 16.6 sleeps 16 ms.
    void sleepMs(double ms) override { SDL_Delay(static_cast<Uint32>(std::max(0.0, ms))); }

    void setHandCursor(bool on) override {
        // SDL is called only when the shape changes, so callers may repeat the same value freely.
        if (headless_ || on == hand_) return;
        hand_ = on;
        SDL_SetCursor(on ? handCursor_ : arrowCursor_);
    }

  private:
    // Window pixels to stage coordinates through the letterbox.
    Point toStage(int wx, int wy) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        // Mouse events come in window units while the letterbox is laid out in output pixels, so
        // the point is scaled to pixels first. With an 800x450 window, a 1600x900 output and an
        // 800x600 design, a click at (400, 225) is pixel (800, 450).
        double px = ww > 0 ? wx * double(ow) / ww : wx, py = wh > 0 ? wy * double(oh) / wh : wy;
        double scale = std::min(double(ow) / options_.designWidth, double(oh) / options_.designHeight);
        if (scale <= 0) return {px, py};
        // The bars split the leftover space evenly. In the same example scale is 1.5 and offX is
        // (1600 - 1200) / 2 = 200, so the click lands at stage (400, 300). Points on the bars are
        // not clamped and fall outside the design area, here with a negative x on the left one.
        double offX = (ow - options_.designWidth * scale) / 2,
               offY = (oh - options_.designHeight * scale) / 2;
        return {(px - offX) / scale, (py - offY) / scale};
    }

    RuntimeOptions options_;
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;

    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    bool hand_ = false;
    bool videoInited_ = false;
    bool watchingSignals_ = false;
};

} // namespace

// Construction touches nothing in SDL; that waits for open().
std::unique_ptr<Backend> makeSdlBackend() { return std::make_unique<SdlBackend>(); }

} // namespace rt
