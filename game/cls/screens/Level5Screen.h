#pragma once
// Level 5, weighing produce (WeighingScreen): after a wrong product on the first shelf screen the arrow to
// the second beats with a pop, as the arrow back always does. The ninth argument opens level 6.
#include "cls/screens/WeighingScreen.h"

namespace cls::screens {

class Level5Screen : public Level<Level5Screen, WeighingScreen> {
  public:
    static constexpr Setup kSetup{.className = "Level5Screen", .nextPulse = NextPulse::Beat};
    using Level::Level;
};

} // namespace cls::screens
