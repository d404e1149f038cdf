/*
 * Turns triangles of one colour into rows of covered pixels, then into whole-pixel rectangles.
 * add() pairs neighbouring triangles: a rectangle pair goes straight to the caller's list, and
 * other triangles go through rasterize(), which appends runs to runs_. addFan() first tries
 * convexRuns(), which finds the runs of the whole outline at once, and falls back to add().
 * finish() comes last: it sorts and merges the runs gathered so far, appends the result to `out`
 * and empties runs_ for the next round. Coverage is worked out in integers, with coordinates
 * doubled so that pixel centres are whole numbers too.
 */
#include "runtime/render/sdl/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Whether SDL takes triangles prev and cur (sharing two corners) as a rectangle: its own test,
// point for point. a and b get the rectangle's top-left and bottom-right corners.
bool pairIsRectangle(const RasterPoint* p, const int prev[3], const int cur[3], int& a, int& b) {
    // With cur = (0,0), (4,0), (4,3), a becomes (0,0) and b (4,3), and the corner left over,
    // (4,0), squares with them. A half cut along the other diagonal, (4,0), (0,3), (4,3), gives a
    // = (0,3) and b = (4,3); the corner (4,0) then fails square(), so such a pair is not a
    // rectangle.
    const RasterPoint &p0 = p[cur[0]], &p1 = p[cur[1]], &p2 = p[cur[2]];
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = p0.x <= p2.x && p0.y <= p2.y ? cur[0] : cur[2];
    else
        a = p1.x <= p2.x && p1.y <= p2.y ? cur[1] : cur[2];
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = p0.x >= p2.x && p0.y >= p2.y ? cur[0] : cur[2];
    else
        b = p1.x >= p2.x && p1.y >= p2.y ? cur[1] : cur[2];
    // The corner of t that is neither a nor b, compared by index and not by position.
    auto third = [&](const int t[3]) {
        if (t[0] != a && t[0] != b) return t[0];
        if (t[1] != a && t[1] != b) return t[1];
        return t[2];
    };
    // c must take one coordinate from a and the other from b. The floats are compared exactly,
    // before any truncation.
    auto square = [&](int c) {
        const RasterPoint &x0 = p[a], &x1 = p[b], &x2 = p[c];
        return (x0.x == x2.x && x1.y == x2.y) || (x0.y == x2.y && x1.x == x2.x);
    };
    return square(third(cur)) && square(third(prev));
}

// Counts the corners of prev that cur also has, by index: equal points under different indices do
// not count. A repeated triangle gives 3, so add() does not take it for a pair.
int shared(const int prev[3], const int cur[3]) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += prev[i] == cur[0] || prev[i] == cur[1] || prev[i] == cur[2];
    return n;
}

// Exact floor(n / d) for |n|, |d| well below 2^52: a double quotient, corrected by one step at most.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    // The corrections below assume a positive divisor, so the sign moves to n; d must not be 0.
    // For -7 / 2 the quotient -3.5 floors to -4, and neither correction applies.
    if (d < 0) n = -n, d = -d;
    auto q = static_cast<std::int64_t>(std::floor(double(n) / double(d)));
    if (q * d > n)
        --q;
    else if ((q + 1) * d <= n)
        ++q;
    return q;
}

// Rounding up is rounding down mirrored: ceilDiv(7, 2) = -floorDiv(-7, 2) = 4.
std::int64_t ceilDiv(std::int64_t n, std::int64_t d) { return -floorDiv(-n, d); }

// SDL's fixed point: whole pixels times two, so pixel centres fall on odd numbers.
std::int64_t fixedOf(float v) { return std::int64_t(int(v)) * 2; }

// Keeps the cast to int in fixedOf() defined and the 64-bit cross products from overflowing. NaN
// fails the comparison and is refused as well.
bool representable(const RasterPoint& p) { return std::abs(p.x) < 1e8f && std::abs(p.y) < 1e8f; }

} // namespace

