#pragma once
// Level 6, the pantry cupboard (FindItemScreen): nine items behind two doors, door2 first, then
// door1. It is given no ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/FindItemScreen.h"

namespace cls::screens {

class Level6Screen : public Level<Level6Screen, FindItemScreen<9>> {
  public:
    static constexpr Setup kSetup{.className = "Level6Screen", .aisle = Aisle::Cupboard};
    using Level::Level;
};

} // namespace cls::screens
