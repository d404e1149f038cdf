#pragma once
// The second screen: shown for 2 s, then it hands over to the title screen. Its art's `meter`
// plays on its own.
#include "cls/Placeholder.h"

namespace cls::screens {

class LoadingScreen : public Placeholder {
  public:
    static constexpr double kShowSeconds = 2;

    LoadingScreen(Callback addTitleScreen, Callback addLevelScreen, Callback destroyParent);

  protected:
    void start() override;

  private:
    void leave();

    Callback addTitleScreen_;
    Callback destroyParent_;
};

} // namespace cls::screens
