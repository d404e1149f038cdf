#pragma once
// Level 9: an aisle with no game of its own that no screen asks for; its art and the button row
// are all there is, and its next-level button leaves like home_btn.
#include "cls/screens/LevelKit.h"

namespace cls::screens {

class Level9Screen : public Level<Level9Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level9Screen"};
    using Level::Level;

  protected:
    // Nothing to start: it only hides.
    void startLevel() override { hideItems(); }
};

} // namespace cls::screens
