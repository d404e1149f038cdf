#pragma once
// Level 8: an aisle with no game of its own that no screen asks for; its art and the button row
// are all there is, and its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level8Screen : public Level<Level8Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level8Screen"};
    using Level::Level;

  protected:
    // Nothing to start: it only hides.
    void startLevel() override { hideItems(); }
};

} // namespace cls::screens
