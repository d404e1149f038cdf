// The art of levels 6, 7, 10 and 11 beyond the names the art tables check: the frames the code
// counts on (one per item, per style, per option), the clips that must rest until the code moves
// them, and the library symbols the levels are named by.
#include "cls/utils/ArtTable.h"
#include "cls/utils/AssetLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Each screen's symbol made once for the test that asks, on that test's runtime.
class Screens {
  public:
    rt::MovieClipPtr partOf(const std::string& screen, const std::string& path) {
        auto& s = made_[screen];
        if (!s) s = cls::utils::AssetLibrary::get().createClip(screen);
        return s ? std::dynamic_pointer_cast<rt::MovieClip>(cls::utils::findArt(*s, path)) : nullptr;
    }

  private:
    std::map<std::string, rt::MovieClipPtr> made_;
};

struct Part {
    const char* screen;
    std::string path;
    int frames; // 0: any number above 1
    bool rests; // stands on frame 1 until the code moves it
    const char* symbol = "";
};

TEST(AislesLibrary, EveryPartHasTheFramesItsCodeCountsOn) {
    Screens screens;
    std::vector<Part> parts{
        {"Level6Screen", "door1", 2, true},
        {"Level6Screen", "door2", 2, true},
        {"Level6Screen", "hintItem", 9, true},
        {"Level6Screen", "prompt.items", 9, true},
        {"Level6Screen", "stars.anim", 0, true},
        {"Level6Screen", "character", 4, true, "shopper"},
        {"Level7Screen", "hintItem", 25, true},
        {"Level7Screen", "prompt.items", 25, true},
        {"Level7Screen", "stars.anim", 0, true},
        {"Level7Screen", "character", 4, true, "shopper"},
        {"Level10Screen", "ch_move.legs", 0, false},
        {"Level10Screen", "character.body.dress", 7, true},
        {"Level10Screen", "character.body.shoes", 7, true},
        {"Level10Screen", "character.head.face.hat", 7, true},
        {"Level10Screen", "character.head.face.mouth", 3, true},
        {"Level10Screen", "character.head.face.brows", 3, true},
        {"Level10Screen", "character.hand", 3, true},
        {"Level10Screen", "stars.anim", 0, true},
        {"Level10Screen", "item1", 3, true, "rochia_LVL10"},
        {"Level10Screen", "item2", 3, true, "rochia2_LVL10"},
        {"Level10Screen", "item3", 3, true, "papuci_lvl10"},
        {"Level10Screen", "item4", 3, true, "papuci2_LVL10"},
        {"Level10Screen", "item5", 3, true, "hat_LVL10"},
        {"Level10Screen", "item6", 3, true, "hat2_LVL10"},
        {"Level11Screen", "character.head.head.item1", 5, true},
        {"Level11Screen", "character.head.head.mouth.ras.mouth.item2", 5, true},
        {"Level11Screen", "character.head.head.item3", 5, true},
        {"Level11Screen", "character.head.head.item4", 5, true},
        {"Level11Screen", "stars", 0, true},
        {"Level11Screen", "close_btn", 1, true, "close_btn_lvl11"},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(std::string(p.screen) + ":" + p.path);
        auto clip = screens.partOf(p.screen, p.path);
        ASSERT_TRUE(clip);
        if (p.frames)
            EXPECT_EQ(clip->totalFrames(), p.frames);
        else
            EXPECT_GT(clip->totalFrames(), 1);
        if (p.frames != 1) {
            EXPECT_EQ(clip->isPlaying(), !p.rests);
        }
        EXPECT_EQ(clip->currentFrame(), 1);
        if (*p.symbol) {
            EXPECT_EQ(clip->symbolName(), p.symbol);
        }
    }
    // The walking legs stand on frame 11.
    EXPECT_GE(screens.partOf("Level10Screen", "ch_move.legs")->totalFrames(), 11);
    EXPECT_FALSE(screens.partOf("Level7Screen", "door1")) << "the shelves have no doors";
    EXPECT_TRUE(cls::utils::AssetLibrary::get().hasSymbol("bubble"));
}

} // namespace
