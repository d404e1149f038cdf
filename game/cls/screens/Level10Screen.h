#pragma once
// Level 10, the dress-up: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level10Screen : public Level<Level10Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level10Screen"};
    using Level::Level;
};

} // namespace cls::screens
