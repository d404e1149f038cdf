#pragma once
// Level 6, finding the wanted item: for now the shell alone (its row, leaving and glitter); its steps come
// with its own game. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level6Screen : public Level<Level6Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level6Screen"};
    using Level::Level;
};

} // namespace cls::screens
