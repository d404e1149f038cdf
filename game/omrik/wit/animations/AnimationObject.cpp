/*
 * Carries one tween from enlisting to its end. enlist() records the start values, compute() runs
 * once per frame and either counts down the delay, sets eased values through doStep(), or finishes
 * in lastCompute(). The flags hasStarted_ and active_ steer this, and they are changed before user
 * functions or links run, because those may enlist, pause or kill this same tween.
 */
#include "omrik/wit/animations/AnimationObject.h"

#include "omrik/wit/animations/Animator.h"

#include "runtime/core/Log.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"

#include <algorithm>

namespace omrik::wit::animations {

using utils::clockMs;

AnimationObject::AnimationObject(std::shared_ptr<rt::Animatable> object, double animationTime,
                                 Properties targetProperties, AnimationOptions options)
    : object(object), targetProperties(std::move(targetProperties)),
      animationTime(static_cast<int>(animationTime)), ease(std::move(options.ease)),
      endFunction(std::move(options.endFunction)), endParameters(std::move(options.endParameters)),
      onFrame(std::move(options.onFrame)), link(std::move(options.link)), id(std::move(options.id)),
      ratioGrow(options.ratioGrow), mininumDt(options.mininumDt), configuredDelay_(options.delay),
      delay_(options.delay), ratioSize_(static_cast<int>(1 / ratioGrow)) {
    if (!ease) ease = Easing::normal;
    auto* display = dynamic_cast<rt::DisplayObject*>(object.get());
    // Decided once, at construction: the object must already be on a stage for its frame rate to
    // count. At 60 frames per second this gives 16 ms.
    if (auto* stage = display ? display->stage() : nullptr)
        mininumDt = static_cast<int>(1000 / stage->frameRate());
}

void AnimationObject::pause() {
    // The flag is set even without an animator, so a link paused before its turn is paused again
    // when Animator::remove() enlists it.
    isPaused_ = true;
    if (auto animator = animator_.lock()) animator->pause(*this);
}

void AnimationObject::resume() {
    isPaused_ = false;
    if (auto animator = animator_.lock()) animator->resume(*this);
}

void AnimationObject::kill(bool doEndFunction, bool doLink) {
    hasStarted_ = false;
    auto animator = animator_.lock();
    if (!animator) return;
    // Leaving the animator may drop the last other reference to this tween; this one keeps it
    // alive until the end function has returned.
    auto keep = weak_from_this().lock();
    active_ = false;
    animator->forgetPause(*this);
    if (doLink)
        animator->remove(*this);
    else
        animator->removeAnimation(*this);
    if (doEndFunction && endFunction) {
        auto fn = endFunction;
        fn(Params(endParameters));
    }
}

// The delay is not refilled here, only in enlist(), so one that has run out does not run again.
void AnimationObject::reset() { hasStarted_ = false; }

void AnimationObject::enlist(Animator& animator) {
    double now = clockMs();
    lastTime_ = now;
    // A tween that is running takes one more step on its old path (or ends) before it restarts.
    compute(now);
    delay_ = configuredDelay_;
    active_ = true;
    hasStarted_ = false;
    // lastTime_ equals now, so nothing is taken off the delay yet; with a delay of 0 the tween
    // starts right here.
    checkDelay(now);
    animator_ = animator.weak_from_this();
    initialProperties_.clear();
    ratioData_.clear();
    auto target = object.lock();
    for (const auto& [name, value] : targetProperties) {
        // Start values are read now, before any delay has run, and a property the object cannot
        // give counts as 0. Going from 100 to 300 with ratioGrow 0.001 stores a quantum of 0.2,
        // and ratioSize_ is 1000 of them.
        double start = target ? target->getNumber(name).value_or(0) : 0;
        initialProperties_[name] = start;
        ratioData_[name] = ratioGrow * (value - start);
    }
}

void AnimationObject::compute(double now) {
    if (!hasStarted_) {
        checkDelay(now);
        return;
    }
    auto keep = weak_from_this().lock();
    auto target = object.lock();
    if (!target) {
        // Its object has gone: nothing left to animate or to report.
        hasStarted_ = active_ = false;
        if (auto animator = animator_.lock()) animator->removeAnimation(*this);
        return;
    }
    if (onFrame) {
        auto fn = onFrame;
        fn();
        if (!hasStarted_) return; // the per-frame function ended or killed it
    }
    double dt = std::max(now - timeStarted_, static_cast<double>(mininumDt));
    // A duration below mininumDt finishes on its first computed frame: with 10 ms against a
    // minimum of 20, dt is 20 and the targets are set at once.
    if (dt > animationTime) {
        lastCompute();
        return;
    }
    if (dt < 0) return;
    doStep(dt);
}

void AnimationObject::doStep(double dt) {
    auto target = object.lock();
    if (!target) return;
    for (const auto& [name, value] : targetProperties) {
        auto start = initialProperties_.find(name);
        auto step = ratioData_.find(name);
        // A target added since the last enlist has no recorded start, so it is skipped here and
        // set only by lastCompute().
        if (start == initialProperties_.end() || step == ratioData_.end()) continue;
        target->setNumber(name, ease(start->second, dt, animationTime, step->second, ratioSize_));
    }
}

void AnimationObject::checkDelay(double now) {
    if (delay_ > 0) {
        // The frame that uses up the delay does not start the tween; the next one does. With 30 ms
        // and frames of 16, the delay goes to 14, then -2, and the third frame sets the start 2 ms
        // before its own time.
        delay_ -= now - lastTime_;
        lastTime_ = now;
        return;
    }
    // The delay's overshoot moves the start back.
    timeStarted_ = now + delay_;
    hasStarted_ = true;
}

void AnimationObject::lastCompute() {
    auto keep = weak_from_this().lock();
    // Cleared before the links and the end function run: if either enlists this tween again,
    // compute() inside enlist() must not find it running and finish it a second time.
    hasStarted_ = false;
    active_ = false;
    if (auto target = object.lock())
        for (const auto& [name, value] : targetProperties) target->setNumber(name, value);
    if (auto animator = animator_.lock()) animator->remove(*this);
    if (endFunction) {
        auto fn = endFunction;
        fn(Params(endParameters));
    }
}

void AnimationObject::test() const { rt::Log::line("<<<" + toString() + " " + id); }

} // namespace omrik::wit::animations
