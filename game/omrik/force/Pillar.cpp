/*
 * Assigns the two clip-making functions once the base constructor has returned; only baseclip
 * hands its core on to the clip.
 */
#include "omrik/force/Pillar.h"

#include "omrik/force/PillarClip.h"

namespace omrik::force {

Pillar::Pillar(int width, int height, std::function<void()> onInitFinished)
    : wit::Core(width, height, std::move(onInitFinished)) {
    coreclip = [] { return rt::make<gist::CoreMovieClip>(); };
    baseclip = [](const wit::CorePtr& core) { return rt::make<PillarClip>(core); };
}

} // namespace omrik::force
