#include "runtime/app/Engine.h"

#include "runtime/app/Application.h"
#include "runtime/app/Services.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"
#include "runtime/net/Net.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>

namespace rt {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(BackendOptions options)
    : options_(std::move(options)), stage_(make<Stage>(options_.designWidth, options_.designHeight)),
      pointer_(*stage_), backend_(makeSdlBackend()) {
    currentEngine = this;
}

Engine::~Engine() {
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

std::string Engine::start() {
    installAppServices(options_.headless ? ServicesMode::Headless : ServicesMode::Window);
    // Before the window exists, so a phone creates it in landscape.
    System::lockLandscape();
    std::string error = backend_->open(options_);
    started_ = error.empty();
    if (started_ && !Audio::isStarted())
        Audio::start({.backend = options_.headless ? AudioBackend::Headless : AudioBackend::Sdl});
    return error;
}

void Engine::dispatchInput() {
    std::vector<InputEvent> events;
    if (started_) backend_->pollInput(events);
    events.insert(events.begin(), queued_.begin(), queued_.end());
    queued_.clear();
    auto& app = Application::instance();
    for (const auto& e : events) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            pointer_.press(e.stage);
            break;
        case InputEvent::Kind::PointerUp:
            pointer_.release(e.stage);
            break;
        case InputEvent::Kind::PointerMove:
            pointer_.move(e.stage);
            break;
        case InputEvent::Kind::Key:
            app.keyDown(*stage_, e.key);
            break;
        case InputEvent::Kind::Activate:
            app.setActive(*stage_, true);
            break;
        case InputEvent::Kind::Deactivate:
            app.setActive(*stage_, false);
            break;
        case InputEvent::Kind::Quit:
            app.requestExit();
            break;
        }
    }
    if (started_ && !events.empty()) {
        bool hand = false;
        for (auto h = pointer_.hovered(); h && !hand; h = h->parent() ? h->parent()->self() : nullptr)
            hand = h->buttonMode();
        backend_->setHandCursor(hand);
    }
}

void Engine::frame(double dtMs) {
    dispatchInput();
    Clock::advance(dtMs);
    TweenEngine::main().update(dtMs / 1000.0);
    Audio::update();
    for (auto& fn : updaters_) fn(dtMs);
    stage_->advanceFrame();
    MainQueue::drain();
    Net::update();
    if (started_ && (options_.drawFrames || !options_.headless)) backend_->render(*stage_);
}

void Engine::run() {
    double last = backend_->wallMs();
    double pending = frameMs();
    while (!System::exitRequested()) {
        double now = backend_->wallMs();
        // After a stall, catch up at most a few frames instead of racing through them.
        pending = std::min(pending + (now - last), frameMs() * 4);
        last = now;
        if (pending >= frameMs()) {
            frame(frameMs());
            pending -= frameMs();
        } else {
            backend_->sleepMs(std::max(1.0, frameMs() - pending));
        }
    }
}

bool Engine::saveScreenshot(const std::string& path) {
    if (!started_) return false;
    return backend_->saveScreenshot(*stage_, path);
}

} // namespace rt
