#pragma once
// Level 12, the checkout: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level12Screen : public Level<Level12Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level12Screen"};
    using Level::Level;
};

} // namespace cls::screens
