// The rectangles TriangleSpans works out must be exactly the pixels SDL's software renderer draws
// for the same triangles: each case is drawn both ways on a clean output and compared pixel by pixel.
#include "RenderFixture.h"

#include "runtime/render/sdl/SoftwareRaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace rt::test {
namespace {

// The read-back buffer and the comparison take their size from this, so it has to stay equal to
// the fixture's output size.
constexpr int kSize = kOutput;

// Drawn straight through the fixture's SDL renderer; its stage and renderer stay unused.
class SoftwareRasterTest : public RenderTest {
  protected:
    // Both ways of drawing start from here, so that only the triangles can make a difference:
    // opaque black everywhere, the same clip, white as the draw colour, and no blending with what
    // lies below.
    std::vector<Uint32> clean(const PixelRect& clip) {
        SDL_RenderSetClipRect(sdlRenderer(), nullptr);
        SDL_SetRenderDrawBlendMode(sdlRenderer(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdlRenderer(), 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer());
        SDL_Rect c{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(sdlRenderer(), &c);
        SDL_SetRenderDrawColor(sdlRenderer(), 255, 255, 255, 255);
        return {};
    }
    std::vector<Uint32> pixels() {
        std::vector<Uint32> out(std::size_t(kSize) * kSize);
        // The pitch is in bytes, four for each ARGB8888 pixel. With no padding between rows, pixel
        // (x, y) lands at y * kSize + x, which same() relies on.
        SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kSize * 4);
        return out;
    }

    // SDL's own drawing of the triangles, in one colour without blending.
    std::vector<Uint32> bySdl(const std::vector<RasterPoint>& points, const std::vector<int>& indices,
                              const PixelRect& clip) {
        clean(clip);
        std::vector<SDL_Vertex> v;
        for (const RasterPoint& p : points) v.push_back({{p.x, p.y}, {255, 255, 255, 255}, {0, 0}});
        SDL_RenderGeometry(sdlRenderer(), nullptr, v.data(), int(v.size()), indices.data(),
                           int(indices.size()));
        return pixels();
    }

    // The same through the rectangles, as the renderer fills them.
    std::vector<Uint32> bySpans(const std::vector<RasterPoint>& points, const std::vector<int>& indices,
                                const PixelRect& clip, bool fan) {
        clean(clip);
        std::vector<RasterRect> sdlRects;
        std::vector<PixelRect> rects;
        if (fan)
            spans.addFan(points.data(), int(points.size()), clip, sdlRects);
        else
            spans.add(points.data(), indices.data(), int(indices.size()), clip, sdlRects);
        // The add calls are not given rects, so the whole-pixel rectangles come out only here,
        // after all the adding and before the fills.
        spans.finish(rects);
        for (const RasterRect& r : sdlRects) {
            SDL_FRect f{r.x, r.y, r.w, r.h};
            SDL_RenderFillRectF(sdlRenderer(), &f);
        }
        for (const PixelRect& r : rects) {
            SDL_Rect f{r.x, r.y, r.w, r.h};
            SDL_RenderFillRect(sdlRenderer(), &f);
        }
        return pixels();
    }

    ::testing::AssertionResult same(const std::vector<RasterPoint>& points, const std::vector<int>& indices,
                                    bool fan, const PixelRect& clip = {0, 0, kSize, kSize}) {
        auto want = bySdl(points, indices, clip);
        auto got = bySpans(points, indices, clip, fan);
        // Goes row by row and stops at the first pixel that differs. The message shows the low
        // byte, which is blue in ARGB8888: 255 where white was drawn, 0 where the black stayed.
        for (int i = 0; i < kSize * kSize; ++i)
            if (want[std::size_t(i)] != got[std::size_t(i)])
                return ::testing::AssertionFailure()
                       << "pixel (" << i % kSize << "," << i / kSize << ") is "
                       << (got[std::size_t(i)] & 0xff) << ", SDL drew " << (want[std::size_t(i)] & 0xff);
        return ::testing::AssertionSuccess();
    }

    // Kept across all the comparisons of one test, so anything a case left behind in it could turn
    // up as stray pixels in a later one.
    TriangleSpans spans;
};

// Writes a fan around point 0 as an index list, because SDL needs indices where addFan takes the
// points alone. Four points give 0,1,2 and 0,2,3; fewer than three give an empty list.
std::vector<int> fanOf(std::size_t n) {
    std::vector<int> out;
    for (int i = 1; i + 1 < int(n); ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
}

// The turn, in radians, moves the points along the curve and does not tilt the axes. Four points
// with radius 60 around (80, 80) and no turn give (140, 80), (80, 140), (20, 80) and (80, 20),
// give or take rounding.
std::vector<RasterPoint> ellipse(float cx, float cy, float rx, float ry, int n, float turn = 0) {
    std::vector<RasterPoint> out;
    for (int i = 0; i < n; ++i) {
        double a = turn + 2 * M_PI * i / n;
        out.push_back({float(cx + rx * std::cos(a)), float(cy + ry * std::sin(a))});
    }
    return out;
}

TEST_F(SoftwareRasterTest, FansCoverWhatSdlDraws) {
    struct Case {
        std::string name;
        std::vector<RasterPoint> outline;
    };
    std::vector<Case> cases = {
        {"rectangle SDL fills as one", {{10.5f, 12.25f}, {90.75f, 12.25f}, {90.75f, 70.5f}, {10.5f, 70.5f}}},
        {"rectangle with a point on an edge", {{10, 10}, {50.5f, 10}, {90, 10}, {90, 60.5f}, {10, 60.5f}}},
        {"counter-clockwise", {{20, 20}, {20, 120}, {130, 110}, {120, 30}}},
        {"circle", ellipse(80, 80, 60, 60, 64)},
        {"small circle, bent by truncation", ellipse(40.3f, 40.7f, 2.6f, 2.2f, 24)},
        {"thin sliver", {{5, 5}, {150, 7.5f}, {150, 8.2f}}},
        {"past the left and top edges", ellipse(3, 4, 30, 20, 32, 0.3f)},
        {"past the right and bottom edges", ellipse(150, 155, 40, 25, 40)},
        {"repeated points", {{30, 30}, {30, 30}, {100, 40}, {100, 40}, {90, 110}, {30, 30}}},
    };
    // The second clip keeps x from 25 to 94 and y from 30 to 89. It cuts the larger shapes, while
    // the ellipse around (3, 4) ends by y = 24, above it, so there both ways must leave the output
    // black.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same(c.outline, fanOf(c.outline.size()), true));
        EXPECT_TRUE(same(c.outline, fanOf(c.outline.size()), true, {25, 30, 70, 60})) << "clipped";
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-20, kSize + 20), radius(0.5f, 70), turn(0, 6.3f);
    for (int i = 0; i < 200; ++i) {
        // The seed is fixed, but C++ leaves open the order in which these arguments are evaluated,
        // so another compiler may build other outlines from the same numbers. Each outline has 3
        // to 62 points.
        auto outline = ellipse(pos(rng), pos(rng), radius(rng), radius(rng), 3 + int(rng() % 60), turn(rng));
        ASSERT_TRUE(same(outline, fanOf(outline.size()), true)) << "random fan " << i;
    }
}

TEST_F(SoftwareRasterTest, AnyTrianglesCoverWhatSdlDraws) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> pos(-30, kSize + 30), step(-25, 25);
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE("random triangles " + std::to_string(i));
        // A strip of triangles sharing corners (some pairs may make rectangles), and loose ones.
        std::vector<RasterPoint> points;
        std::vector<int> indices;
        float x = pos(rng), y = pos(rng);
        for (int k = 0; k < 12; ++k) {
            points.push_back({x, y});
            if (rng() % 3 == 0)
                y += step(rng); // an axis-aligned step now and then
            else
                x += step(rng), y += step(rng);
        }
        for (int k = 0; k + 2 < 12; ++k) indices.insert(indices.end(), {k, k + 1, k + 2});
        for (int k = 0; k < 3; ++k) {
            // Read before the new points go in, so it is the index of the first of them: 12 for
            // the first loose triangle, then 15 and 18.
            int base = int(points.size());
            for (int j = 0; j < 3; ++j) points.push_back({pos(rng), pos(rng)});
            indices.insert(indices.end(), {base, base + 1, base + 2});
        }
        ASSERT_TRUE(same(points, indices, false));
    }
    // Quads as the renderer makes them, which SDL fills as rectangles when they stand upright.
    std::vector<RasterPoint> quads;
    std::vector<int> indices;
    for (int k = 0; k < 6; ++k) {
        // The first quad runs from (3.3, 7.6) to (23.8, 22.85) and the next starts at (28.3,
        // 27.6), so no two touch, and all six go through in one call.
        float x0 = 3.3f + 25 * k, y0 = 7.6f + 20 * k;
        int b = int(quads.size());
        quads.insert(quads.end(), {{x0, y0}, {x0 + 20.5f, y0}, {x0 + 20.5f, y0 + 15.25f}, {x0, y0 + 15.25f}});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    EXPECT_TRUE(same(quads, indices, false));
}

} // namespace
} // namespace rt::test
