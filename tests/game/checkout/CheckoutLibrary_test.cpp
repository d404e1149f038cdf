// The checkout's art carries every name, frame and placement its code reads: a missing slot, a
// looping receipt or a button class that swallows presses fails here, not in a child's hands.
#include "cls/utils/AssetLibrary.h"
#include "support/LibraryDefs.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using testsupport::childSymbol;
using testsupport::clipDef;

rt::Library& lib() { return testsupport::gameLibrary(); }

// The child entry a dotted path ends at, from Level12Screen, taking the first entry of each name.
const rt::ChildDef* entryAt(const std::string& path) {
    std::string symbol = "Level12Screen";
    const rt::ChildDef* entry = nullptr;
    size_t from = 0;
    while (from <= path.size()) {
        size_t dot = path.find('.', from);
        std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        const auto* clip = clipDef(symbol);
        if (!clip) return nullptr;
        entry = nullptr;
        for (const auto& c : clip->children)
            if (c.name == name) {
                entry = &c;
                break;
            }
        if (!entry) return nullptr;
        symbol = entry->symbol;
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return entry;
}

std::string symbolAt(const std::string& path) {
    const auto* e = entryAt(path);
    return e ? e->symbol : "";
}

using Paths = std::vector<std::string>;

// Paths written as one string, separated by blanks.
Paths words(const std::string& text) {
    Paths out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// prefix + n + suffix for n from `from` to `to`, added to `paths`.
Paths& addNumbered(Paths& paths, const std::string& prefix, int from, int to,
                   const std::string& suffix = "") {
    for (int i = from; i <= to; ++i) paths.push_back(prefix + std::to_string(i) + suffix);
    return paths;
}

TEST(CheckoutLibrary, TheScreenCarriesEveryNameTheCheckoutReads) {
    Paths paths = words(
        "bg1 bg2 bg3 limiter0 limiter1 limiter2 character.ch1 character.sac character.up character.down "
        "masa.aparat.hitZone masa.aparat.items.item masa.aparat.price masa.aparat.casa.select "
        "masa.aparat.casa.end masa.aparat.casa.chitantier masa.pos dragItem.hitZone dragItem.item "
        "prompt_pay.btn1 prompt_pay.btn2 prompt_pay.pos.cardulAnim.hitZone prompt_pay.pos.chitanta "
        "prompt_pay.pos.ok prompt_pay.pos.btn_1 prompt_pay.pos.btn_3 prompt_pay.pos.hitZone prompt_pay.cardu "
        "prompt_pay.message.pin prompt_pay.casa.sertar.hitZone sac prompt_finish done_btn stars.anim hint");
    addNumbered(paths, "character.item", 1, 5, ".item");
    addNumbered(paths, "items.item", 1, 5, ".item");
    addNumbered(paths, "items.item", 1, 5, ".hitZone");
    addNumbered(paths, "masa.items_sac.item", 1, 5, ".item");
    addNumbered(paths, "sac.items.item", 1, 5, ".item");
    addNumbered(paths, "prompt_pay.pos.pin.digit", 1, 4);
    addNumbered(paths, "prompt_pay.pos.btn", 1, 9);
    addNumbered(paths, "prompt_pay.casa.sertar.item", 1, 15);
    addNumbered(paths, "prompt_pay.casa.cash.item", 1, 15);
    for (const auto& p : paths) EXPECT_TRUE(lib().hasChildPath("Level12Screen", p)) << p;
    EXPECT_EQ(symbolAt("done_btn"), "doneButtonLVL");
    EXPECT_TRUE(lib().hasChildPath("Level12Screen", "prompt_pay.pos") &&
                lib().hasChildPath("Level12Screen", "masa.pos"));
}

// Every item clip: frame L is level L's product, its `item` with one frame per variant that level records.
TEST(CheckoutLibrary, EveryItemClipShowsEachListedLevelWithAllItsVariants) {
    const std::map<int, int> variants = {{1, 18}, {2, 14}, {3, 1},  {5, 18},
                                         {6, 9},  {7, 25}, {10, 1}, {11, 1}};
    Paths clips = words("dragItem masa.aparat.items");
    for (const char* row : {"character.item", "items.item", "masa.items_sac.item", "sac.items.item"})
        addNumbered(clips, row, 1, 5);
    for (const auto& path : clips) {
        SCOPED_TRACE(path);
        const std::string symbol = symbolAt(path);
        const auto* clip = clipDef(symbol);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->totalFrames, 11);
        EXPECT_FALSE(clip->autoPlay);
        for (auto [level, count] : variants) {
            std::optional<std::string> item;
            for (const auto& c : clip->children)
                if (c.name == "item" && c.firstFrame <= level && level <= c.lastFrame) item = c.symbol;
            ASSERT_TRUE(item) << "level " << level;
            EXPECT_EQ(lib().totalFrames(*item), count) << "level " << level;
            EXPECT_FALSE(clipDef(*item)->autoPlay) << "level " << level;
        }
    }
}

// The checkout wires these itself; the button class would add its own click sound and stop presses
// before the screen's handlers see them.
TEST(CheckoutLibrary, NothingTheCheckoutListensToIsAButtonClip) {
    Paths wired =
        words("limiter0 limiter1 limiter2 character masa.aparat.casa.select masa.aparat.casa.end "
              "masa.aparat.casa.chitantier prompt_pay.btn1 prompt_pay.btn2 prompt_pay.cardu prompt_pay.pos "
              "prompt_pay.pos.chitanta prompt_pay.pos.cardulAnim prompt_pay.pos.btn_1 prompt_pay.pos.btn_3 "
              "prompt_pay.casa.sertar sac");
    addNumbered(wired, "items.item", 1, 5);
    addNumbered(wired, "masa.items_sac.item", 1, 5);
    addNumbered(wired, "prompt_pay.pos.btn", 1, 9);
    addNumbered(wired, "prompt_pay.casa.cash.item", 1, 15);
    for (const auto& path : wired) {
        const std::string symbol = symbolAt(path);
        ASSERT_FALSE(symbol.empty()) << path;
        EXPECT_NE(lib().behaviourOf(symbol), "Button") << path;
    }
}

// The stars are the shop's shared burst, which plays on until the screen goes; the receipts and the
// scan must stop, or they would print and flash again.
TEST(CheckoutLibrary, ClipsTheCodeSetsOrPlaysStandStillUntilThenAndReceiptsAndScanStopAtTheirEnd) {
    struct Case {
        const char* path;
        int minFrames;
        bool stopsAtEnd;
    };
    for (Case c : {Case{"prompt_pay", 3, false}, Case{"prompt_pay.pos.pin.digit1", 2, false},
                   Case{"prompt_pay.casa.sertar", 1, false}, Case{"prompt_pay.casa.cash", 1, false},
                   Case{"masa.items_sac", 1, false}, Case{"masa.aparat", 2, true},
                   Case{"masa.aparat.casa.chitantier", 2, true}, Case{"prompt_pay.pos.chitanta", 2, true},
                   Case{"stars.anim", 2, false}}) {
        SCOPED_TRACE(c.path);
        const auto* clip = clipDef(symbolAt(c.path));
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->totalFrames, c.minFrames);
        EXPECT_FALSE(clip->autoPlay);
        if (c.stopsAtEnd) {
            EXPECT_TRUE(clip->playOnce);
        }
    }
    // The till's parts keep their state (price, scanned good, keys) through its scan animation.
    const auto* till = clipDef(symbolAt("masa.aparat"));
    for (const auto& c : till->children)
        if (!c.name.empty() && c.name != "beam" && c.name != "glow") {
            EXPECT_EQ(c.firstFrame, 1) << c.name;
            EXPECT_EQ(c.lastFrame, till->totalFrames) << c.name;
        }
}

