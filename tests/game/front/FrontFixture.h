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
#include "runtime/display/MovieClip.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "runtime/tween/TweenEngine.h"
#include "support/GameFixture.h"

#include <functional>
#include <string>
#include <string_view>

namespace fronttest {

// The row buttons that open a dialog, on every screen that carries the row.
struct RowButton {
    const char* screen;
    const char* button;
    const char* opens;
};
inline constexpr RowButton kRowButtons[] = {
    {"TitleScreen", "moregames_btn", "MoreGamesPrompt"}, {"TitleScreen", "logo_btn", "MoreGamesPrompt"},
    {"TitleScreen", "exit_btn", "ExitPrompt"},           {"TitleScreen", "policy_btn", "PrivacyPrompt"},
    {"TitleScreen", "rate_btn", "RatePrompt"},           {"LevelScreen", "moregames_btn", "MoreGamesPrompt"},
    {"LevelScreen", "logo_btn", "MoreGamesPrompt"},      {"LevelScreen", "rate_btn", "RatePrompt"},
};

class FrontTest : public testsupport::GameTest {
  protected:
    FrontTest() : GameTest({.draw = true}) {}

    // Each row button of `kind` ("TitleScreen" or "LevelScreen") on `shown` (named `scope` in play
    // scripts) opens its dialog once, makes a burst of glitter, and leaves the screen beneath; then
    // the sound button switches the sound off and shows its off frame, with glitter too.
    void expectTheRowOpensItsDialogs(std::string_view kind, const std::string& scope, rt::Container& shown,
                                     const std::function<void(const std::string&)>& tap) {
        for (const RowButton& b : kRowButtons) {
            if (kind != b.screen) continue;
            SCOPED_TRACE(scope + ":" + b.button);
            const std::string init = std::string("[TRACE]: Init ") + b.opens;
            const int before = count(init);
            const int children = shown.numChildren();
            tap(scope + ":" + b.button);
            EXPECT_EQ(count(init), before + 1);
            expectGlitter(shown.numChildren() - children);
            EXPECT_NE(shown.parent(), nullptr) << "the screen stays beneath the dialog";
        }
        const int children = shown.numChildren();
        tap(scope + ":sound_btn");
        EXPECT_FALSE(cls::data::Repository::soundStatus);
        auto sound = std::dynamic_pointer_cast<rt::MovieClip>(shown.getChildByName("sound_btn"));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->currentFrame(), 2);
        expectGlitter(shown.numChildren() - children);
    }

  private:
    static void expectGlitter(int pieces) {
        EXPECT_GE(pieces, 5) << "glitter";
        EXPECT_LE(pieces, 10) << "glitter";
    }
};

} // namespace fronttest
