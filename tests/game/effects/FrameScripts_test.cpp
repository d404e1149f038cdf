#include "clips/FrameScripts.h"

#include "cls/utils/AssetLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct ScriptCase {
    const char* symbol;
    int before;   // the frame shown just before the script frame is entered
    int branch;   // where the playhead stands after the script chose to play on
    int expected; // chances of playing on, out of `outOf`
    int outOf;
};

// Each clip stops at its script frame, draws, and plays on from the branch frame or from frame 1.
const ScriptCase kCases[] = {
    {"Symbol6_80", 10, 13, 4, 7},          {"Symbol6copy_54", 10, 13, 4, 7},
    {"eyes_character1_574", 12, 13, 4, 7}, {"eyes_charactercopy2_51", 9, 13, 4, 7},
    {"glitter2_141", 9, 11, 1, 3},
};

} // namespace

TEST(FrameScripts, EachClipTakesItsBranchAsOftenAsItsDrawSays) {
    rt::Library library;
    clips::bindFrameScripts(library);
    ASSERT_TRUE(library.loadFolder(cls::utils::AssetLibrary::folder()));
    for (const auto& problem : library.bindingProblems())
        EXPECT_EQ(problem.find("script"), std::string::npos) << problem;

    rt::Random::seed(141);
    auto stage = rt::make<rt::Stage>();
    std::vector<rt::MovieClipPtr> clips;
    for (const auto& c : kCases) {
        auto clip = library.createClip(c.symbol);
        ASSERT_NE(clip, nullptr) << c.symbol;
        ASSERT_GE(clip->totalFrames(), c.branch) << c.symbol;
        stage->addChild(clip);
        clips.push_back(clip);
    }
    EXPECT_NE(clips[1]->getChildByName("mouth"), nullptr);

    const int draws = 7000;
    std::vector<int> played(clips.size()), restarted(clips.size()), other(clips.size());
    std::vector<int> previous(clips.size(), 1);
    std::vector<std::map<int, int>> shown(clips.size());
    auto done = [&] {
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (played[i] + restarted[i] < draws) return false;
        return true;
    };
    for (int frame = 0; frame < 200000 && !done(); ++frame) {
        stage->advanceFrame();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            int now = clips[i]->currentFrame();
            ++shown[i][now];
            if (previous[i] == kCases[i].before && played[i] + restarted[i] < draws) {
                if (now == kCases[i].branch)
                    ++played[i];
                else if (now == 1)
                    ++restarted[i];
                else
                    ++other[i];
            }
            previous[i] = now;
        }
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const auto& c = kCases[i];
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(other[i], 0);
        ASSERT_EQ(played[i] + restarted[i], draws);
        double p = double(c.expected) / c.outOf;
        double sd = std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(played[i], draws * p, 5 * sd);
        // Both branches really show their frames: the clip plays past the branch frame.
        EXPECT_GT(shown[i][clips[i]->totalFrames()], 0);
    }
    // Frames 11 and 12 of the glancing eyes are jumped over.
    EXPECT_EQ(shown[3].count(11) + shown[3].count(12), 0u);
}
