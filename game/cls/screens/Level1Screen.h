#pragma once
// Level 1, weighing produce (WeighingScreen): after a wrong product on the first shelf screen the arrow to
// the second squashes silently. The ninth argument opens level 2.
#include "cls/screens/WeighingScreen.h"

namespace cls::screens {

class Level1Screen : public Level<Level1Screen, WeighingScreen> {
  public:
    static constexpr Setup kSetup{.className = "Level1Screen", .nextPulse = NextPulse::Squash};
    using Level::Level;
};

} // namespace cls::screens
