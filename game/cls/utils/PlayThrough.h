#pragma once
// Plays a clip once through from a frame and holds it on its last frame, whether its art loops or
// not: the stars, the bun and the sauces of the levels.
//
// onFrame(frame) runs once for every frame the clip enters after `from`, after the clips have
// advanced (from the per-frame event), the last frame included, when the clip has already been
// stopped there. `from` must come before the last frame. A second playThrough of the same clip
// replaces the first. The returned connection is the per-frame listener: a screen puts it in its
// bag, so leaving takes it with the rest of its wiring.
#include "runtime/display/MovieClip.h"
#include "runtime/events/Connection.h"

#include <functional>

namespace cls::utils {

rt::Connection playThrough(const rt::MovieClipPtr& clip, int from,
                           std::function<void(int frame)> onFrame = {});

} // namespace cls::utils
