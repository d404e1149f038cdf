/*
 * Puts an overlay and a busy indicator on the pillar, then waits on a one-shot timer whose
 * completion calls end, which takes both away and runs the caller's function.
 */
#include "more_games/FakeLoader.h"

#include "more_games/CrossPromotion.h"
#include "omrik/wit/utils/Timekeeper.h"

namespace more_games {

using omrik::wit::utils::Timekeeper;

FakeLoader::FakeLoader(CrossPromotion* crossPromo) : crossPromo(crossPromo) {
    if (crossPromo && crossPromo->structure) {
        pillar = crossPromo->structure->pillar;
        manager = crossPromo->structure->screenManager.get();
    }
}

FakeLoader::~FakeLoader() {
    // The timer's callback captures `this`, so a pending timer must not outlive the loader.
    if (timer_) Timekeeper::kill(*timer_);
}

void FakeLoader::start(std::function<void()> end_function, double time) {
    if (!pillar) return;
    if (overlay) overlay->destroy();
    if (timer_) Timekeeper::kill(*timer_);
    // A start during a run replaces the earlier end function, which is then never called.
    endFunction_ = std::move(end_function);
    overlay = rt::make<omrik::force::elements::Overlay>(pillar);
    overlay->show_time = 100;
    overlay->hide_time = 100;
    overlay->init(*pillar, pillar->gameWidth, pillar->gameHeight);
    overlay->show();
    loader_class =
        CrossPromotion::assets ? CrossPromotion::assets->loader_class() : rt::make<rt::MovieClip>();
    pillar->addChild(loader_class);
    const double cx = pillar->gameWidth / 2.0, cy = pillar->gameHeight / 2.0;
    loader_class->setPosition(cx, cy);
    overlay->setPosition(cx, cy);
    Timekeeper::summon();
    // Seconds become milliseconds: 4 gives 4000.
    timer_ = std::make_shared<omrik::wit::utils::TimerObject>(
        time * 1000, 1,
        omrik::wit::utils::TimerOptions{.onComplete = [this](const omrik::wit::Params&) { end(); }});
    Timekeeper::enlist(timer_);
}

void FakeLoader::end() {
    timer_.reset();
    if (loader_class && loader_class->parent()) loader_class->parent()->removeChild(*loader_class);
    if (overlay) overlay->destroy();
    overlay.reset();
    // The function is moved to a local first, so it may call start again, which assigns
    // endFunction_, without destroying the function being run.
    if (auto fn = std::move(endFunction_)) fn();
}

} // namespace more_games
