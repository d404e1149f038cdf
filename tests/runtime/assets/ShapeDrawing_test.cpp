/*
 * Checks the three steps from text to drawing: parseColor reads a colour, parsePath turns path
 * data into segments with absolute coordinates, and drawOps puts a list of DrawOps into a
 * Graphics. Bad input is reported by value, through an empty optional or the error text of a
 * PathParse. The drawing test uses parsePath to fill its ops, then examines bounds, styles and hit
 * tests.
 */
#include "runtime/assets/ShapeDrawing.h"

#include <gtest/gtest.h>

namespace {

using rt::Color;
using rt::DrawOp;
using Verb = rt::PathSegment::Verb;

TEST(ShapeDrawing, ParsesColoursWithAndWithoutAlpha) {
    // Three, six or eight digits are accepted, in either case. A short digit is doubled, so the 8
    // in "#f80" is 0x88 = 136. Without the last pair of eight digits alpha is 255. Four digits, as
    // in "#ff80", are refused.
    struct Case {
        const char* text;
        std::optional<Color> expected;
    } cases[] = {
        {"#ff8000", Color{255, 128, 0, 255}},
        {"#FF8000", Color{255, 128, 0, 255}},
        {"#f80", Color{255, 136, 0, 255}},
        {"#00000000", Color{0, 0, 0, 0}},
        {"#33669980", Color{0x33, 0x66, 0x99, 0x80}},
        {"ff8000", std::nullopt},
        {"#ff80", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::parseColor(c.text), c.expected) << c.text;
}

TEST(ShapeDrawing, ParsesPathData) {
    struct Seg {
        Verb verb;
        double x, y; // the segment's end point
    };
    // Z appears among the results as a line back to the start of its sub-path, so three drawn
    // points and a Z give four segments. Relative commands are already added up: "m 2 3 l 4 0 v 5"
    // runs through (2, 3), (6, 3) and (6, 8).
    struct Case {
        const char* d;
        std::vector<Seg> expected;
    } cases[] = {
        {"M 0 0 L 10 0 L 10 10 Z",
         {{Verb::MoveTo, 0, 0}, {Verb::LineTo, 10, 0}, {Verb::LineTo, 10, 10}, {Verb::LineTo, 0, 0}}},
        // Commas, no blanks, and pairs after M drawing lines.
        {"M5,5 10,5,10,10", {{Verb::MoveTo, 5, 5}, {Verb::LineTo, 10, 5}, {Verb::LineTo, 10, 10}}},
        // Relative moves from the pen; H and V keep the other coordinate.
        {"m 2 3 l 4 0 v 5 h -4 z",
         {{Verb::MoveTo, 2, 3},
          {Verb::LineTo, 6, 3},
          {Verb::LineTo, 6, 8},
          {Verb::LineTo, 2, 8},
          {Verb::LineTo, 2, 3}}},
        {"M 0 0 Q 5 -5 10 0 q 5 5 10 0",
         {{Verb::MoveTo, 0, 0}, {Verb::CurveTo, 10, 0}, {Verb::CurveTo, 20, 0}}},
        {"M 0 0 C 0 10 10 10 10 0 c 0 -1 1 -1 1e1 -2.5",
         {{Verb::MoveTo, 0, 0}, {Verb::CubicTo, 10, 0}, {Verb::CubicTo, 20, -2.5}}},
        // A second sub-path closes back to its own start.
        {"M 0 0 L 1 0 Z M 5 5 L 6 5 Z",
         {{Verb::MoveTo, 0, 0},
          {Verb::LineTo, 1, 0},
          {Verb::LineTo, 0, 0},
          {Verb::MoveTo, 5, 5},
          {Verb::LineTo, 6, 5},
          {Verb::LineTo, 5, 5}}},
    };
    for (const auto& c : cases) {
        rt::PathParse p = rt::parsePath(c.d);
        ASSERT_TRUE(p.error.empty()) << c.d << ": " << p.error;
        // Must hold before the loop, which uses the expected count to index the parsed segments.
        ASSERT_EQ(p.segments.size(), c.expected.size()) << c.d;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& s = p.segments[i];
            // Control points come before the end point in v. A quadratic curve has one pair of
            // them, so its end is at index 2; a cubic has two pairs, so 4; moves and lines start
            // with it.
            int end = s.verb == Verb::CurveTo ? 2 : s.verb == Verb::CubicTo ? 4 : 0;
            EXPECT_EQ(s.verb, c.expected[i].verb) << c.d << " segment " << i;
            EXPECT_DOUBLE_EQ(s.v[end], c.expected[i].x) << c.d << " segment " << i;
            EXPECT_DOUBLE_EQ(s.v[end + 1], c.expected[i].y) << c.d << " segment " << i;
        }
    }
    // The control point of a relative curve is relative too.
    rt::PathParse q = rt::parsePath("M 10 10 q 5 -5 10 0");
    // The pen is at (10, 10), so the control point 5 -5 becomes (15, 5).
    EXPECT_DOUBLE_EQ(q.segments[1].v[0], 15);
    EXPECT_DOUBLE_EQ(q.segments[1].v[1], 5);
}

TEST(ShapeDrawing, RejectsBadPathData) {
    struct Case {
        const char* d;
        const char* fragment;
    } cases[] = {
        {"", "empty"},
        {"L 5 5", "start with"},
        {"10 10", "start with"},
        {"M 0 0 L 5", "needs 2 numbers"},
        {"M 0 0 X 5 5", "unknown path command 'X'"},
        {"M 0 0 Q 1 2 3", "needs 4 numbers"},
        {"M 0 0 Z 4 4", "after Z"},
    };
    for (const auto& c : cases) {
        rt::PathParse p = rt::parsePath(c.d);
        // An error leaves no segments at all, even when a good part came first, as the move in "M
        // 0 0 L 5".
        EXPECT_TRUE(p.segments.empty()) << c.d;
        EXPECT_NE(p.error.find(c.fragment), std::string::npos) << c.d << ": " << p.error;
    }
}

// What args means depends on the figure: a circle takes its centre and radius, an ellipse its box,
// a polygon pairs of points. The line style stays unset, so the figures are filled only.
DrawOp figure(DrawOp::Figure f, std::vector<double> args) {
    DrawOp op;
    op.figure = f;
    op.args = std::move(args);
    op.fill = Color{255, 0, 0, 255};
    return op;
}

TEST(ShapeDrawing, DrawsEachFigureWithItsOwnStyle) {
    struct Case {
        const char* what;
        DrawOp op;
        rt::Rect bounds;
    } cases[] = {
        {"rect", figure(DrawOp::Figure::Rect, {1, 2, 10, 20}), {1, 2, 10, 20}},
        {"round rect", figure(DrawOp::Figure::RoundRect, {0, 0, 40, 20, 5, 5}), {0, 0, 40, 20}},
        {"circle", figure(DrawOp::Figure::Circle, {10, 10, 5}), {5, 5, 10, 10}},
        {"ellipse", figure(DrawOp::Figure::Ellipse, {0, 0, 30, 10}), {0, 0, 30, 10}},
        {"polygon", figure(DrawOp::Figure::Polygon, {0, 0, 10, 0, 5, 8}), {0, 0, 10, 8}},
    };
    for (const auto& c : cases) {
        // A new Graphics for each case, because bounds covers everything drawn so far. The circle
        // at (10, 10) with radius 5 gives a box from 5 with sides of 10.
        rt::Graphics g;
        rt::drawOps(g, {c.op});
        rt::Rect b = g.bounds();
        // Curves are short segments, so round figures fall a little inside their box.
        EXPECT_NEAR(b.x, c.bounds.x, 1) << c.what;
        EXPECT_NEAR(b.y, c.bounds.y, 1) << c.what;
        // Twice the tolerance of the position, since both opposite edges can fall short.
        EXPECT_NEAR(b.width, c.bounds.width, 2) << c.what;
        EXPECT_NEAR(b.height, c.bounds.height, 2) << c.what;
    }

    // A filled path, then a stroked line: the second does not inherit the first one's fill.
    DrawOp path;
    path.figure = DrawOp::Figure::Path;
    path.path = rt::parsePath("M 0 0 L 10 0 L 10 10 L 0 10 Z").segments;
    path.fill = Color{0, 0, 0, 0}; // a hit zone: invisible but there
    DrawOp line;
    line.figure = DrawOp::Figure::Path;
    line.path = rt::parsePath("M 20 0 L 30 10").segments;
    line.line = rt::LineStyle{2, Color{0, 0, 255, 255}};
    rt::Graphics g;
    rt::drawOps(g, {path, line});
    ASSERT_EQ(g.paths().size(), 2u);
    EXPECT_TRUE(g.paths()[0].fill.has_value());
    // A fill with alpha 0 must be kept as a fill and not treated as none; the hit test at (5, 5)
    // depends on it.
    EXPECT_EQ(g.paths()[0].fill->a, 0);
    EXPECT_FALSE(g.paths()[0].line.has_value());
    EXPECT_FALSE(g.paths()[1].fill.has_value());
    // The path has no Z, so its stroke must stay open.
    EXPECT_FALSE(g.paths()[1].closedStroke);
    EXPECT_TRUE(g.containsPoint({5, 5}));
    EXPECT_TRUE(g.containsPoint({25, 5}));
    // The point lies within the line's bounding box but about 3.5 from the line itself, while a
    // stroke of width 2 reaches 1 to each side. The hit test must follow the stroke, not the box.
    EXPECT_FALSE(g.containsPoint({25, 0}));
}

} // namespace
