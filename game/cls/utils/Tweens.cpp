#include "cls/utils/Tweens.h"

#include "cls/sound/MusicSound.h"
#include "runtime/tween/Tween.h"

namespace cls::utils {

void Tweens::popUp(const rt::DisplayObjectPtr& object) {
    object->setVisible(true);
    rt::Tween::set(object, {{"scaleX", 0}, {"scaleY", 0}});
    rt::Tween::to(object, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::BackOut});
}

void Tweens::pulse(const rt::DisplayObjectPtr& object) {
    rt::Tween::killTweensOf(object.get());
    // The sound is the tween's completion, not a call of its own: a timeline holding a call would
    // outlive an object that went away and pop every 6 s for ever.
    pulse_ = rt::Tween::timeline({.repeat = -1, .repeatDelay = 5});
    pulse_.fromTo(object, 0.25, {{"scaleX", 1.2}, {"scaleY", 1.2}}, {{"scaleX", 1}, {"scaleY", 1}},
                  {.repeat = 3, .yoyo = true, .onComplete = [] { sound::MusicSound::popSound(); }});
}

void Tweens::pulseObj(const rt::DisplayObjectPtr& object) {
    object->setVisible(true);
    rt::Tween::set(object, {{"scaleX", 1}, {"scaleY", 1}});
    // Weak: the chain must not keep a removed object alive.
    std::weak_ptr<rt::DisplayObject> weak = object;
    rt::Tween::to(object, 0.5, {{"scaleX", 0.9}, {"scaleY", 1}},
                  {.delay = 3, .onComplete = [weak] {
                       auto o = weak.lock();
                       if (!o) return;
                       rt::Tween::to(o, 0.5, {{"scaleX", 1}, {"scaleY", 0.9}}, {.onComplete = [weak] {
                                         if (auto again = weak.lock()) pulseObj(again);
                                     }});
                   }});
}

} // namespace cls::utils
