/*
 * Declares a timed screen that accepts a wide set of navigation callbacks but itself calls just
 * two of them, from leave().
 */
#pragma once
// The first screen: shown for 1 s, then it hands over to the loading screen.
#include "cls/Placeholder.h"

namespace cls::screens {

class SplashScreen : public Placeholder {
  public:
    static constexpr double kShowSeconds = 1;

    SplashScreen(Callback addLoadingScreen, Callback addTitleScreen, Callback addLevelScreen,
                 Callback addLevel0Screen, Callback addLevel1Screen, Callback addLevel2Screen,
                 Callback addLevel3Screen, Callback addLevel4Screen, Callback addLevel5Screen,
                 Callback addLevel6Screen, Callback addLevel7Screen, Callback addLevel8Screen,
                 Callback addLevel9Screen, Callback addLevel10Screen, Callback addLevel11Screen,
                 Callback addLevel12Screen, Callback destroyParent);

  protected:
    void start() override;

  private:
    void leave();

    // leave() calls destroyParent_ first and this one second, testing neither for empty, so both
    // have to be supplied.
    Callback addLoadingScreen_;
    Callback destroyParent_;
};

} // namespace cls::screens
