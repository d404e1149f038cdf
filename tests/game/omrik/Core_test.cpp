// The stage core and ratio-driven clips: ratios of a base 800 x 600 on stages wide, tall and of the
// same shape, clips placed and scaled from them on every invalidation (and when the stage changes
// size), backgrounds that cover or stretch, and the corrections for a scaled or centred stage.
#include "OmrikFixture.h"

#include "omrik/force/Pillar.h"
#include "omrik/force/PillarClip.h"
#include "omrik/force/base/Background.h"
#include "omrik/force/events/SpecialEvent.h"
#include "omrik/will/Structure.h"

#include "runtime/display/Shape.h"

#include <vector>

namespace omriktest {
namespace {

using omrik::force::PillarClip;
using omrik::force::base::Background;
using omrik::force::base::ResizeRatios;
using omrik::will::Structure;
using omrik::wit::Core;

class CoreTest : public FrameTest {
  protected:
    // A structure of base 800 x 600 on a stage of the given size.
    std::shared_ptr<Structure> structureOn(int w, int h) {
        // Replaces the fixture's stage with a fresh one. It must have its size before the
        // structure is added, because arriving on the stage is what makes the core work out its
        // ratios.
        stage = rt::make<rt::Stage>(w, h);
        auto s = rt::make<Structure>(800, 600);
        stage->addChild(s);
        return s;
    }
    // A clip with a 100 x 50 drawing at (x, y), made by the structure and placed on its pillar.
    template <class T = PillarClip> std::shared_ptr<T> clipOn(Structure& s, double x, double y) {
        auto clip = rt::make<T>(s.pillar);
        clip->graphics().beginFill(0x336699);
        clip->graphics().drawRect(0, 0, 100, 50);
        // Drawing and position are set before the clip is added. It takes its base from what it
        // finds when it first reaches the stage, so a position set afterwards would not count as
        // its base.
        clip->setPosition(x, y);
        s.pillar->addChild(clip);
        return clip;
    }
};

TEST_F(CoreTest, RatiosPlaceAndScaleClipsOnStagesOfEveryShape) {
    struct Case {
        const char* name;
        int w, h;
        double ratioX, ratioY, minRatio;
        int maxW, maxH;
        double clipScale;  // constant proportions: the smaller ratio to hundredths, plus one
        double coverScale; // a covering background: the larger ratio to hundredths
    };
    // For the wide stage 1280 / 800 = 1.6 and 720 / 600 = 1.2. The smaller one, plus a hundredth,
    // scales the clip by 1.21, and the larger one scales the background by 1.6. The largest game
    // size does not fall below the base: a stage 600 wide still gives 800.
    const std::vector<Case> cases = {
        {"wide", 1280, 720, 1.6, 1.2, 1.2, 1280, 720, 1.21, 1.6},
        {"wide with the height of the base", 1280, 600, 1.6, 1, 1, 1280, 600, 1.01, 1.6},
        {"tall", 600, 800, 0.75, 800.0 / 600, 0.75, 800, 800, 0.76, 1.33},
        {"the same shape, larger", 1024, 768, 1.28, 1.28, 1.28, 1024, 768, 1.29, 1.28},
        {"the base itself", 800, 600, 1, 1, 1, 800, 600, 1.01, 1},
        {"smaller", 400, 300, 0.5, 0.5, 0.5, 800, 600, 0.51, 0.5},
    };
    for (const auto& c : cases) {
        auto s = structureOn(c.w, c.h);
        auto& core = *s->pillar;
        ASSERT_TRUE(core.isInitiated) << c.name;
        EXPECT_DOUBLE_EQ(core.ratioX, c.ratioX) << c.name;
        EXPECT_DOUBLE_EQ(core.ratioY, c.ratioY) << c.name;
        EXPECT_DOUBLE_EQ(core.minRatio, c.minRatio) << c.name;
        EXPECT_DOUBLE_EQ(core.inverse_minRatio, 1 / c.minRatio) << c.name;
        EXPECT_EQ(core.maxGameWidth, c.maxW) << c.name;
        EXPECT_EQ(core.maxGameHeight, c.maxH) << c.name;

        auto clip = clipOn(*s, 100, 50);
        auto free = clipOn(*s, 100, 50);
        // Set after the clip is on the stage, which is early enough, since the flag is read on
        // each redraw.
        free->constantProportions = false;
        auto cover = clipOn<Background>(*s, 0, 0);
        core.invalidate();
        // Positions follow the exact ratio of their own axis even where the scale is the same for
        // both axes.
        EXPECT_DOUBLE_EQ(clip->x(), 100 * c.ratioX) << c.name;
        EXPECT_DOUBLE_EQ(clip->y(), 50 * c.ratioY) << c.name;
        EXPECT_DOUBLE_EQ(clip->scaleX(), c.clipScale) << c.name;
        EXPECT_DOUBLE_EQ(clip->scaleY(), c.clipScale) << c.name;
        EXPECT_DOUBLE_EQ(free->scaleX(), c.ratioX) << c.name;
        EXPECT_DOUBLE_EQ(free->scaleY(), c.ratioY) << c.name;
        EXPECT_DOUBLE_EQ(cover->scaleX(), c.coverScale) << c.name;
        EXPECT_DOUBLE_EQ(cover->scaleY(), c.coverScale) << c.name;
    }
}

TEST_F(CoreTest, TheCoreInitialisesOnceFromItsFirstArrivalOnTheStage) {
    int rescaled = 0;
    auto core = rt::make<omrik::force::Pillar>(800, 600, [&] { ++rescaled; });
    EXPECT_FALSE(core->isInitiated);
    // Before the first stage the ratios are not a number. isnan is needed because such a value
    // does not equal itself.
    EXPECT_TRUE(std::isnan(core->ratioX));
    stage = rt::make<rt::Stage>(1280, 720);
    stage->addChild(core);
    EXPECT_EQ(rescaled, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "######## Omrik Core Initialised 2.1 #######", "## RatioX:1.6   RationY:1.2",
                             "## Base width:800   Base height:600", "## Game width:1280   Game height:720"}));
    stage->removeChild(*core);
    stage->addChild(core);
    // Leaving and coming back neither logs the four lines again nor calls the rescale function a
    // second time.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(rescaled, 1);
}

