// Every name the dialogs read exists in the game's library, with the button symbols their code
// expects: a missing child fails here, not in a child's hands.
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

struct Names {
    const char* dialog;
    std::vector<const char*> paths;
};

TEST(PromptsLibrary, EveryDialogCarriesTheNamesItsCodeReads) {
    for (const Names& n : {
             Names{"ExitPrompt", {"yes", "no", "thumb1", "thumb2", "thumb3", "thumb4"}},
             Names{"RatePrompt", {"yes", "no", "never"}},
             Names{"PrivacyOneTimePrompt", {"ok_btn", "learn_btn"}},
             Names{"PrivacyPrompt", {"ok_btn", "learn_btn"}},
             Names{"PolicyPrompt", {"close_btn"}},
             Names{"MoreGamesPrompt",
                   {"closeBtn", "image_mc1", "image_mc2", "image_mc3", "image_mc4", "image_mc5", "image_mc6",
                    "image_mc7", "image_mc8"}},
             Names{"InterstitialPrompt", {"close", "loading", "image_mc"}},
             Names{"PreloadingPrompt", {"meter", "meter.line", "meter.lineMask"}},
         }) {
        ASSERT_TRUE(lib().hasSymbol(n.dialog)) << n.dialog;
        for (const char* path : n.paths)
            EXPECT_TRUE(lib().hasChildPath(n.dialog, path)) << n.dialog << " " << path;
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
