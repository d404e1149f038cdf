// Every name the front screens and the level shell read exists in the game's library, with the
// symbol, frames and labels the code expects: a missing child fails here, not in a child's hands.
#include "cls/ScreenManager.h"
#include "cls/utils/AssetLibrary.h"
#include "support/LibraryDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using testsupport::childSymbol;
using testsupport::clipDef;

rt::Library& lib() { return testsupport::gameLibrary(); }

// Keys would make the clip put the child back every frame, undoing the code's own tweens.
bool placedOnce(const std::string& clip, const std::string& child) {
    const auto* c = std::get_if<rt::ClipDef>(&lib().definition(clip)->data);
    for (const auto& ch : c->children)
        if (ch.name == child) return ch.keys.size() <= 1;
    return false;
}

struct Named {
    const char* child;
    const char* symbol;
};

TEST(FrontLibrary, TheTitleCarriesEveryNameItsCodeReads) {
    for (const char* path :
         {"bg.doors.door1", "bg.doors.door2", "character.legs", "character.cos", "character.roata1",
          "character.roata2", "character.roata3", "character.roata4", "character.head.head.mouth", "play_btn",
          "moregames_btn", "logo_btn", "sound_btn", "exit_btn", "policy_btn", "rate_btn"})
        EXPECT_TRUE(lib().hasChildPath("TitleScreen", path)) << path;
    for (Named n : {Named{"play_btn", "btn_playTS"}, Named{"moregames_btn", "moregames_btncopy"},
                    Named{"logo_btn", "btn_LOGO_LVL"}, Named{"exit_btn", "btn_closeTS"},
                    Named{"policy_btn", "policy_btn_TS_"}, Named{"rate_btn", "rate_btn_UI"}}) {
        EXPECT_EQ(childSymbol("TitleScreen", n.child), n.symbol) << n.child;
        EXPECT_EQ(lib().behaviourOf(n.symbol), "Button") << n.symbol;
    }
    // The character's parts that play on their own until stopped on frame 1.
    for (const char* part : {"legs", "cos", "roata1", "roata4"}) {
        auto symbol = childSymbol("title_character", part);
        EXPECT_GT(lib().totalFrames(symbol), 1) << part;
    }
    // The code moves and tweens these itself.
    EXPECT_TRUE(placedOnce("TitleScreen", "character"));
    EXPECT_TRUE(placedOnce("TitleScreen", "play_btn"));
    EXPECT_TRUE(placedOnce("title_head", "mouth"));
    EXPECT_EQ(lib().kindOf("stea2"), rt::SymbolKind::Clip) << "so that with pointer input off taps pass it";
    EXPECT_TRUE(lib().hasChildPath("LoadingScreen", "meter"));
    EXPECT_TRUE(lib().hasSymbol("SplashScreen"));
}

// The same tables the screens bind as they start, walked in the symbols they are dressed in.
TEST(FrontLibrary, EveryScreensArtTableIsFoundInItsSymbol) {
    const auto screens = cls::ScreenManager::art();
    EXPECT_GE(screens.size(), 2u + 13u) << "the hub, the title and the levels, then the dialogs with art";
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.symbol);
        auto made = lib().createClip(screen.symbol);
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(screen.paths.empty());
        for (const auto& p : screen.paths) {
            if (p.optional) continue;
            EXPECT_TRUE(cls::utils::artFits(*made, p)) << (p.clip ? "clip " : "") << p.path;
        }
    }
}

TEST(FrontLibrary, TheSoundButtonHasItsOffFrameLabelledStop) {
    const std::string sound = childSymbol("TitleScreen", "sound_btn");
    EXPECT_EQ(lib().totalFrames(sound), 2);
    auto labels = lib().labels(sound);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].name, "stop");
    EXPECT_EQ(labels[0].frame, 2);
    EXPECT_EQ(lib().behaviourOf(sound), "Button");
}

TEST(FrontLibrary, EveryLevelCarriesTheRowAndTheAdArea) {
    for (int n = 0; n < 13; ++n) {
        const std::string level = "Level" + std::to_string(n) + "Screen";
        SCOPED_TRACE(level);
        ASSERT_TRUE(lib().hasSymbol(level));
        for (Named r : {Named{"home_btn", "home_btn_UI"}, Named{"moregames_btn", "moregames_btncopy"},
                        Named{"logo_btn", "btn_LOGO_LVL"}, Named{"nextlvl_btn", "btn_nextLVL"},
                        Named{"rate_btn", "rate_btn_UI"}, Named{"sound_btn", "sound_btn_UI"}}) {
            EXPECT_EQ(childSymbol(level, r.child), r.symbol) << r.child;
        }
        EXPECT_TRUE(lib().hasChildPath(level, "ad"));
    }
}

} // namespace
