/*
 * Owns the running and the paused tweens and drives the running ones from the frame loop. Each
 * change to list_ goes along with the tween's listed_ flag, and the loop starts with the first
 * entry and stops with the last. Tweens call back into remove(), pause() and resume() from inside
 * a frame, so these methods must cope with a list that changes under tick().
 */
#include "omrik/wit/animations/Animator.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace omrik::wit::animations {

using utils::clockMs;

void Animator::setMain(const Animator* other) {
    rt::Log::line("I'm the one that cannot be set!" + (other ? other->toString() : std::string("null")) +
                  " spoke.");
}

AnimationPtr Animator::add(std::shared_ptr<rt::Animatable> object, double animationTime, Properties targets,
                           AnimationOptions options) {
    return enlist(create(std::move(object), animationTime, std::move(targets), std::move(options)));
}

AnimationPtr Animator::create(std::shared_ptr<rt::Animatable> object, double animationTime,
                              Properties targets, AnimationOptions options) {
    return makeTween(std::move(object), animationTime, std::move(targets), std::move(options));
}

AnimationPtr Animator::makeTween(std::shared_ptr<rt::Animatable> object, double animationTime,
                                 Properties targets, AnimationOptions options) {
    return std::make_shared<AnimationObject>(std::move(object), animationTime, std::move(targets),
                                             std::move(options));
}

AnimationPtr Animator::enlist(AnimationPtr tween) {
    if (!tween) return tween;
    // Leaving the other animator's list also clears listed_, which lets the code below add the
    // tween to this one.
    if (auto other = tween->animator_.lock(); other && other.get() != this) other->removeAnimation(*tween);
    tween->enlist(*this);
    // Enlisting again starts afresh; a pause from before does not hold it back.
    forgetPause(*tween);
    // Checked only after tween->enlist(), since the step taken there may finish a running tween
    // and take it off the list.
    if (!tween->listed_) {
        tween->listed_ = true;
        list_.push_back(tween);
        if (list_.size() == 1) loop_.start();
    }
    return tween;
}

void Animator::remove(AnimationObject& tween) {
    removeAnimation(tween);
    // Enlisting a link that is already running can call user functions, and those may change
    // tween.link, so a copy is walked. The tween itself is off the list by now, so it may be among
    // its own links.
    auto links = tween.link;
    for (auto& next : links) {
        if (!next) continue;
        bool wasPaused = next->isPaused_;
        enlist(next);
        // enlist() has dropped the link's pause entry, so the link is paused anew and waits for
        // resume().
        if (wasPaused) {
            rt::Log::line("<> link is paused" + next->id);
            next->pause();
        }
    }
}

void Animator::removeAnimation(AnimationObject& tween) {
    if (!tween.listed_) return;
    tween.listed_ = false;
    // The caller holds the tween (a frame's snapshot or its own reference) while it leaves.
    std::erase_if(list_, [&](const AnimationPtr& t) { return t.get() == &tween; });
    if (list_.empty()) loop_.stop();
}

void Animator::pause(AnimationObject& tween) {
    tween.timePaused_ = clockMs();
    auto self = tween.shared_from_this();
    // The tween enters paused_ before it leaves list_, so the animator holds a reference to it
    // throughout.
    if (std::find(paused_.begin(), paused_.end(), self) == paused_.end()) paused_.push_back(self);
    removeAnimation(tween);
}

void Animator::resume(AnimationObject& tween) {
    auto it = std::find_if(paused_.begin(), paused_.end(),
                           [&](const AnimationPtr& t) { return t.get() == &tween; });
    if (it == paused_.end() || !tween.active_) return;
    AnimationPtr self = *it;
    paused_.erase(it);
    // Shifting both times by the pause hides it from the tween. Started at 4000, paused at 5000
    // and resumed at 7000, it gets a start of 6000 and goes on at 1000 ms; lastTime_ does the same
    // for a delay still running.
    double paused = clockMs() - tween.timePaused_;
    tween.timeStarted_ += paused;
    tween.lastTime_ += paused;
    if (!tween.listed_) {
        tween.listed_ = true;
        list_.push_back(self);
        if (list_.size() == 1) loop_.start();
    }
}

void Animator::forgetPause(AnimationObject& tween) {
    std::erase_if(paused_, [&](const AnimationPtr& t) { return t.get() == &tween; });
}

void Animator::tick() {
    double now = clockMs();
    // The copied pointers also keep tweens alive that are dropped during the frame. The check
    // below passes over those that were unlisted or went to another animator before their turn.
    auto snapshot = list_;
    for (auto& tween : snapshot)
        if (tween->listed_ && tween->animator_.lock().get() == this) tween->compute(now);
}

} // namespace omrik::wit::animations
