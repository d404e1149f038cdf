#pragma once
// Level 7, the household shelves (FindItemScreen): twenty-five items in the open. It is given no
// ninth argument: its next-level button leaves like home_btn.
#include "cls/screens/FindItemScreen.h"

namespace cls::screens {

class Level7Screen : public Level<Level7Screen, FindItemScreen<25>> {
  public:
    static constexpr Setup kSetup{.className = "Level7Screen", .aisle = Aisle::Shelves};
    using Level::Level;
};

} // namespace cls::screens
