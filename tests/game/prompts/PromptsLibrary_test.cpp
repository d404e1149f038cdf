// Every name the dialogs read exists in the game's library, with the button symbols their code
// expects: a missing child fails here, not in a child's hands.
#include "cls/prompts/ExitPrompt.h"
#include "cls/prompts/InterstitialPrompt.h"
#include "cls/prompts/MoreGamesPrompt.h"
#include "cls/prompts/PolicyPrompt.h"
#include "cls/prompts/PreloadingPrompt.h"
#include "cls/prompts/PrivacyOneTimePrompt.h"
#include "cls/prompts/PrivacyPrompt.h"
#include "cls/prompts/RatePrompt.h"
#include "cls/utils/AssetLibrary.h"
#include "support/LibraryDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using testsupport::childSymbol;
using testsupport::clipDef;

rt::Library& lib() { return testsupport::gameLibrary(); }

// Each dialog's own art table, as the screen manager binds it when it dresses the dialog.
struct DialogArt {
    const char* dialog;
    std::vector<cls::utils::ArtPath> paths;
};

TEST(PromptsLibrary, EveryDialogCarriesTheNamesItsCodeReads) {
    using namespace cls::prompts;
    for (const DialogArt& d : {
             DialogArt{"ExitPrompt", ExitPrompt::artPaths()},
             DialogArt{"RatePrompt", RatePrompt::artPaths()},
             DialogArt{"PrivacyOneTimePrompt", PrivacyOneTimePrompt::artPaths()},
             DialogArt{"PrivacyPrompt", PrivacyPrompt::artPaths()},
             DialogArt{"PolicyPrompt", PolicyPrompt::artPaths()},
             DialogArt{"MoreGamesPrompt", MoreGamesPrompt::artPaths()},
             DialogArt{"InterstitialPrompt", InterstitialPrompt::artPaths()},
             DialogArt{"PreloadingPrompt", PreloadingPrompt::artPaths()},
         }) {
        ASSERT_TRUE(lib().hasSymbol(d.dialog)) << d.dialog;
        EXPECT_FALSE(d.paths.empty()) << d.dialog << " reads no art";
        for (const auto& p : d.paths) {
            if (p.optional) continue;
            EXPECT_TRUE(lib().hasChildPath(d.dialog, p.path)) << d.dialog << " " << p.path;
        }
    }
}

TEST(PromptsLibrary, AnswerButtonsAreTheNamedButtonClips) {
    struct Case {
        const char* dialog;
        const char* child;
        const char* symbol; // empty: any symbol
    };
    for (Case c : {Case{"RatePrompt", "yes", "btn_yesRATE"}, Case{"RatePrompt", "no", "btn_noRATE"},
                   Case{"RatePrompt", "never", "btn_neverRATE"},
                   Case{"PrivacyOneTimePrompt", "ok_btn", "ok_btn_privacy"},
                   Case{"PrivacyOneTimePrompt", "learn_btn", ""}, Case{"PrivacyPrompt", "ok_btn", ""},
                   Case{"PrivacyPrompt", "learn_btn", ""}, Case{"PolicyPrompt", "close_btn", ""},
                   Case{"ExitPrompt", "yes", ""}, Case{"ExitPrompt", "no", ""},
                   Case{"ExitPrompt", "thumb1", ""}, Case{"ExitPrompt", "thumb4", ""},
                   Case{"MoreGamesPrompt", "closeBtn", ""}, Case{"InterstitialPrompt", "close", ""}}) {
        std::string symbol = childSymbol(c.dialog, c.child);
        if (*c.symbol) {
            EXPECT_EQ(symbol, c.symbol) << c.dialog << " " << c.child;
        }
        EXPECT_EQ(lib().behaviourOf(symbol), "Button") << c.dialog << " " << c.child;
    }
}

TEST(PromptsLibrary, WaitingArtMovesOnItsOwn) {
    // The interstitial stops its waiting animation once a picture is on its way.
    EXPECT_GT(lib().totalFrames(childSymbol("InterstitialPrompt", "loading")), 1);
    // The picture holder starts empty: its size is the picture's, for centring.
    auto dialog = std::dynamic_pointer_cast<rt::Container>(lib().create("InterstitialPrompt"));
    ASSERT_NE(dialog, nullptr);
    auto holder = dialog->childAs<rt::Container>("image_mc");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->numChildren(), 0);
}

} // namespace
