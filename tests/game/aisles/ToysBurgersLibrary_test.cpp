// The toy aisle's and the burger counter's art carry every name, frame and piece their code reads:
// a shelf toy that is not the card's toy, a drag frame that shows another part, or a layer with a
// piece too few fails here, not in a child's hands.
#include "cls/screens/Level2Screen.h"
#include "cls/utils/AssetLibrary.h"
#include "support/LibraryDefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using testsupport::childSymbol;
using testsupport::clipDef;

rt::Library& lib() { return testsupport::gameLibrary(); }

// The entry named `name` that is on `frame` of the clip.
const rt::ChildDef* childOn(const std::string& clip, const std::string& name, int frame = 1) {
    const auto* def = clipDef(clip);
    if (!def) return nullptr;
    for (const auto& c : def->children)
        if (c.name == name && c.firstFrame <= frame && frame <= c.lastFrame) return &c;
    return nullptr;
}

// The symbol the named child on that frame shows, "" when there is none.
std::string symbolOn(const std::string& clip, const std::string& name, int frame = 1) {
    const auto* c = childOn(clip, name, frame);
    return c ? c->symbol : "";
}

// The symbols of the unnamed and named entries on one frame, bottom first.
std::vector<std::string> symbolsOn(const std::string& clip, int frame) {
    std::vector<std::string> out;
    if (const auto* def = clipDef(clip))
        for (const auto& c : def->children)
            if (c.firstFrame <= frame && frame <= c.lastFrame) out.push_back(c.symbol);
    return out;
}

bool shows(const std::string& clip, int frame, const std::string& symbol) {
    for (const auto& s : symbolsOn(clip, frame))
        if (s == symbol) return true;
    return false;
}

const std::string kLevel2 = "Level2Screen";
const std::string kLevel3 = "Level3Screen";

std::string num(const std::string& prefix, int n) { return prefix + std::to_string(n); }

// ---- level 2 ----

TEST(ToysLibrary, EveryToyIsTheSameToyOnTheShelfTheCardTheCloseUpAndInTheBasket) {
    const std::string shelfSymbol[15] = {"",           "toy2_LVL2",  "toy3_LVL2",  "toy4_LVL2", "toy5_LVL2",
                                         "toy14_LVL2", "toy7_LVL2",  "toy13_LVL2", "toy9_LVL2", "toy10_LVL2",
                                         "toy8_LVL2",  "toy11_LVL2", "toy12_LVL2", "toy6_LVL2", "toy1_LVL2"};
    const std::string card = symbolOn(kLevel2, "hintItem");
    const std::string closeUp = symbolOn(symbolOn(kLevel2, "prompt_toys"), "toys");
    ASSERT_EQ(lib().totalFrames(card), 14);
    ASSERT_EQ(lib().totalFrames(closeUp), 14);
    ASSERT_EQ(lib().totalFrames("goods_lvl2"), 14);
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        const std::string toy = num("toy_", n);
        const std::string item = num("item", n);
        ASSERT_EQ(symbolOn(kLevel2, item), shelfSymbol[n]);
        EXPECT_TRUE(shows(shelfSymbol[n], 1, toy));
        EXPECT_TRUE(lib().hasChildPath(shelfSymbol[n], "hitZone"));
        EXPECT_TRUE(shows(card, n, toy));
        EXPECT_TRUE(shows("goods_lvl2", n, toy));
        // Toys 8 to 14 are whole in the close-up; 1 to 7 are their parts.
        EXPECT_EQ(shows(closeUp, n, toy), n >= 8);
    }
    EXPECT_TRUE(childOn(card, "ok"));
}

