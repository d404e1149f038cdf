#pragma once
// A ratio-driven clip that fills the game area: with constant proportions it covers it (the larger
// ratio, cut to hundredths), without them it stretches to it and reports the ratios in an
// "event_resize" SpecialEvent.
#include "omrik/force/PillarClip.h"

namespace omrik::force::base {

// The parameter of a Background's "event_resize".
struct ResizeRatios {
    double ratioX;
    double ratioY;
};

class Background : public PillarClip {
  public:
    explicit Background(const wit::CorePtr& core) : PillarClip(core) {}
    void resize() override;
};

} // namespace omrik::force::base
