/*
 * Builds the modules' state, makes itself the current runtime and fits either the window or the
 * headless services. The static calls of the modules find their state through one atomic pointer,
 * and each runtime remembers the one it replaced, so nested runtimes form a stack. Construction
 * and teardown both depend on when that pointer changes: the application object is built after it
 * is set, and the modules are emptied before it is put back. The lookup behind the per-runtime
 * services is here too.
 */
#include "runtime/app/Runtime.h"

#include "runtime/ads/detail/AdsState.h"
#include "runtime/app/Application.h"
#include "runtime/app/PerRuntime.h"
#include "runtime/app/detail/OwnedState.h"
#include "runtime/app/detail/ServicesState.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/app/sdl/SdlDeviceProbe.h"
#include "runtime/app/sdl/SdlLinkOpener.h"
#include "runtime/app/sdl/SdlSystemBackend.h"
#include "runtime/audio/Audio.h"
#include "runtime/audio/detail/AudioState.h"
#include "runtime/core/detail/ClockState.h"
#include "runtime/core/detail/MainQueueState.h"
#include "runtime/events/detail/EventsState.h"
#include "runtime/net/Net.h"
#include "runtime/net/detail/NetState.h"
#include "runtime/store/detail/StoreState.h"
#include "runtime/text/detail/FontsState.h"
#include "runtime/tween/TweenEngine.h"

#include <cassert>

namespace rt {

std::atomic<Runtime*> Runtime::current_{nullptr};

// The match is exact, so "Window" gives nullopt.
std::optional<BackendKind> backendKindFromName(std::string_view name) {
    if (name == "window") return BackendKind::Window;
    if (name == "headless") return BackendKind::Headless;
    return std::nullopt;
}

std::string_view backendKindName(BackendKind kind) {
    return kind == BackendKind::Window ? "window" : "headless";
}

// The argument is moved from at once, so later initialisers read options_, which is declared
// first. The former runtime is noted before the pointer changes: if B is built over A, B remembers
// A and restores it when it ends.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), previous_(current_.load()),
      events_(std::make_unique<detail::EventsState>()), clock_(std::make_unique<detail::ClockState>()),
      store_(std::make_unique<detail::StoreState>()), system_(std::make_unique<detail::SystemState>()),
      links_(std::make_unique<detail::LinksState>()), device_(std::make_unique<detail::DeviceState>()),
      fonts_(std::make_unique<detail::FontsState>(options_.fontFolder)),
      mainQueue_(std::make_unique<detail::MainQueueState>()), net_(std::make_unique<detail::NetState>()),
      ads_(std::make_unique<detail::AdsState>()), audio_(std::make_unique<detail::AudioState>()),
      tweens_(std::make_unique<TweenEngine>()), owned_(std::make_unique<detail::OwnedState>()) {
    current_ = this;
    // Set before any service or caller can start a request.
    net_->thisMachineOnly = headless();
    // An event dispatcher itself: built once this runtime is current.
    application_ = std::make_unique<Application>();
    installServices();
}

Runtime::~Runtime() {
    assert(current_ == this && "runtimes end in the reverse of the order they were built");
    tweens_->killAll();
    application_->removeAllEventListeners();
    owned_->clear();
    Audio::shutdown();
    Net::shutdown();
    ads_->client.reset();
    mainQueue_->clear();
    fonts_->open.clear();
    // Restored last, since the steps above reach this runtime through the static calls. The
    // members are destroyed after this line, when the previous runtime, or none, is already
    // current.
    current_ = previous_;
}

Runtime& Runtime::current() {
    Runtime* runtime = current_.load();
    assert(runtime && "no rt::Runtime is alive");
    return *runtime;
}

Runtime* Runtime::currentOrNull() { return current_.load(); }

namespace detail {

// Keys are compared by address. The result shares ownership, so a caller who keeps it can hold the
// service beyond the runtime's own hold. Having no runtime is a plain null here, not an assertion.
std::shared_ptr<void> findOwned(const void* key) {
    Runtime* runtime = Runtime::currentOrNull();
    if (!runtime) return nullptr;
    for (const auto& [k, service] : runtime->owned().services)
        if (k == key) return service;
    return nullptr;
}

void addOwned(const void* key, std::shared_ptr<void> service) {
    assert(!findOwned(key) && "one service of a kind per runtime");
    // Appending keeps the services in the order they were made.
    Runtime::current().owned().services.emplace_back(key, std::move(service));
}

} // namespace detail

void Runtime::installServices() {
    if (options_.backend == BackendKind::Window) {
        links_->opener = std::make_shared<SdlLinkOpener>();
        system_->backend = std::make_shared<SdlSystemBackend>();
        device_->probe = probeSdlDevice;
        // Leaves recorder_ null, which is how callers see that a window runtime keeps no record.
        return;
    }
    // One recorder serves as both link opener and system backend, so both kinds of request land in
    // the same record. The runtime keeps its own share, so the record stays readable after another
    // opener is installed.
    recorder_ = std::make_shared<headless::Recorder>();
    links_->opener = recorder_;
    system_->backend = recorder_;
    device_->probe = Device::headlessProfile;
}

} // namespace rt