TEST_F(CoreTest, AStageOfANewSizeReplacesEveryRegisteredClip) {
    auto s = structureOn(1280, 720);
    auto clip = clipOn(*s, 100, 50);
    auto once = clipOn(*s, 100, 50);
    once->resizeOnce = true;
    auto off = clipOn(*s, 100, 50);
    // The clip was registered when it reached the stage; this takes it out again, so it keeps its
    // 100 through each redraw below.
    off->setResizeable(false);
    s->pillar->invalidate();
    EXPECT_DOUBLE_EQ(clip->x(), 160);
    EXPECT_DOUBLE_EQ(once->x(), 160);
    EXPECT_DOUBLE_EQ(off->x(), 100);

    // No call to invalidate follows: the core hears of the new size and redraws by itself.
    stage->setSize(600, 800);
    EXPECT_DOUBLE_EQ(s->pillar->ratioX, 0.75);
    EXPECT_EQ(s->pillar->gameHeight, 800);
    // Worked out from the base, 100 * 0.75, and not from the 160 the clip stood at, so repeated
    // changes of size do not add up.
    EXPECT_DOUBLE_EQ(clip->x(), 75);
    EXPECT_DOUBLE_EQ(clip->y(), 50 * 800.0 / 600);
    EXPECT_DOUBLE_EQ(clip->scaleX(), 0.76);
    EXPECT_DOUBLE_EQ(once->x(), 160) << "only the first invalidation";
    EXPECT_DOUBLE_EQ(off->x(), 100);

    // Off the stage the core no longer follows it.
    stage->removeChild(*s);
    // This size would put the clip back at 160 if the core were still listening.
    stage->setSize(1280, 800);
    EXPECT_DOUBLE_EQ(clip->x(), 75);
}

