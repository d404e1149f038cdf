/*
 * Marks itself as the current screen, waits, then clears the running tweens and replaces itself
 * with the title screen.
 */
#include "cls/screens/LoadingScreen.h"

#include "cls/data/AppConfig.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "runtime/tween/TweenEngine.h"

namespace cls::screens {

LoadingScreen::LoadingScreen(Callback addTitleScreen, Callback addLevelScreen, Callback destroyParent)
    : Placeholder("LoadingScreen", {addTitleScreen, std::move(addLevelScreen), destroyParent}),
      addTitleScreen_(std::move(addTitleScreen)), destroyParent_(std::move(destroyParent)) {}

void LoadingScreen::start() {
    utils::Transition::resume();
    data::AppConfig::currentScreen = "LoadingScreen";
    delayedCall(kShowSeconds, [this] { leave(); });
}

void LoadingScreen::leave() {
    auto keep = self();
    utils::Tracer::log("[TRACE]:", " Destroy  ", "LoadingScreen");
    // Has to come before addTitleScreen_, or it would also stop tweens the new screen has just
    // started.
    rt::TweenEngine::main().killAll();
    destroyParent_();
    addTitleScreen_();
}

} // namespace cls::screens
