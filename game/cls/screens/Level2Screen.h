#pragma once
// Level 2, the toy aisle: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. The ninth argument opens the next level.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level2Screen : public Level<Level2Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level2Screen"};
    using Level::Level;
};

} // namespace cls::screens
