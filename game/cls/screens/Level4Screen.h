#pragma once
// Level 4: an aisle with no game of its own, reached only by level 3's next-level button; its art
// and the button row are all there is, and its next-level button opens level 5.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level4Screen : public Level<Level4Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level4Screen"};
    using Level::Level;
};

} // namespace cls::screens
