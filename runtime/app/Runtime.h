#pragma once
// The one owner of the runtime's state: the tween engine, the clock, the main-thread queue, the
// sound mixer and its channels, the network's requests, the store folder, the application services
// (system, links, device), the ad client, the fonts, the application object, and the events'
// frame-listener list and listener serial, and the services code above it keeps in it
// (PerRuntime.h). Built from one RuntimeOptions with one backend choice.
// The static calls of each module (Tween::to, TweenEngine::main(), Clock::nowMs, MainQueue::post,
// Audio::play, Net::getText, Store::open, System::..., Links::open, Device::info, Ads::client,
// Fonts::get, Application::instance) forward to the current runtime. Objects made under one runtime
// (display objects, handles, downloads) belong to it: use them while it is current.
//
// Current: the most recently built runtime still alive. Runtimes nest (a test may build one of its
// own over the one every test gets) and end in the reverse order. Calling a module while no runtime
// is alive is a programmer error (asserted), except for the cancels that handles make when they die
// (a download, a reachability monitor), which then do nothing.
//
// Backends, chosen once here:
//   Window    an SDL window with its renderer, SDL_mixer on the device SDL picks (it honours
//             SDL_AUDIODRIVER), links opened by the system, keep-awake and the landscape lock through
//             SDL, the device as SDL and the kernel describe it.
//   Headless  SDL's offscreen video with the software renderer, SDL_mixer on the dummy driver with
//             ends timed by the virtual clock and every request recorded, a headless::Recorder that
//             keeps every link and system request and opens nothing, and the fixed phone profile of
//             Device::headlessProfile().
// The video backend opens only when an Engine starts; everything else is ready on construction,
// except the mixer, which Engine::start or Audio::start starts.
//
// Teardown, in this order, with this runtime still current so that whatever dies on the way may
// still call the modules (and finds them emptied, not gone):
//   1. tweens, timelines and delayed calls are killed and their callbacks dropped
//   2. the application object's listeners are dropped
//   3. the services kept through PerRuntime go, newest first
//   4. the mixer stops: no notice comes from the audio thread any more; end handlers are dropped
//   5. network requests are dropped without callbacks
//   6. the ad client goes, with the event handlers it was given
//   7. work queued for the main thread is dropped unrun
//   8. fonts close
// then the services, the store folder, the clock and the frame-listener list go with the object.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Application;
class TweenEngine;

namespace headless {
class Recorder;
}

namespace detail {
struct AdsState;
struct AudioState;
struct ClockState;
struct DeviceState;
struct EventsState;
struct FontsState;
struct LinksState;
class MainQueueState;
struct NetState;
struct OwnedState;
struct StoreState;
struct SystemState;
} // namespace detail

enum class BackendKind { Window, Headless };

// "window" or "headless"; nullopt for anything else.
std::optional<BackendKind> backendKindFromName(std::string_view name);
std::string_view backendKindName(BackendKind kind);

struct RuntimeOptions {
    // Headless unless asked: nothing leaves the process by accident.
    BackendKind backend = BackendKind::Headless;
    // The game's folders, given by its start-up code (the runtime compiles in no game path).
    std::filesystem::path assetFolder{}; // the application descriptor (app.xml) and the art library
    std::filesystem::path soundFolder{}; // sounds.json and the files it lists
    std::filesystem::path fontFolder{};  // DejaVuSans.ttf and DejaVuSans-Bold.ttf
    // Where stores live; empty: $SHOP_STORE_DIR when set, else the platform's per-user data folder.
    std::filesystem::path storeFolder{};
    // The window's title and the stage's design size, letterboxed into the window.
    std::string title = "Shop";
    int designWidth = 1280;
    int designHeight = 800;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    // Tears down in the order above; it must be the current runtime.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; asserts that one is alive.
    static Runtime& current();
    // The current runtime, or null when none is alive.
    static Runtime* currentOrNull();

    const RuntimeOptions& options() const { return options_; }
    BackendKind backend() const { return options_.backend; }
    bool headless() const { return options_.backend == BackendKind::Headless; }
    // The headless backend's record of links and system requests; null for the window.
    headless::Recorder* recorder() const { return recorder_.get(); }

    // Each module's state, reached through that module's static calls.
    TweenEngine& tweens() { return *tweens_; }
    Application& application() { return *application_; }
    detail::ClockState& clock() { return *clock_; }
    detail::MainQueueState& mainQueue() { return *mainQueue_; }
    detail::AudioState& audio() { return *audio_; }
    detail::NetState& net() { return *net_; }
    detail::StoreState& store() { return *store_; }
    detail::SystemState& system() { return *system_; }
    detail::LinksState& links() { return *links_; }
    detail::DeviceState& device() { return *device_; }
    detail::AdsState& ads() { return *ads_; }
    detail::FontsState& fonts() { return *fonts_; }
    detail::EventsState& events() { return *events_; }
    detail::OwnedState& owned() { return *owned_; }

  private:
    void installServices();

    RuntimeOptions options_;
    Runtime* previous_ = nullptr;
    // Members go in the reverse of this order, after the teardown above has emptied them.
    std::unique_ptr<detail::EventsState> events_;
    std::unique_ptr<detail::ClockState> clock_;
    std::unique_ptr<detail::StoreState> store_;
    std::shared_ptr<headless::Recorder> recorder_;
    std::unique_ptr<detail::SystemState> system_;
    std::unique_ptr<detail::LinksState> links_;
    std::unique_ptr<detail::DeviceState> device_;
    std::unique_ptr<detail::FontsState> fonts_;
    std::unique_ptr<detail::MainQueueState> mainQueue_;
    std::unique_ptr<detail::NetState> net_;
    std::unique_ptr<detail::AdsState> ads_;
    std::unique_ptr<detail::AudioState> audio_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<detail::OwnedState> owned_;

    // Written on the main thread only; atomic because other threads post to the main queue.
    static std::atomic<Runtime*> current_;
};

} // namespace rt