TEST(CheckoutLibrary, ThePaymentPanelHoldsTheChoiceTheCardAndTheCashOnTheirFrames) {
    const auto* pay = clipDef(symbolAt("prompt_pay"));
    ASSERT_TRUE(pay);
    std::map<std::string, int> want = {{"btn1", 1},  {"btn2", 1},    {"pos", 2},
                                       {"cardu", 2}, {"message", 2}, {"casa", 3}};
    for (const auto& c : pay->children) {
        auto it = want.find(c.name);
        if (it == want.end()) continue;
        EXPECT_EQ(c.firstFrame, it->second) << c.name;
        EXPECT_EQ(c.lastFrame, it->second) << c.name;
        want.erase(it);
    }
    EXPECT_TRUE(want.empty());
}

// Dragged pieces and the card take the pointer's screen position as their own x and y, and the code
// moves and tweens these: they stand at the origin where the code needs it, and have no keys that
// would put them back every frame.
TEST(CheckoutLibrary, WhatTheCodeMovesIsPlacedOnceAndDragParentsStandAtTheOrigin) {
    for (const char* path : {"prompt_pay", "prompt_pay.casa", "prompt_pay.casa.cash"}) {
        const auto* e = entryAt(path);
        ASSERT_TRUE(e) << path;
        ASSERT_FALSE(e->keys.empty()) << path;
        const auto& k = e->keys.front();
        EXPECT_TRUE(k.x == 0 && k.y == 0 && k.scaleX == 1 && k.scaleY == 1 && k.rotation == 0) << path;
    }
    Paths moved =
        words("bg1 bg2 bg3 masa items limiter0 limiter1 limiter2 character character.ch1 sac dragItem "
              "prompt_finish hint prompt_pay.cardu prompt_pay.pos prompt_pay.message "
              "prompt_pay.pos.cardulAnim prompt_pay.casa.sertar");
    addNumbered(moved, "character.item", 1, 5);
    addNumbered(moved, "masa.items_sac.item", 1, 5);
    addNumbered(moved, "prompt_pay.casa.cash.item", 1, 15);
    for (const auto& path : moved) {
        const auto* e = entryAt(path);
        ASSERT_TRUE(e) << path;
        EXPECT_LE(e->keys.size(), 1u) << path;
    }
}

} // namespace
