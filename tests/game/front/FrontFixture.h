#pragma once
// The whole game started headless in this process on a fresh store, as the executable starts it,
// with the engine drawing. The setup itself is the game tests' shared one.
#include "Main.h"
#include "cls/ScreenManager.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/screens/LevelScreen.h"
#include "cls/screens/TitleScreen.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "runtime/app/Engine.h"
#include "runtime/app/System.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/TweenEngine.h"
#include "support/GameFixture.h"

namespace fronttest {

class FrontTest : public testsupport::GameTest {
  protected:
    FrontTest() : GameTest({.draw = true}) {}
};

} // namespace fronttest