TEST_F(CoreTest, AClipEngravesWhereItFirstReachesTheStage) {
    auto s = structureOn(1280, 720);
    auto clip = rt::make<PillarClip>(s->pillar);
    clip->graphics().beginFill(0);
    clip->graphics().drawRect(0, 0, 10, 10);
    clip->setPosition(10, 20);
    clip->setScale(2);
    s->pillar->invalidate();
    EXPECT_DOUBLE_EQ(clip->x(), 10) << "not registered before it reaches the stage";
    s->pillar->addChild(clip);
    // The base width is the width as shown: 10 drawn at scale 2.
    EXPECT_DOUBLE_EQ(clip->baseWidth, 20);
    EXPECT_DOUBLE_EQ(clip->baseScaleX, 2);
    s->pillar->invalidate();
    EXPECT_DOUBLE_EQ(clip->x(), 16);
    // The clip's own scale is multiplied in, 2 * 1.21, until clearBaseScaling resets it to 1.
    EXPECT_DOUBLE_EQ(clip->scaleX(), 2.42);
    clip->clearBaseScaling();
    s->pillar->invalidate();
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1.21);

    // Moved by hand, it takes its new place as its base.
    clip->setPosition(200, 100);
    clip->setScale(1);
    clip->registerAndRefresh();
    // The new position is read in base units, so 200 becomes 200 * 1.6 = 320 and 100 becomes 100 *
    // 1.2 = 120. The call redraws at once, without an invalidate.
    EXPECT_DOUBLE_EQ(clip->x(), 320);
    EXPECT_DOUBLE_EQ(clip->y(), 120);
}

TEST_F(CoreTest, AClipOnACoreThatIsNotAPillarNeverRedraws) {
    stage = rt::make<rt::Stage>(1280, 720);
    auto core = rt::make<Core>(800, 600);
    stage->addChild(core);
    auto clip = rt::make<PillarClip>(core);
    clip->setPosition(100, 50);
    core->addChild(clip);
    // Asking for resizing has no effect here. The clip finds no pillar in its core and therefore
    // registers no render listener.
    clip->setResizeable(true);
    EXPECT_EQ(clip->pillar(), nullptr);
    EXPECT_FALSE(core->hasEventListener(Core::EVENT_RENDER));
    core->invalidate();
    // The ratio of this stage is 1.6, so a redraw would have moved the clip to 160.
    EXPECT_DOUBLE_EQ(clip->x(), 100);
}

TEST_F(CoreTest, AClipThatHasGoneIsNoLongerRedrawnAndIsNotKeptAlive) {
    auto s = structureOn(1280, 720);
    std::weak_ptr<PillarClip> weak;
    {
        auto clip = clipOn(*s, 100, 50);
        weak = clip;
        // The pillar holds its children, so the clip must come off it before the block ends, or it
        // would live on as a child.
        s->pillar->removeChild(*clip);
    }
    EXPECT_TRUE(weak.expired()) << "the pillar's registration holds the clip weakly";
    EXPECT_FALSE(s->pillar->hasEventListener(Core::EVENT_RENDER));
    // Nothing is checked afterwards: the call just has to get through without touching the clip
    // that has gone.
    s->pillar->invalidate();
}

TEST_F(CoreTest, AStretchedBackgroundFillsTheAreaAndReportsTheRatios) {
    auto s = structureOn(1280, 720);
    auto bg = clipOn<Background>(*s, 0, 0);
    bg->constantProportions = false;
    std::vector<ResizeRatios> reported;
    bg->addEventListener(PillarClip::EVENT_RESIZE, [&](rt::Event& e) {
        // The cast is unchecked and relies on the resize event being a SpecialEvent with the
        // ratios as its parameter.
        auto& special = static_cast<omrik::force::events::SpecialEvent&>(e);
        reported.push_back(std::any_cast<ResizeRatios>(special.parameter));
    });
    s->pillar->invalidate();
    // Each axis is stretched by its own ratio: 100 * 1.6 = 160 and 50 * 1.2 = 60.
    EXPECT_DOUBLE_EQ(bg->width(), 160);
    EXPECT_DOUBLE_EQ(bg->height(), 60);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_DOUBLE_EQ(reported[0].ratioX, 1.6);
    EXPECT_DOUBLE_EQ(reported[0].ratioY, 1.2);

    // Art drawn large and shown at half size still stretches to the ratio of its shown size.
    auto half = rt::make<Background>(s->pillar);
    half->constantProportions = false;
    half->graphics().beginFill(0);
    half->graphics().drawRect(0, 0, 1600, 1200);
    // 1600 by 1200 at half size shows as 800 by 600, which is the base itself, so stretched it
    // fills the stage exactly. Ratios applied to the drawn size would give 2560 by 1440.
    half->setScale(0.5);
    s->pillar->addChild(half);
    s->pillar->invalidate();
    EXPECT_DOUBLE_EQ(half->width(), 1280);
    EXPECT_DOUBLE_EQ(half->height(), 720);
}