TEST(ToysLibrary, TheCloseUpTheTrayAndTheDragImageAgreeOnEveryPart) {
    const std::string prompt = symbolOn(kLevel2, "prompt_toys");
    for (const char* child : {"prompt", "toys", "slider"}) EXPECT_TRUE(childOn(prompt, child)) << child;
    const std::string closeUp = symbolOn(prompt, "toys");
    const std::string tray = symbolOn(prompt, "slider");
    const std::string drag = symbolOn(kLevel2, "dragItem");
    ASSERT_EQ(lib().totalFrames(tray), 7);
    ASSERT_EQ(lib().totalFrames(drag), 42);
    for (int frame = 1; frame <= 42; ++frame) EXPECT_TRUE(childOn(drag, "hitZone", frame)) << frame;

    for (int t = 1; t <= 14; ++t)
        for (int p = 1; p <= 6; ++p) {
            SCOPED_TRACE("toy " + std::to_string(t) + " part " + std::to_string(p));
            const auto* part = childOn(closeUp, num("part", p), t);
            const auto* shadow = childOn(closeUp, num("shadow", p), t);
            if (t > 7) {
                EXPECT_FALSE(part);
                EXPECT_FALSE(shadow);
                continue;
            }
            ASSERT_TRUE(part);
            ASSERT_TRUE(shadow);
            // The part shown in the hand (frame p + 6 (t - 1)) and on the tray is the close-up's.
            EXPECT_TRUE(shows(drag, p + 6 * (t - 1), part->symbol));
            const std::string onTray = symbolOn(tray, num("part", p), t);
            ASSERT_NE(onTray, "");
            EXPECT_TRUE(shows(onTray, 1, part->symbol));
            EXPECT_TRUE(lib().hasChildPath(onTray, "hitZone"));
        }
    // The frames the close-up's table names.
    EXPECT_TRUE(shows(drag, 14, symbolOn(closeUp, "part2", 3)));
    EXPECT_TRUE(shows(drag, 42, symbolOn(closeUp, "part6", 7)));
}

// Whether two shapes are the same drawing, only placed apart (shifted, not turned or mirrored).
bool drawnAlike(const std::string& a, const std::string& b) {
    const auto* da = lib().definition(a);
    const auto* db = lib().definition(b);
    const auto* sa = da ? std::get_if<rt::ShapeDef>(&da->data) : nullptr;
    const auto* sb = db ? std::get_if<rt::ShapeDef>(&db->data) : nullptr;
    if (!sa || !sb || sa->ops.empty() || sa->ops.size() != sb->ops.size()) return false;
    // The points of one figure, x and y in turn, and its other numbers (sizes, radii) apart.
    auto split = [](const rt::DrawOp& op, std::vector<double>& points, std::vector<double>& sizes) {
        using F = rt::DrawOp::Figure;
        if (op.figure == F::Path) {
            for (const auto& seg : op.path) {
                const int pairs = seg.verb == rt::PathSegment::Verb::CubicTo   ? 3
                                  : seg.verb == rt::PathSegment::Verb::CurveTo ? 2
                                                                               : 1;
                points.insert(points.end(), seg.v, seg.v + 2 * pairs);
                sizes.push_back(static_cast<double>(seg.verb));
            }
            return;
        }
        const std::size_t n =
            op.figure == F::Polygon ? op.args.size() : std::min<std::size_t>(2, op.args.size());
        points.assign(op.args.begin(), op.args.begin() + static_cast<std::ptrdiff_t>(n));
        sizes.assign(op.args.begin() + static_cast<std::ptrdiff_t>(n), op.args.end());
    };
    double dx = 0, dy = 0;
    for (std::size_t i = 0; i < sa->ops.size(); ++i) {
        const rt::DrawOp &x = sa->ops[i], &y = sb->ops[i];
        if (x.figure != y.figure || x.fill != y.fill || x.line.has_value() != y.line.has_value())
            return false;
        if (x.line && (x.line->thickness != y.line->thickness || x.line->color != y.line->color))
            return false;
        std::vector<double> px, py, sx, sy;
        split(x, px, sx);
        split(y, py, sy);
        if (px.size() != py.size() || px.size() < 2 || sx != sy) return false;
        if (i == 0) dx = py[0] - px[0], dy = py[1] - px[1];
        for (std::size_t k = 0; k < px.size(); ++k)
            if (py[k] - px[k] != (k % 2 == 0 ? dx : dy)) return false;
    }
    return true;
}

