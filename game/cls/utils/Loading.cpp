/*
 * Shows one timed busy clip on the stage, with destroy() as the common way out for the timer, a
 * caller and a replacement.
 */
#include "cls/utils/Loading.h"

#include "cls/data/Repository.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Tracer.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace cls::utils {

void Loading::show(double seconds) {
    Tracer::log("[LOADER]:", "Show Loader!");
    // Before the checks below, so the old clip goes even when no new one can be made.
    if (indicator_) destroy();
    rt::Stage* stage = data::Repository::STAGE_REF;
    auto clip = AssetLibrary::get().createClip(kSymbol);
    if (!clip || !stage) return;
    indicator_ = clip;
    stage->addChild(clip);
    autoRemove_ = rt::Tween::delayedCall(seconds, [] { destroy(); });
}

void Loading::reset() {
    indicator_.reset();
    autoRemove_ = {};
}

void Loading::destroy() {
    Tracer::log("[LOADER]:", "Destroy loader!");
    // Otherwise an old timer could remove a later indicator.
    autoRemove_.kill();
    auto clip = std::move(indicator_);
    indicator_.reset();
    if (clip && clip->parent()) clip->parent()->removeChild(*clip);
}

} // namespace cls::utils
