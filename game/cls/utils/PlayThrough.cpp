#include "cls/utils/PlayThrough.h"

#include "runtime/events/Event.h"

namespace cls::utils {

rt::Connection playThrough(const rt::MovieClipPtr& clip, int from, std::function<void(int frame)> onFrame) {
    const rt::ListenerKey key(clip.get(), "playThrough");
    clip->removeEventListener(rt::EventType::EnterFrame, key);
    clip->gotoAndPlay(from);
    // The listener lives on the clip itself, so the raw pointer cannot outlive it.
    rt::MovieClip* played = clip.get();
    int seen = clip->currentFrame();
    return clip->addEventListener(rt::EventType::EnterFrame, key,
                                  [played, seen, key, onFrame = std::move(onFrame)](rt::Event&) mutable {
                                      const int frame = played->currentFrame();
                                      // Off the stage (or stopped by someone else) the clip does not move:
                                      // nothing to report.
                                      if (frame == seen) return;
                                      seen = frame;
                                      if (frame < played->totalFrames()) {
                                          if (onFrame) onFrame(frame);
                                          return;
                                      }
                                      played->stop();
                                      // Off before the last call, which may play the clip again (the dispatch
                                      // keeps this handler alive to its end).
                                      auto last = onFrame;
                                      played->removeEventListener(rt::EventType::EnterFrame, key);
                                      if (last) last(frame);
                                  });
}

} // namespace cls::utils
