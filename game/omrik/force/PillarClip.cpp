/*
 * Records a clip's base geometry when it reaches the stage and reapplies it, multiplied by the
 * pillar's ratios, on the pillar's EVENT_RENDER. The constructor's listener calls engrave before
 * setResizeable, so base values are in place when the redraw is registered. draw checks for a live
 * pillar and then runs translate, resize and onRedraw; translate and resize use the pillar
 * unchecked, so a direct call needs one alive.
 */
#include "omrik/force/PillarClip.h"

namespace omrik::force {
PillarClip::PillarClip(const wit::CorePtr& core) : pillar_(std::dynamic_pointer_cast<Pillar>(core)) {
    const rt::ListenerKey key(this, "engrave");
    addEventListener(rt::EventType::AddedToStage, key,
                     [this, key](rt::Event&) {
                         removeEventListener(rt::EventType::AddedToStage, key);
                         engrave();
                         // Registration waits until now because it needs a shared_ptr to the clip,
                         // which does not exist yet in the constructor.
                         setResizeable(resizeable_);
                     },
                     {.priority = 3});
}

void PillarClip::setResizeable(bool on) {
    resizeable_ = on;
    auto p = pillar();
    if (!p) return;
    if (!on) {
        redraw_ = {};
        return;
    }
    if (redraw_.connected()) return;
    std::weak_ptr<PillarClip> weak = std::static_pointer_cast<PillarClip>(self());
    redraw_ = p->addEventListener(wit::Core::EVENT_RENDER,
                                  [weak](rt::Event&) {
                                      if (auto clip = weak.lock()) clip->draw();
                                  },
                                  {.priority = 2});
}

void PillarClip::engrave() {
    baseX = x();
    baseY = y();
    baseWidth = width();
    baseHeight = height();
    baseScaleX = scaleX();
    baseScaleY = scaleY();
    engraved_ = true;
}

void PillarClip::draw() {
    // Before engraving there is nothing to place it from.
    if (!pillar() || !resizeable_ || !engraved_ || (resizeOnce && redrawnOnce_)) return;
    translate();
    resize();
    onRedraw();
    redrawnOnce_ = true;
}

void PillarClip::translate() {
    auto p = pillar();
    setPosition(baseX * p->ratioX, baseY * p->ratioY);
}

void PillarClip::resize() {
    auto p = pillar();
    if (constantProportions) {
        // A minRatio of 0.756 gives int(76.6) / 100 = 0.76, and exactly 1 gives 1.01.
        double s = static_cast<int>(p->minRatio * 100 + 1) / 100.0;
        setScaleX(s * baseScaleX);
        setScaleY(s * baseScaleY);
    } else {
        setScaleX(p->ratioX * baseScaleX);
        setScaleY(p->ratioY * baseScaleY);
    }
}

void PillarClip::clearBaseScaling() { baseScaleX = baseScaleY = 1; }

void PillarClip::playSound(std::string sound) {
    auto p = pillar();
    auto manager = p ? p->soundManager.lock() : nullptr;
    if (!stage() || !manager) return;
    sounds.rebirth(*manager, std::move(sound));
}

void PillarClip::stackSound(std::string sound) {
    // Stored before the manager is looked up, so the sound stays in sounds even when there is no
    // manager to play it.
    sounds.addSound(std::move(sound));
    auto p = pillar();
    if (auto manager = p ? p->soundManager.lock() : nullptr) manager->play(sounds);
}

void PillarClip::registerAndRefresh() {
    setResizeable(true);
    // The current position becomes the base and is then multiplied: at ratioX 2, x = 100 moves to
    // 200. The clip must therefore stand at its unscaled position before this call.
    engrave();
    draw();
}

} // namespace omrik::force
