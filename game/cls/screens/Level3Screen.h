#pragma once
// Level 3, the burger counter: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. The ninth argument opens the next level.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level3Screen : public Level<Level3Screen> {
  public:
    // Its step machine starts at step 0.
    static constexpr Setup kSetup{.className = "Level3Screen", .firstStep = 0};
    using Level::Level;
};

} // namespace cls::screens
