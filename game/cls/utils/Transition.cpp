#include "cls/utils/Transition.h"

#include "cls/data/Repository.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Tracer.h"
#include "runtime/core/WeakOwner.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace cls::utils {
namespace {

const char kOwner = 0;
rt::ListenerKey frameKey() { return rt::ListenerKey(&kOwner, "transitionFrame"); }

// The halves running now. Each one's per-frame handler holds only a weak pointer to its clip.
std::vector<rt::MovieClipPtr>& halves() {
    static std::vector<rt::MovieClipPtr> list;
    return list;
}

} // namespace

rt::MovieClipPtr Transition::addClip() {
    rt::Stage* stage = data::Repository::STAGE_REF;
    auto clip = AssetLibrary::get().createClip(kSymbol);
    if (!clip || !stage) return nullptr;
    stage->addChild(clip);
    halves().push_back(clip);
    return clip;
}

void Transition::finishHalf(const rt::MovieClipPtr& clip) {
    clip->removeEventListener(rt::EventType::EnterFrame, frameKey());
    if (clip->parent()) clip->parent()->removeChild(*clip);
    auto& list = halves();
    list.erase(std::remove(list.begin(), list.end(), clip), list.end());
}

void Transition::show(std::function<void()> replaceScreen, std::weak_ptr<const void> owner) {
    Tracer::log("[TRANSITION]:", " Transition started!");
    auto clip = addClip();
    if (!clip) {
        // Without the art the screens must still change.
        if (replaceScreen) replaceScreen();
        return;
    }
    clip->gotoAndPlay(1);
    std::weak_ptr<rt::MovieClip> weak = clip;
    clip->addEventListener(
        rt::EventType::EnterFrame, frameKey(),
        [weak, fn = std::move(replaceScreen), owner = rt::WeakOwner(std::move(owner))](rt::Event&) {
            auto c = weak.lock();
            if (!c || c->currentLabel() != "end1") return;
            Tracer::log("[TRANSITION]:", " Remove transition!");
            startedStatus = true;
            // The clip owns this handler: keep the function past its removal.
            auto keepFn = owner.gone() ? std::function<void()>{} : fn;
            finishHalf(c);
            if (keepFn) keepFn();
        });
}

void Transition::resume() {
    if (!startedStatus) {
        Tracer::log("[TRANSITION]:", " Transition wasn't started and will not resume!");
        return;
    }
    Tracer::log("[TRANSITION]:", " Transition continue!");
    auto clip = addClip();
    if (!clip) return;
    clip->gotoAndPlay("continue");
    // The new screen is live from its start: a rising shutter must not eat its first taps (a screen
    // opened at once, without a covering half, would otherwise be dead for a second on every later
    // visit, and a child's tap would land on whatever lies there after).
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    if (auto* stage = data::Repository::STAGE_REF) stage->raiseChild(*clip);
    std::weak_ptr<rt::MovieClip> weak = clip;
    clip->addEventListener(rt::EventType::EnterFrame, frameKey(), [weak](rt::Event&) {
        auto c = weak.lock();
        if (!c || c->currentLabel() != "end2") return;
        Tracer::log("[TRANSITION]:", "Destroy transition!");
        finishHalf(c);
    });
}

std::vector<rt::MovieClipPtr> Transition::runningClips() { return halves(); }

void Transition::reset() {
    startedStatus = false;
    auto list = halves();
    for (auto& clip : list) finishHalf(clip);
}

} // namespace cls::utils
