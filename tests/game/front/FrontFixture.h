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
    const char* closeWith; // the dialog's button that closes it again
};
inline constexpr RowButton kRowButtons[] = {
    {"TitleScreen", "moregames_btn", "MoreGamesPrompt", "closeBtn"},
    {"TitleScreen", "logo_btn", "MoreGamesPrompt", "closeBtn"},
    {"TitleScreen", "exit_btn", "ExitPrompt", "no"},
    {"TitleScreen", "policy_btn", "PrivacyPrompt", "ok_btn"},
    {"TitleScreen", "rate_btn", "RatePrompt", "no"},
    {"LevelScreen", "moregames_btn", "MoreGamesPrompt", "closeBtn"},
    {"LevelScreen", "logo_btn", "MoreGamesPrompt", "closeBtn"},
    {"LevelScreen", "rate_btn", "RatePrompt", "no"},
};

class FrontTest : public testsupport::GameTest {
  protected:
    FrontTest() : GameTest({.draw = true}) {}

    // Each row button of `kind` ("TitleScreen" or "LevelScreen") on `shown` (named `scope` in play
    // scripts) opens its dialog, makes a burst of glitter, and leaves the screen beneath; then
    // the sound button switches the sound off and shows its off frame, with glitter too.
    void expectTheRowOpensItsDialogs(std::string_view kind, const std::string& scope, rt::Container& shown,
                                     const std::function<void(const std::string&)>& tap) {
        for (const RowButton& b : kRowButtons) {
            if (kind != b.screen) continue;
            SCOPED_TRACE(scope + ":" + b.button);
            const int children = shown.numChildren();
            tap(scope + ":" + b.button);
            EXPECT_NE(manager->getChildByName(b.opens), nullptr);
            expectGlitter(shown.numChildren() - children);
            EXPECT_NE(shown.parent(), nullptr) << "the screen stays beneath the dialog";
            // The dialog lies over the row: answered, it gives the row back.
            tap(std::string(b.opens) + ":" + b.closeWith);
            EXPECT_EQ(manager->getChildByName(b.opens), nullptr);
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