// Holds one triangle back until the next is known, since the two may form a rectangle. If they do
// not, the held one is rasterized and the newer one takes its place, to be compared with the
// triangle after it.
void TriangleSpans::add(const RasterPoint* points, const int* indices, int count, const PixelRect& clip,
                        std::vector<RasterRect>& sdlRects) {
    // A negative prev[0] means that no triangle is held, so real indices must not be negative.
    int prev[3] = {-1, -1, -1};
    for (int t = 0; t + 2 < count; t += 3) {
        const int cur[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (prev[0] < 0) {
            std::copy(cur, cur + 3, prev);
            continue;
        }
        int a = 0, b = 0;
        if (shared(prev, cur) == 2 && pairIsRectangle(points, prev, cur, a, b)) {
            RasterRect r{points[a].x, points[a].y, points[b].x - points[a].x, points[b].y - points[a].y};
            // A pair without width or height draws nothing, yet both its triangles are still used
            // up.
            if (r.w != 0 && r.h != 0) sdlRects.push_back(r);
            // Both triangles are spent; the next one starts a new pair and is not compared with
            // this one.
            prev[0] = -1;
            continue;
        }
        rasterize(points[prev[0]], points[prev[1]], points[prev[2]], clip);
        std::copy(cur, cur + 3, prev);
    }
    // The last triangle has no successor to pair with.
    if (prev[0] >= 0) rasterize(points[prev[0]], points[prev[1]], points[prev[2]], clip);
}

void TriangleSpans::addFan(const RasterPoint* outline, int n, const PixelRect& clip,
                           std::vector<RasterRect>& sdlRects) {
    // A pair SDL takes as a rectangle, or an outline that truncation bent, leaves it to add().
    bool pairs = false;
    for (int i = 1; i + 2 < n && !pairs; ++i) {
        const int prev[3] = {0, i, i + 1}, cur[3] = {0, i + 1, i + 2};
        int a = 0, b = 0;
        pairs = pairIsRectangle(outline, prev, cur, a, b);
    }
    // convexRuns() adds no run before it returns false, so the fallback below cannot cover the
    // same pixels twice.
    if (!pairs && convexRuns(outline, n, clip)) return;
    fan_.clear();
    // Five points give (0,1,2), (0,2,3), (0,3,4).
    for (int i = 1; i + 1 < n; ++i) fan_.insert(fan_.end(), {0, i, i + 1});
    add(outline, fan_.data(), int(fan_.size()), clip, sdlRects);
}

// Returns false when the outline must go through add(), true when it is dealt with, even if no
// pixel was covered. Each sloping or upright edge narrows the column range of the rows it spans,
// leaving at most one run a row.
bool TriangleSpans::convexRuns(const RasterPoint* outline, int n, const PixelRect& clip) {
    if (n < 3) return true;
    auto& p = fixed_;
    p.clear();
    for (int i = 0; i < n; ++i) {
        // Left to add(), where rasterize() drops just the triangles that have such a corner.
        if (!representable(outline[i])) return false;
        Fixed v{fixedOf(outline[i].x), fixedOf(outline[i].y)};
        // Truncation can make neighbours coincide. An edge of no length has a zero cross product
        // and would hide the turn at that corner.
        if (p.empty() || v.x != p.back().x || v.y != p.back().y) p.push_back(v);
    }
    while (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y) p.pop_back();
    auto cross = [](const Fixed& a, const Fixed& b, const Fixed& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // Convex: it bends one way only and goes up and down once; then the fan's triangles turn one
    // way (or have no area) and their union is the outline.
    std::size_t m = p.size();
    int sign = 0;
    ups_.clear();
    for (std::size_t i = 0; i < m && m >= 3; ++i) {
        std::int64_t turn = cross(p[i], p[(i + 1) % m], p[(i + 2) % m]);
        if (turn != 0) {
            int t = turn > 0 ? 1 : -1;
            if (sign && t != sign) return false;
            sign = t;
        }
        std::int64_t dy = p[(i + 1) % m].y - p[i].y;
        if (dy != 0) ups_.push_back(dy > 0 ? 1 : -1);
    }
    if (sign == 0) return true; // no area
    // One way up and one way down makes two changes around the cycle, last to first included. A
    // five-pointed star drawn in one stroke bends one way throughout but changes four times, so it
    // is refused here.
    int flips = 0;
    for (std::size_t i = 0; i < ups_.size(); ++i) flips += ups_[i] != ups_[(i + 1) % ups_.size()];
    if (flips != 2) return false;
    std::int64_t top = p[0].y, bottom = p[0].y;
    for (const Fixed& v : p) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    std::int64_t left = p[0].x, right = p[0].x;
    for (const Fixed& v : p) left = std::min(left, v.x), right = std::max(right, v.x);
    // Fixed coordinates are even, so halving is exact. y1 is one past the last row, while x1 is
    // the last column itself.
    int y0 = int(std::max<std::int64_t>(clip.y, top / 2)),
        y1 = int(std::min<std::int64_t>(clip.y + clip.h, bottom / 2));
    int x0 = int(std::max<std::int64_t>(clip.x, left / 2)),
        x1 = int(std::min<std::int64_t>(clip.x + clip.w, right / 2)) - 1;
    if (y1 <= y0 || x1 < x0) return true;
    // Rows start as wide as the clipped box; the edges below can only narrow them.
    lo_.assign(std::size_t(y1 - y0), x0);
    hi_.assign(std::size_t(y1 - y0), x1);
    const bool clockwise = sign > 0;
    const std::int64_t s = clockwise ? 1 : -1;
    for (std::size_t i = 0; i < m; ++i) {
        const Fixed &a = p[i], &b = p[(i + 1) % m];
        if (a.y == b.y) continue; // never on a row of centres
        bool topLeft = clockwise ? b.y < a.y : a.y < b.y;
        // A centre exactly on a top-left edge gives 0 and counts; on other edges it must be at
        // least 1 inside. slope is the change per pixel column, which is 2 in fixed units. It
        // cannot be 0, as level edges were skipped.
        std::int64_t least = topLeft ? 0 : 1, slope = -s * 2 * (b.y - a.y);
        std::int64_t ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
        // Rows whose centre lies between the edge's ends; the other edges bound the others.
        int first = std::max(y0, int(ya / 2)), last = std::min(y1 - 1, int(yb / 2) - 1);
        for (int y = first; y <= last; ++y) {
            std::int64_t cy = 2 * std::int64_t(y) + 1;
            // What column 0, centred at x = 1, still lacks; column x is inside when slope * x >=
            // need. For a clockwise right edge from (8,0) to (8,6) on row 0, need = 1 - 42 = -41
            // and slope = -12, so x <= floor(41 / 12) = 3: the pixels end just before x = 4.
            std::int64_t need = least - s * ((b.x - a.x) * (cy - a.y) - (b.y - a.y) * (1 - a.x));
            std::size_t row = std::size_t(y - y0);
            if (slope > 0)
                lo_[row] = std::max(lo_[row], int(std::max<std::int64_t>(ceilDiv(need, slope), x0)));
            else
                hi_[row] = std::min(hi_[row], int(std::min<std::int64_t>(floorDiv(need, slope), x1)));
        }
    }
    const int id = triangles_++;
    for (int y = y0; y < y1; ++y) {
        std::size_t row = std::size_t(y - y0);
        // A sliver can pass between two centres and leave a row empty.
        if (lo_[row] <= hi_[row]) runs_.push_back({y, lo_[row], hi_[row], id});
    }
    return true;
}

void TriangleSpans::rasterize(const RasterPoint& pa, const RasterPoint& pb, const RasterPoint& pc,
                              const PixelRect& clip) {
    if (!representable(pa) || !representable(pb) || !representable(pc)) return;
    const Fixed d[3] = {
        {fixedOf(pa.x), fixedOf(pa.y)}, {fixedOf(pb.x), fixedOf(pb.y)}, {fixedOf(pc.x), fixedOf(pc.y)}};
    auto cross = [](const Fixed& a, const Fixed& b, std::int64_t cx, std::int64_t cy) {
        return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
    };
    std::int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    // Truncation can flatten a thin triangle: corners at x = 0.2, 0.9 and 0.5 all land on 0.
    if (area == 0) return;
    const bool clockwise = area > 0;
    const std::int64_t s = clockwise ? 1 : -1;
    struct Edge {
        Fixed a, b;
        std::int64_t least; // 0 on a top-left edge, else 1
    };
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const Fixed &a = d[(i + 1) % 3], &b = d[(i + 2) % 3];
        // With y pointing down, a clockwise triangle has its level top edge running right and its
        // left edges running up; the other winding reverses both.
        bool topLeft =
            clockwise ? ((a.y == b.y && a.x < b.x) || b.y < a.y) : ((a.y == b.y && b.x < a.x) || a.y < b.y);
        edges[i] = {a, b, topLeft ? 0 : 1};
    }
    std::int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    std::int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    // SDL's box: its columns and rows, cut to the clip.
    std::int64_t bx0 = std::max<std::int64_t>(minX / 2, clip.x),
                 bx1 = std::min<std::int64_t>(maxX / 2, clip.x + clip.w);
    std::int64_t by0 = std::max<std::int64_t>(minY / 2, clip.y),
                 by1 = std::min<std::int64_t>(maxY / 2, clip.y + clip.h);
    const int id = triangles_++;
    for (std::int64_t y = by0; y < by1; ++y) {
        std::int64_t cy = 2 * y + 1, lo = bx0, hi = bx1 - 1;
        for (const Edge& e : edges) {
            // Inside: s * cross(a, b, centre) >= least, linear in the centre's column x.
            std::int64_t k = s * ((e.b.x - e.a.x) * (cy - e.a.y) - (e.b.y - e.a.y) * (1 - e.a.x));
            // A positive slope gives a lower bound on the column and a negative one an upper
            // bound. On a level edge the whole row is in or out, and hi = lo - 1 empties it for
            // good, since later edges only raise lo or lower hi.
            std::int64_t slope = -s * 2 * (e.b.y - e.a.y), need = e.least - k;
            if (slope > 0)
                lo = std::max(lo, ceilDiv(need, slope));
            else if (slope < 0)
                hi = std::min(hi, floorDiv(need, slope));
            else if (need > 0)
                hi = lo - 1;
        }
        if (lo <= hi) runs_.push_back({int(y), int(lo), int(hi), id});
    }
}

bool TriangleSpans::finish(std::vector<PixelRect>& out) {
    // Runs by row (counting), each row's by column (rows hold few).
    if (runs_.empty()) return true;
    int yMin = runs_[0].y, yMax = runs_[0].y;
    for (const Run& r : runs_) yMin = std::min(yMin, r.y), yMax = std::max(yMax, r.y);
    // Counts are stored one place late, so the running sum turns them into start positions: rows
    // of 2, 0 and 3 runs give 0, 2, 0, 3 and then 0, 2, 2, 5.
    rowStart_.assign(std::size_t(yMax - yMin + 2), 0);
    for (const Run& r : runs_) ++rowStart_[std::size_t(r.y - yMin + 1)];
    for (std::size_t i = 1; i < rowStart_.size(); ++i) rowStart_[i] += rowStart_[i - 1];
    sorted_.resize(runs_.size());
    for (const Run& r : runs_) sorted_[std::size_t(rowStart_[std::size_t(r.y - yMin)]++)] = r;
    // An insertion sort over the whole list; the test on y stops a run from leaving its row.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i;
             j > 0 && sorted_[j - 1].y == sorted_[j].y && sorted_[j - 1].x0 > sorted_[j].x0; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    runs_.swap(sorted_);
    bool overlapFree = true;
    // Runs of one row joined where they touch; then rows whose runs match the row above extend
    // its rectangles.
    open_.clear();
    // open_ holds the rectangles that received the previous row's runs, from left to right, so o
    // only moves forward within a row. They are indices into `out`, because push_back may move its
    // elements.
    for (std::size_t i = 0; i < runs_.size();) {
        int y = runs_[i].y;
        next_.clear();
        std::size_t o = 0;
        while (i < runs_.size() && runs_[i].y == y) {
            int x0 = runs_[i].x0, x1 = runs_[i].x1;
            // The + 1 joins neighbours as well: 0..3 and 4..6 become 0..6 with no overlap, whereas
            // 0..3 and 3..6 share column 3 and clear overlapFree.
            for (++i; i < runs_.size() && runs_[i].y == y && runs_[i].x0 <= x1 + 1; ++i) {
                if (runs_[i].x0 <= x1) overlapFree = false;
                x1 = std::max(x1, runs_[i].x1);
            }
            while (o < open_.size() && out[open_[o]].x < x0) ++o;
            // The rectangle must have the same columns and end right above this row; after a
            // skipped row a new one starts.
            if (o < open_.size() && out[open_[o]].x == x0 && out[open_[o]].x + out[open_[o]].w - 1 == x1 &&
                out[open_[o]].y + out[open_[o]].h == y) {
                ++out[open_[o]].h;
                next_.push_back(open_[o]);
            } else {
                next_.push_back(out.size());
                out.push_back({x0, y, x1 - x0 + 1, 1});
            }
        }
        open_.swap(next_);
    }
    runs_.clear();
    triangles_ = 0;
    return overlapFree;
}

} // namespace rt
