/*
 * Holds the screen for a fixed time and then swaps it for the loading screen. start() schedules
 * leave(), which stops the running tweens, has the manager drop this screen and adds the next one,
 * in that order.
 */
#include "cls/screens/SplashScreen.h"

#include "cls/data/Repository.h"
#include "cls/utils/Tracer.h"
#include "runtime/tween/TweenEngine.h"

namespace cls::screens {

// addLoadingScreen and destroyParent are needed both in the base's list and in the members, so
// they are copied into the list first and moved afterwards; the others are moved straight on.
SplashScreen::SplashScreen(Callback addLoadingScreen, Callback addTitleScreen, Callback addLevelScreen,
                           Callback addLevel0Screen, Callback addLevel1Screen, Callback addLevel2Screen,
                           Callback addLevel3Screen, Callback addLevel4Screen, Callback addLevel5Screen,
                           Callback addLevel6Screen, Callback addLevel7Screen, Callback addLevel8Screen,
                           Callback addLevel9Screen, Callback addLevel10Screen, Callback addLevel11Screen,
                           Callback addLevel12Screen, Callback destroyParent)
    : Placeholder("SplashScreen",
                  {addLoadingScreen, std::move(addTitleScreen), std::move(addLevelScreen),
                   std::move(addLevel0Screen), std::move(addLevel1Screen), std::move(addLevel2Screen),
                   std::move(addLevel3Screen), std::move(addLevel4Screen), std::move(addLevel5Screen),
                   std::move(addLevel6Screen), std::move(addLevel7Screen), std::move(addLevel8Screen),
                   std::move(addLevel9Screen), std::move(addLevel10Screen), std::move(addLevel11Screen),
                   std::move(addLevel12Screen), destroyParent}),
      addLoadingScreen_(std::move(addLoadingScreen)), destroyParent_(std::move(destroyParent)) {}

void SplashScreen::start() {
    data::Repository::currentScreen = "SplashScreen";
    delayedCall(kShowSeconds, [this] { leave(); });
}

void SplashScreen::leave() {
    // The manager lets go of this screen in destroyParent; stay alive to the end of the hand-over.
    auto keep = self();
    utils::Tracer::log("[TRACE]:", " Destroy  ", "SplashScreen");
    // Runs before the hand-over, so that nothing the loading screen starts, its own delayed call
    // included, is stopped.
    rt::TweenEngine::main().killAll();
    destroyParent_();
    addLoadingScreen_();
}

} // namespace cls::screens
