/*
 * Checks triangle meshes, strokes and convex clipping by the region they cover, not by exact
 * vertices, so shapes may be cut into triangles differently and still pass. Fills are drawn into a
 * Graphics, tessellated, summed with triArea and then probed on a grid, with pointInContours
 * giving the expected answer. Strokes are probed with inTri at hand-picked points. The remaining
 * tests look at convexity, the order of fill and stroke, mask polygons and interpolated texture
 * coordinates.
 */
#include "runtime/render/Clip.h"
#include "runtime/render/Tessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rt {
namespace {

using Contours = std::vector<std::vector<Point>>;

// The absolute value makes either winding count as positive, so in a sum a flipped triangle adds
// to the area instead of cancelling another.
double triArea(Point a, Point b, Point c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

bool inTri(Point p, Point a, Point b, Point c) {
    auto s = [](Point o, Point u, Point v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    // Each value tells on which side of an edge p lies; equal signs mean inside for either
    // winding, and zero puts p on an edge's line. For (1, 1) in (0, 0), (10, 0), (0, 10) they are
    // 10, 80 and 10.
    double d1 = s(a, b, p), d2 = s(b, c, p), d3 = s(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

struct FillCase {
    std::string name;
    Contours contours;
    double area; // even-odd
};

// Every sample point inside the fill is covered by exactly one triangle, every point outside by none,
// and the triangles add up to the area: no gaps, no overlaps, no spill.
TEST(Tessellator, FillsCoverTheEvenOddRegionExactlyOnce) {
    // Areas follow the even-odd rule, so the overlapping squares give 100 + 100 - 2 * 25 = 150.
    // The unequal figure eight crosses itself at (20/3, 20/3), which leaves lobes of 200/3 and
    // 50/3, together 250/3.
    std::vector<FillCase> cases = {
        {"square", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
        {"concave L", {{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}}, 64},
        {"concave L clockwise", {{{0, 10}, {4, 10}, {4, 4}, {10, 4}, {10, 0}, {0, 0}}}, 64},
        {"chevron", {{{0, 0}, {10, 5}, {0, 10}, {4, 5}}}, 30},
        {"comb",
         {{{0, 0},
           {10, 0},
           {10, 10},
           {8, 10},
           {8, 3},
           {6, 3},
           {6, 10},
           {4, 10},
           {4, 3},
           {2, 3},
           {2, 10},
           {0, 10}}},
         72},
        {"collinear points", {{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}}, 100},
        {"repeated and closing points", {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 100},
        {"bow tie (crossing edges)", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 50},
        {"square with a hole", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}}, 84},
        {"two overlapping squares",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}},
         150},
        {"figure eight with unequal lobes", {{{0, 0}, {10, 10}, {10, 0}, {0, 20}}}, 250.0 / 3},
        {"degenerate line", {{{0, 0}, {5, 5}, {10, 10}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Graphics g;
        g.beginFill(0xff0000);
        if (c.contours.size() == 1) {
            g.drawPolygon(c.contours[0]);
        } else {
            // All contours go into one beginFill, so the inner square cuts a hole instead of being
            // filled on its own.
            for (const auto& contour : c.contours) {
                g.moveTo(contour[0].x, contour[0].y);
                for (std::size_t i = 1; i < contour.size(); ++i) g.lineTo(contour[i].x, contour[i].y);
                g.lineTo(contour[0].x, contour[0].y);
            }
        }
        g.endFill();
        Mesh mesh = tessellate(g.paths());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        std::vector<Point> v;
        for (auto& mv : mesh.vertices) v.push_back({mv.x, mv.y});
        double total = 0;
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
            total += triArea(v[mesh.indices[t]], v[mesh.indices[t + 1]], v[mesh.indices[t + 2]]);
        EXPECT_NEAR(total, c.area, 1e-3);
        // The uneven starts and steps keep the samples off round coordinates. inTri counts edges
        // as inside, so a sample on an edge shared by two triangles would be counted twice and
        // look like an overlap.
        for (double y = -0.6142; y < 21; y += 0.7129)
            for (double x = -0.5731; x < 16; x += 0.6713) {
                int covered = 0;
                for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
                    covered +=
                        inTri({x, y}, v[mesh.indices[t]], v[mesh.indices[t + 1]], v[mesh.indices[t + 2]]);
                int want = pointInContours(c.contours, {x, y}) ? 1 : 0;
                if (c.area == 0) want = 0;
                ASSERT_EQ(covered, want) << "at " << x << "," << y;
            }
    }
}

TEST(Tessellator, ConvexityTellsStarsAndDentsFromConvexShapes) {
    EXPECT_TRUE(isConvex({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(isConvex({{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    EXPECT_TRUE(isConvex({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}})); // collinear point
    EXPECT_FALSE(isConvex({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}));
    // A pentagram turns the same way at every point but winds twice.
    std::vector<Point> star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees add up to 720 over five points, two full turns, where a convex
        // outline makes just one.
        double a = i * 4 * M_PI / 5;
        star.push_back({std::cos(a) * 10, std::sin(a) * 10});
    }
    EXPECT_FALSE(isConvex(star));
}

TEST(Tessellator, StrokesCoverHalfTheThicknessWithRoundJoinsAndCaps) {
    struct Probe {
        Point p;
        bool covered;
    };
    struct StrokeCase {
        std::string name;
        std::vector<Point> points;
        bool closed;
        std::vector<Probe> probes;
    };
    // With half the thickness at 1, the probe (-0.6, -0.6) lies 0.85 from the square's corner and
    // is covered, while (-0.8, -0.8) lies 1.13 away and is not. A pointed join would cover both,
    // and at the sharp turn it would reach past 11.2.
    std::vector<StrokeCase> cases = {
        {"open line",
         {{0, 0}, {10, 0}},
         false,
         {{{5, 0.9}, true}, {{5, 1.1}, false}, {{-0.85, 0}, true}, {{-1.1, 0}, false}, {{10.85, 0}, true}}},
        {"closed square",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         {{{-0.6, -0.6}, true}, {{-0.8, -0.8}, false}, {{5, 10.9}, true}, {{5, 5}, false}, {{0.9, 5}, true}}},
        {"sharp turn", {{0, 0}, {10, 0}, {0, 1}}, false, {{{10.85, 0}, true}, {{11.2, 0}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point> v;
        std::vector<int> t;
        strokePolyline(c.points, c.closed, 1.0, v, t);
        for (const Probe& pr : c.probes) {
            bool hit = false;
            for (std::size_t i = 0; i < t.size(); i += 3)
                hit = hit || inTri(pr.p, v[t[i]], v[t[i + 1]], v[t[i + 2]]);
            EXPECT_EQ(hit, pr.covered) << "at " << pr.p.x << "," << pr.p.y;
        }
    }
}

TEST(Tessellator, FillGoesUnderItsStrokeAndMasksSeeConvexPiecesOrBoxes) {
    Graphics g;
    g.lineStyle(2, 0x0000ff);
    g.beginFill(0xff0000);
    g.drawRect(0, 0, 10, 10);
    g.drawPolygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    Mesh mesh = tessellate(g.paths());
    ASSERT_FALSE(mesh.indices.empty());
    // Triangles are painted in index order, so the first index must belong to the red fill and the
    // last to the blue stroke that lies on top.
    EXPECT_EQ(mesh.vertices[mesh.indices.front()].color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[mesh.indices.back()].color, (Color{0, 0, 255, 255}));
    ASSERT_EQ(mesh.clipPolygons.size(), 2u);
    EXPECT_EQ(mesh.clipPolygons[0].size(), 4u);
    // The L is not convex: its box stands in.
    EXPECT_EQ(mesh.clipPolygons[1], (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

TEST(Clip, KeepsThePartInsideAndCarriesTextureCoordinates) {
    // At every corner u is x / 10 and v is y / 10, so linear interpolation must keep that true for
    // the points made by cutting.
    std::vector<ClipVertex> square = {{0, 0, 0, 0}, {10, 0, 1, 0}, {10, 10, 1, 1}, {0, 10, 0, 1}};
    std::vector<ClipVertex> out, scratch;
    for (bool clockwise : {false, true}) {
        std::vector<Point> clip = {{5, -5}, {15, -5}, {15, 5}, {5, 5}};
        if (clockwise) std::reverse(clip.begin(), clip.end());
        clipToConvex(square, clip, out, scratch);
        ASSERT_GE(out.size(), 4u);
        std::vector<Point> pts;
        for (auto& v : out) {
            EXPECT_NEAR(v.u, v.x / 10, 1e-9);
            EXPECT_NEAR(v.v, v.y / 10, 1e-9);
            pts.push_back({v.x, v.y});
        }
        // The overlap spans x 5 to 10 and y 0 to 5, an area of 25. signedArea2 gives twice the
        // area, with a sign that depends on the winding.
        EXPECT_NEAR(std::abs(signedArea2(pts)) / 2, 25, 1e-9);
    }
    // out still holds the polygon of the last pass, so this also shows that old results are
    // cleared when nothing is left inside.
    clipToConvex(square, {{20, 20}, {30, 20}, {30, 30}}, out, scratch);
    EXPECT_TRUE(out.empty());
    EXPECT_NEAR(std::abs(signedArea2(intersectConvex({{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                     {{5, 5}, {15, 5}, {15, 15}, {5, 15}}))) /
                    2,
                25, 1e-9);
}

} // namespace
} // namespace rt
