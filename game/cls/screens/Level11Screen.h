#pragma once
// Level 11, the head make-over: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level11Screen : public Level<Level11Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level11Screen"};
    using Level::Level;
};

} // namespace cls::screens
