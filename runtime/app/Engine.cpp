/*
 * Steps the game in whole frames: input is gathered and dispatched, then clock, tweens, sound,
 * stage, main-thread queue and network are advanced in a fixed order before drawing. The run loop
 * turns wall time into frames of equal length and uses the same frame step that other callers may
 * call directly. Polling and drawing wait until the backend has opened; without it a frame still
 * steps the game.
 */
#include "runtime/app/Engine.h"

#include "runtime/app/Application.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"
#include "runtime/net/Net.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>

namespace rt {

Engine::Engine(Runtime& runtime)
    : runtime_(runtime), stage_(make<Stage>(runtime.options().designWidth, runtime.options().designHeight)),
      pointer_(*stage_), backend_(makeSdlBackend()) {}

Engine::~Engine() = default;

std::string Engine::start() {
    // Before the window exists, so a phone creates it in landscape.
    System::lockLandscape();
    std::string error = backend_->open(runtime_.options());
    started_ = error.empty();
    if (started_ && !Audio::isStarted()) Audio::start();
    return error;
}

void Engine::dispatchInput() {
    std::vector<InputEvent> events;
    if (started_) backend_->pollInput(events);
    // Queued events go ahead of polled ones. The queue is emptied before dispatch, so input queued
    // by a handler waits for the next frame.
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
            // The first signal is kept: a later one, or a quit without a signal, does not
            // overwrite it.
            if (e.signal != 0 && stopSignal_ == 0) stopSignal_ = e.signal;
            app.requestExit();
            break;
        }
    }
    if (started_ && !events.empty()) {
        bool hand = false;
        // One ancestor in button mode is enough, so a label inside a button still shows the hand.
        for (auto h = pointer_.hovered(); h && !hand; h = h->parent() ? h->parent()->self() : nullptr)
            hand = h->buttonMode();
        backend_->setHandCursor(hand);
    }
}

void Engine::frame(double dtMs) {
    dispatchInput();
    Clock::advance(dtMs);
    runtime_.tweens().update(dtMs / 1000.0);
    Audio::update();
    stage_->advanceFrame();
    MainQueue::drain();
    Net::update();
    if (started_ && drawEveryFrame_) backend_->render(*stage_);
}

void Engine::run() {
    double last = backend_->wallMs();
    // A whole frame is pending at the start, so the first runs at once. At 25 frames a second a
    // frame is 40 ms: a 1000 ms stall is cut to 160 ms, four frames, and the rest is dropped.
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
