#pragma once
// What SDL's software renderer (SDL 2.26) draws for untextured triangles given to
// SDL_RenderGeometry, so that cheaper calls can draw exactly the same pixels:
//   - every vertex is truncated to whole pixels; a pixel is drawn when its centre lies inside the
//     triangle, by the top-left rule when it lies on an edge (an edge shared by two triangles
//     draws each centre once);
//   - two triangles in a row that share two corners and make an axis-aligned rectangle of one
//     colour are drawn instead as SDL_RenderFillRectF of that (float) rectangle.
// The software renderer pays for each triangle over its whole bounding box, and through a scratch
// surface of that size when it blends; the same pixels as runs along rows cost a fraction of it.
#include <cstdint>
#include <vector>

namespace rt {

struct RasterPoint {
    float x = 0, y = 0;
};

struct RasterRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The pixels of a run of triangles of one colour, worked out once and handed out as rectangles.
// Keeps its working room between uses, so a steady frame allocates nothing.
class TriangleSpans {
  public:
    // Takes the triangles (index triples into points) as one SDL_RenderGeometry call would: the
    // pairs SDL fills as rectangles go to `sdlRects` (to be given to SDL_RenderFillRectF), the
    // other pixels, inside `clip`, are kept for finish().
    void add(const RasterPoint* points, const int* indices, int count, const PixelRect& clip,
             std::vector<RasterRect>& sdlRects);
    // The same for the fan (0, i, i + 1) over an outline of n points; quicker when the outline,
    // truncated, is convex (one run a row).
    void addFan(const RasterPoint* outline, int n, const PixelRect& clip, std::vector<RasterRect>& sdlRects);
    // The kept pixels as rectangles (runs of equal rows merged), appended to `out`; then forgets
    // them. True when no pixel was covered by two triangles (so blending them once each is the
    // same as blending their union once).
    bool finish(std::vector<PixelRect>& out);

  private:
    struct Run {
        int y, x0, x1; // x0..x1 inclusive
        int triangle;
    };
    struct Fixed {
        std::int64_t x, y;
    };
    void rasterize(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, const PixelRect& clip);
    bool convexRuns(const RasterPoint* outline, int n, const PixelRect& clip);

    std::vector<Run> runs_, sorted_;
    std::vector<int> rowStart_;
    std::vector<std::size_t> open_, next_;
    std::vector<Fixed> fixed_;
    std::vector<int> ups_, lo_, hi_, fan_;
    int triangles_ = 0;
};

} // namespace rt
