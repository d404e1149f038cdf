/*
 * Checks the easing curves at their ends, middle and extremes, and the mapping between curves and
 * their names.
 */
#include "runtime/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct EaseCase {
    rt::Ease ease;
    double atHalf;
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithItsMidpoint) {
    // The Back midpoints follow from t*t*((s+1)*t - s) with s = 1.70158: at 0.5 that is 0.25 *
    // (1.35079 - 1.70158) = -0.0876975, and BackOut mirrors it as 1 + 0.0876975.
    const std::vector<EaseCase> cases = {
        {rt::Ease::Linear, 0.5},    {rt::Ease::QuadIn, 0.25},         {rt::Ease::QuadOut, 0.75},
        {rt::Ease::QuadInOut, 0.5}, {rt::Ease::BackIn, -0.0876975},   {rt::Ease::BackOut, 1.0876975},
        {rt::Ease::BackInOut, 0.5}, {rt::Ease::SineIn, 0.2928932188}, {rt::Ease::SineOut, 0.7071067812},
        {rt::Ease::SineInOut, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rt::easeName(c.ease)));
        EXPECT_NEAR(rt::applyEase(c.ease, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(rt::applyEase(c.ease, 1.0), 1.0, 1e-12);
        // Looser than the end checks, because the expected midpoints are rounded decimals.
        EXPECT_NEAR(rt::applyEase(c.ease, 0.5), c.atHalf, 1e-7);
    }
}

TEST(Ease, BackCurvesOvershoot) {
    double maxOut = 0.0, minIn = 0.0, maxInOut = 0.0, minInOut = 0.0;
    for (int i = 0; i <= 1000; ++i) {
        const double t = i / 1000.0;
        maxOut = std::max(maxOut, rt::easing::backOut(t));
        minIn = std::min(minIn, rt::easing::backIn(t));
        maxInOut = std::max(maxInOut, rt::easing::backInOut(t));
        minInOut = std::min(minInOut, rt::easing::backInOut(t));
    }
    // Penner's 1.70158 overshoots by about 10 %.
    EXPECT_NEAR(maxOut, 1.1, 0.001);
    // BackIn is BackOut mirrored, so it dips as far below 0 as the other rises above 1.
    EXPECT_NEAR(minIn, -0.1, 0.001);
    EXPECT_GT(maxInOut, 1.0);
    EXPECT_LT(minInOut, 0.0);
}

TEST(Ease, NamesReadBackAndAliasesResolve) {
    for (auto e :
         {rt::Ease::Linear, rt::Ease::QuadIn, rt::Ease::QuadOut, rt::Ease::QuadInOut, rt::Ease::BackIn,
          rt::Ease::BackOut, rt::Ease::BackInOut, rt::Ease::SineIn, rt::Ease::SineOut, rt::Ease::SineInOut})
        EXPECT_EQ(rt::easeFromName(rt::easeName(e)), e);
    EXPECT_EQ(rt::easeName(rt::Ease::BackOut), "Back.easeOut");
    EXPECT_EQ(rt::easeName(rt::Ease::Linear), "Linear.easeNone");
    // Aliases work one way: several names may read as one curve, but easeName gives a single name
    // back.
    EXPECT_EQ(rt::easeFromName("Linear.easeOut"), rt::Ease::Linear);
    EXPECT_EQ(rt::easeFromName("Power1.easeOut"), rt::Ease::QuadOut);
    // Names are case-sensitive, and an unknown one gives no value, not a default curve.
    EXPECT_EQ(rt::easeFromName("back.easeout"), std::nullopt);
    EXPECT_EQ(rt::easeFromName("Elastic.easeOut"), std::nullopt);
}

} // namespace