TEST_F(CoreTest, CorrectingForTheStagesScaleModeAndAlignment) {
    struct Case {
        const char* name;
        Core::ScaleMode mode;
        Core::Align align;
        int gameWidth, gameHeight;
        double x;
        double ratioX;
        std::vector<std::string> lines;
    };
    // The start is 1280 / 800 = 1.6. Unscaled, the ratio is taken again from the game width, 2000
    // / 800 = 2.5. With show all the area becomes 1600 by 800, the 2:1 shape of 2000 by 1000, so
    // the ratio is 1600 / 800 = 2. Centred, half of the extra width, (1600 - 1280) / 2 = 160, lies
    // left of the stage, and the core moves there.
    const std::vector<Case> cases = {
        {"unscaled: the ratios again",
         Core::ScaleMode::NoScale,
         Core::Align::TopLeft,
         2000,
         1000,
         0,
         2.5,
         {}},
        {"another mode: nothing", Core::ScaleMode::Other, Core::Align::TopLeft, 2000, 1000, 0, 1.6, {}},
        {"show all, top left",
         Core::ScaleMode::ShowAll,
         Core::Align::TopLeft,
         2000,
         1000,
         0,
         2,
         {"### Scale mode SHOW ALL. Correcting ratios", "1600 <wh> 800 >> 800 >> 600",
          "##New: RatioX:2   RationY:1.3333333333333333"}},
        {"show all, centred",
         Core::ScaleMode::ShowAll,
         Core::Align::Centred,
         2000,
         1000,
         -160,
         2,
         {"### Scale mode SHOW ALL. Correcting ratios",
          "### Align is undefined. Correcting pillar coordonates (outside pillar items will not be "
          "affected). "
          "Zero Point:(x=160, y=0)",
          "1600 <wh> 800 >> 800 >> 600", "##New: RatioX:2   RationY:1.3333333333333333"}},
    };
    for (const auto& c : cases) {
        auto s = structureOn(1280, 800);
        auto& core = *s->pillar;
        core.scaleMode = c.mode;
        core.align = c.align;
        // As if the screen were larger than the stage it shows.
        core.gameWidth = c.gameWidth;
        // Both sizes are overwritten after the core has initialised, since its arrival on the
        // stage fills them in.
        core.gameHeight = c.gameHeight;
        // Initialising has already logged its own lines; they must go before the comparison with
        // the exact list.
        log.lines.clear();
        core.correctStageScaleMode();
        EXPECT_EQ(log.lines, c.lines) << c.name;
        EXPECT_DOUBLE_EQ(core.x(), c.x) << c.name;
        EXPECT_DOUBLE_EQ(core.ratioX, c.ratioX) << c.name;
    }
    auto off = rt::make<Core>(800, 600);
    off->correctStageScaleMode(); // without a stage: nothing
    EXPECT_TRUE(std::isnan(off->ratioX));
}

TEST_F(CoreTest, TheStructureMakesTheClipKindsItsPillarNames) {
    auto s = structureOn(1280, 720);
    EXPECT_EQ(s->numChildren(), 1);
    EXPECT_EQ(s->getChildAt(0), s->pillar);
    EXPECT_NE(std::dynamic_pointer_cast<omrik::force::Pillar>(s->pillar), nullptr);
    auto game = s->createGameClip();
    ASSERT_NE(game, nullptr);
    // The clip already knows the pillar although it has not been added to anything.
    EXPECT_EQ(game->pillar(), s->pillar);
    EXPECT_NE(s->createCoreClip(), nullptr);

    // The third argument replaces the function that makes the core. A plain core gives the
    // structure no game clip to make, and the result is null.
    auto plain = rt::make<Structure>(800, 600, [](int w, int h) { return rt::make<Core>(w, h); });
    EXPECT_EQ(plain->createGameClip(), nullptr) << "a plain core names no clip kinds";

    Structure::addCross(*s->pillar, 40, 30);
    // The cross is added on top, so it is the pillar's last child.
    auto cross = std::dynamic_pointer_cast<rt::Shape>(s->pillar->getChildAt(s->pillar->numChildren() - 1));
    ASSERT_NE(cross, nullptr);
    EXPECT_DOUBLE_EQ(cross->x(), 40);
    EXPECT_DOUBLE_EQ(cross->width(), 52) << "50 across, and the 2-pixel line";
    EXPECT_EQ(Core::printStackTrace().empty(), false);
    EXPECT_TRUE(log.lines.back().starts_with("----- STRACK TRACE >"));
}

} // namespace
} // namespace omriktest
