#pragma once
// The stage core a Structure uses unless told otherwise: it makes CoreMovieClips as core clips and
// PillarClips as game clips. Ratio-driven clips follow only a Pillar.
#include "omrik/wit/Core.h"

namespace omrik::force {

class Pillar : public wit::Core {
  public:
    Pillar(int width, int height, std::function<void()> onInitFinished = {});
};

using PillarPtr = std::shared_ptr<Pillar>;

} // namespace omrik::force