// A child cannot tell apart parts drawn alike, so the level lets them swap shadows: its table of
// such parts is exactly the pairs the art draws alike.
TEST(ToysLibrary, ThePartsThatMaySwapShadowsAreThePartsDrawnAlike) {
    const std::string closeUp = symbolOn(symbolOn(kLevel2, "prompt_toys"), "toys");
    int pairs = 0;
    for (int t = 1; t <= cls::screens::Level2Screen::kAssembledToys; ++t)
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                if (a == b) continue;
                SCOPED_TRACE("toy " + std::to_string(t) + " parts " + std::to_string(a) + ", " +
                             std::to_string(b));
                const bool alike =
                    drawnAlike(symbolOn(closeUp, num("part", a), t), symbolOn(closeUp, num("part", b), t));
                EXPECT_EQ(cls::screens::Level2Screen::lookAlikeOf(t, a) == b, alike);
                pairs += alike;
            }
    // Toy 1's arms and feet, toy 2's wheels, toy 3's arms and legs, each pair seen both ways.
    EXPECT_EQ(pairs, 2 * 5);
}

TEST(ToysLibrary, TheStarsRestEmptyUntilPlayed) {
    const std::string anim = symbolOn(symbolOn(kLevel2, "stars"), "anim");
    ASSERT_NE(anim, "");
    EXPECT_GT(lib().totalFrames(anim), 1);
    EXPECT_TRUE(symbolsOn(anim, 1).empty());
    EXPECT_FALSE(clipDef(anim)->autoPlay);
}

// ---- level 3 ----

const int kPieces[10] = {0, 3, 3, 1, 1, 1, 2, 2, 1, 4};

TEST(BurgerLibrary, EveryLayerAndEveryPlateHoldsItsIngredientsPieces) {
    const std::string burger = symbolOn(kLevel3, "burger");
    const std::string plate = symbolOn(kLevel3, "plate");
    const std::string drag = symbolOn(kLevel3, "dragItem");
    ASSERT_EQ(lib().totalFrames(plate), 9);
    ASSERT_EQ(lib().totalFrames(drag), 9);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const std::string layer = symbolOn(burger, num("item", n));
        const std::string onPlate = symbolOn(plate, num("item", n), n);
        ASSERT_NE(layer, "");
        ASSERT_NE(onPlate, "");
        for (int m = 1; m <= kPieces[n] + 1; ++m) {
            const bool expected = m <= kPieces[n];
            EXPECT_EQ(childOn(layer, num("subItem", m)) != nullptr, expected) << m;
            EXPECT_EQ(childOn(onPlate, num("subItem", m)) != nullptr, expected) << m;
        }
        // The piece in the hand is the plate's piece.
        EXPECT_TRUE(shows(drag, n, symbolOn(onPlate, "subItem1")));
        // Each plate frame carries its own ingredient and no other.
        for (int other = 1; other <= 9; ++other)
            EXPECT_EQ(childOn(plate, num("item", other), n) != nullptr, other == n) << other;
    }
}

TEST(BurgerLibrary, TheBunTheSaucesAndTheScene) {
    const std::string burger = symbolOn(kLevel3, "burger");
    for (const char* child : {"bread", "bread_up", "sos_rosu", "sos_galben", "hitZone"})
        EXPECT_TRUE(childOn(burger, child)) << child;
    // The opened bun goes to child position 1: the lowest child must be something else, so the bun
    // lands behind the bottom bun.
    ASSERT_FALSE(clipDef(burger)->children.empty());
    const std::string lowest = clipDef(burger)->children.front().name;
    EXPECT_NE(lowest, "bread");
    EXPECT_NE(lowest, "bread_up");

    // Closing plays from 21: the frame 10 before the end must come after it.
    const std::string bun = symbolOn(burger, "bread_up");
    EXPECT_GE(lib().totalFrames(bun), 32);
    for (const char* sauce : {"sos_rosu", "sos_galben"}) {
        SCOPED_TRACE(sauce);
        const std::string s = symbolOn(burger, sauce);
        ASSERT_NE(s, "");
        EXPECT_GT(lib().totalFrames(s), 1);
        // The sauce is still on the burger where the level stops it.
        EXPECT_FALSE(symbolsOn(s, lib().totalFrames(s)).empty());
    }
    for (const char* child : {"ketchup", "mustar", "hint", "character", "dragItem", "plate"})
        EXPECT_TRUE(childOn(kLevel3, child)) << child;
}

} // namespace
