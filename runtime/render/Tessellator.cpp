/*
 * For each path, tessellate picks the cheapest fill method that suits the contours, then strokes
 * them. The fill and stroke helpers append to a local list of points and one of index triples, and
 * addColored moves these into the mesh as one part, shifting the indices to where the vertices
 * land. Clip polygons are gathered on the way, independently of the triangles. Two tolerances run
 * through the code: a fixed distance for points that count as equal, and an area that grows with
 * the drawing for corners that count as straight.
 */
#include "runtime/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line from o
// to a the point b lies, and zero means all three are in line.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool near(Point a, Point b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

// Drops repeated points, including a last point that closes back onto the first.
std::vector<Point> cleaned(const std::vector<Point>& in) {
    std::vector<Point> out;
    out.reserve(in.size());
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has drifted far enough.
    for (const Point& p : in)
        if (out.empty() || !near(out.back(), p)) out.push_back(p);
    while (out.size() > 1 && near(out.front(), out.back())) out.pop_back();
    return out;
}

// The squared diagonal of the bounding box. It has the unit of a cross product, so a tolerance
// built on it works at any scale: a 100 x 100 box gives 20000, and with the factor 1e-12 an
// epsilon of 2e-8.
double extentSquared(const std::vector<Point>& pts) {
    BoundsBuilder bb;
    for (const Point& p : pts) bb.add(p.x, p.y);
    if (bb.empty()) return 0;
    double w = bb.maxX - bb.minX, h = bb.maxY - bb.minY;
    return w * w + h * h;
}

bool inTriangle(Point p, Point a, Point b, Point c, double sign) {
    // Points on an edge count as inside, so a cut never runs through another vertex.
    return cross(a, b, p) * sign >= 0 && cross(b, c, p) * sign >= 0 && cross(c, a, p) * sign >= 0;
}

void addColored(Mesh& mesh, const std::vector<Point>& pts, const std::vector<int>& tris, Color color,
                bool convexFan = false) {
    // Taken before the vertices are appended: the incoming indices count from 0 within pts, and
    // adding base makes them point into the whole mesh.
    int base = static_cast<int>(mesh.vertices.size());
    if (tris.empty()) return;
    mesh.parts.push_back({.firstIndex = static_cast<int>(mesh.indices.size()),
                          .indexCount = static_cast<int>(tris.size()),
                          .firstVertex = base,
                          .vertexCount = static_cast<int>(pts.size()),
                          .color = color,
                          .convexFan = convexFan});
    for (const Point& p : pts) mesh.vertices.push_back({float(p.x), float(p.y), color});
    for (int i : tris) mesh.indices.push_back(base + i);
}

std::vector<Point> boxPolygon(const std::vector<std::vector<Point>>& contours) {
    BoundsBuilder bb;
    for (auto& c : contours)
        for (auto& p : c) bb.add(p.x, p.y);
    if (bb.empty()) return {};
    return {{bb.minX, bb.minY}, {bb.maxX, bb.minY}, {bb.maxX, bb.maxY}, {bb.minX, bb.maxY}};
}

// Appends a pie slice around center. The angle per step shrinks as the radius grows, within
// limits: a radius of 1 gives steps of a quarter of pi, so 8 for a full circle, and from a radius
// of 6 on a step is about a 24th of pi.
void fan(Point center, double radius, double from, double sweep, std::vector<Point>& v, std::vector<int>& t) {
    int steps = std::max(
        1, static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / std::clamp(radius * 4, 4.0, 24.0)))));
    int c = static_cast<int>(v.size());
    v.push_back(center);
    for (int i = 0; i <= steps; ++i) {
        double a = from + sweep * i / steps;
        v.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
        // The centre is at c and rim point k at c + 1 + k, so this joins the centre to rim points
        // i - 1 and i.
        if (i > 0) t.insert(t.end(), {c, c + i, c + i + 1});
    }
}

// Whether two edges that are not neighbours meet (touching counts).
bool selfIntersects(const std::vector<Point>& raw) {
    std::vector<Point> p = cleaned(raw);
    std::size_t n = p.size();
    auto side = [](Point a, Point b, Point c) {
        double v = cross(a, b, c);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    auto onSegment = [](Point a, Point b, Point c) {
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    // Tests pairs of edges, so the cost grows with the square of the point count; tessellate calls
    // this for contours of at most 2000 points.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a vertex and would count as touching; the first and the
            // last edge are neighbours too.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            Point a = p[i], b = p[(i + 1) % n], c = p[j], d = p[(j + 1) % n];
            int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
            if (s1 * s2 < 0 && s3 * s4 < 0) return true;
            // A side of 0 only says that the point is on the edge's infinite line; onSegment then
            // checks that it falls between the ends.
            if ((s1 == 0 && onSegment(a, b, c)) || (s2 == 0 && onSegment(a, b, d)) ||
                (s3 == 0 && onSegment(c, d, a)) || (s4 == 0 && onSegment(c, d, b)))
                return true;
        }
    return false;
}

} // namespace

double signedArea2(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& q = p[i];
        const Point& r = p[(i + 1) % n];
        a += q.x * r.y - r.x * q.y;
    }
    return a;
}

bool isConvex(const std::vector<Point>& raw) {
    std::vector<Point> p = cleaned(raw);
    std::size_t n = p.size();
    if (n < 3) return false;
    double eps = 1e-12 * extentSquared(p);
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Point a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        double cr = cross(a, b, c);
        // Nearly straight corners have no dependable sign, so they take no part in the comparison.
        if (std::abs(cr) > eps) {
            int s = cr > 0 ? 1 : -1;
            if (sign && s != sign) return false;
            sign = s;
        }
        // The difference of two directions can jump by a full turn, so it is brought into (-pi,
        // pi]: from 3 to -3 it is -6, which becomes about 0.28. A square adds up to four times pi
        // / 2, one full turn, while a five-pointed star reaches two.
        double a1 = std::atan2(b.y - a.y, b.x - a.x), a2 = std::atan2(c.y - b.y, c.x - b.x);
        double d = a2 - a1;
        while (d > M_PI) d -= 2 * M_PI;
        while (d <= -M_PI) d += 2 * M_PI;
        turning += d;
    }
    // A star drawn in one stroke turns the same way everywhere but goes round twice.
    return sign != 0 && std::abs(std::abs(turning) - 2 * M_PI) < 1e-3;
}

bool triangulateSimple(const std::vector<Point>& polygon, std::vector<int>& out) {
    // Holds indices into the caller's polygon, not into a cleaned copy, so the triples written to
    // out fit the original points. It loses one entry per cut until three are left.
    std::vector<int> v;
    v.reserve(polygon.size());
    for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
        if (v.empty() || !near(polygon[v.back()], polygon[i])) v.push_back(i);
    while (v.size() > 1 && near(polygon[v.front()], polygon[v.back()])) v.pop_back();
    if (v.size() < 3) return true;
    std::vector<Point> pts;
    for (int i : v) pts.push_back(polygon[i]);
    double area = signedArea2(pts);
    double eps = 1e-12 * extentSquared(pts);
    if (std::abs(area) <= eps) return pts.size() == 3; // lobes that cancel out are no simple polygon
    // Multiplying cross products by this makes convex corners positive for either winding.
    double sign = area > 0 ? 1 : -1;

    std::size_t i = 0;
    while (v.size() > 3) {
        std::size_t n = v.size();
        bool cut = false;
        // The search goes on from where the last cut was made instead of from the start. If n
        // corners in a row give no cut, the loop ends with cut still false.
        for (std::size_t tries = 0; tries < n; ++tries, i = (i + 1) % n) {
            int ip = v[(i + n - 1) % n], ic = v[i % n], in = v[(i + 1) % n];
            Point a = polygon[ip], b = polygon[ic], c = polygon[in];
            double cr = cross(a, b, c) * sign;
            if (std::abs(cr) <= eps) {
                // A point on a straight run (or a spike back on itself) adds no area.
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i % n));
                cut = true;
                break;
            }
            // A reflex corner: its triangle lies outside the polygon.
            if (cr < 0) continue;
            bool empty = true;
            for (int k : v) {
                if (k == ip || k == ic || k == in) continue;
                Point p = polygon[k];
                // Another vertex at the same place as a corner would count as inside and block a
                // valid ear.
                if (near(p, a) || near(p, b) || near(p, c)) continue;
                if (inTriangle(p, a, b, c, sign)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ip, ic, in});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i % n));
            cut = true;
            break;
        }
        // Triangles cut so far stay in out, so a caller that falls back to another method has to
        // clear them, as tessellate does.
        if (!cut) return false;
        // Cutting the last entry leaves i one past the end.
        if (i >= v.size()) i = 0;
    }
    if (std::abs(cross(polygon[v[0]], polygon[v[1]], polygon[v[2]])) > eps)
        out.insert(out.end(), {v[0], v[1], v[2]});
    return true;
}

// Slices the plane into horizontal bands at the vertex and crossing heights. Inside a band the
// edges run from top to bottom without starting or ending, so the area between two neighbouring
// edges is a trapezoid.
void triangulateEvenOdd(const std::vector<std::vector<Point>>& contours, std::vector<Point>& verts,
                        std::vector<int>& tris) {
    struct Edge {
        Point a, b; // a.y < b.y
        double xAt(double y) const { return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); }
    };
    std::vector<Edge> edges;
    std::vector<double> ys;
    for (const auto& raw : contours) {
        std::vector<Point> c = cleaned(raw);
        if (c.size() < 3) continue;
        for (std::size_t i = 0; i < c.size(); ++i) {
            Point p = c[i], q = c[(i + 1) % c.size()];
            ys.push_back(p.y);
            // A horizontal edge only marks a band limit. Leaving it out of edges also keeps the
            // division in xAt from being by zero.
            if (p.y == q.y) continue;
            edges.push_back(p.y < q.y ? Edge{p, q} : Edge{q, p});
        }
    }
    // Bands must not hold a crossing, so crossings split bands too.
    if (edges.size() <= 4000)
        for (std::size_t i = 0; i < edges.size(); ++i)
            for (std::size_t j = i + 1; j < edges.size(); ++j) {
                const Edge& e = edges[i];
                const Edge& f = edges[j];
                double lo = std::max(e.a.y, f.a.y), hi = std::min(e.b.y, f.b.y);
                if (lo >= hi) continue;
                // The horizontal gap between the edges at both ends of their common range. It
                // changes linearly, so a change of sign gives the crossing: for lo = 0, hi = 10,
                // d0 = -2 and d1 = 3 it is at y = 4.
                double d0 = e.xAt(lo) - f.xAt(lo), d1 = e.xAt(hi) - f.xAt(hi);
                if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) ys.push_back(lo + (hi - lo) * d0 / (d0 - d1));
            }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return std::abs(a - b) < 1e-9; }),
             ys.end());

    struct Cut {
        double top, mid, bottom;
    };
    std::vector<Cut> cuts;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        double y0 = ys[k], y1 = ys[k + 1], ym = (y0 + y1) / 2;
        cuts.clear();
        for (const Edge& e : edges)
            if (e.a.y <= ym && ym < e.b.y) cuts.push_back({e.xAt(y0), e.xAt(ym), e.xAt(y1)});
        // Sorted at mid-height because edges may meet at the top or bottom of a band, where their
        // order is undecided.
        std::sort(cuts.begin(), cuts.end(), [](const Cut& l, const Cut& r) { return l.mid < r.mid; });
        // Taking the cuts in pairs is the even-odd rule: cuts at x = 0, 2, 6 and 8 fill 0 to 2 and
        // 6 to 8 and leave the hole between them open.
        for (std::size_t c = 0; c + 1 < cuts.size(); c += 2) {
            if (cuts[c + 1].top - cuts[c].top < 1e-12 && cuts[c + 1].bottom - cuts[c].bottom < 1e-12)
                continue;
            int base = static_cast<int>(verts.size());
            verts.insert(
                verts.end(),
                {{cuts[c].top, y0}, {cuts[c + 1].top, y0}, {cuts[c + 1].bottom, y1}, {cuts[c].bottom, y1}});
            tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void strokePolyline(const std::vector<Point>& raw, bool closed, double h, std::vector<Point>& v,
                    std::vector<int>& t) {
    std::vector<Point> p = cleaned(raw);
    // cleaned() has dropped the repeated end point, so without this the segment back to the start
    // would be missing.
    if (!raw.empty() && near(raw.front(), raw.back()) && p.size() > 2) closed = true;
    std::size_t n = p.size();
    if (n == 0 || h <= 0) return;
    // A single point becomes a round dot of radius h.
    if (n == 1) {
        fan(p[0], h, 0, 2 * M_PI, v, t);
        return;
    }
    // Closing two points would draw the same segment again on the way back; as an open line it
    // gets caps instead.
    if (n == 2) closed = false;
    std::size_t segments = closed ? n : n - 1;
    // The length is not zero, since cleaned() leaves no equal neighbours, the last and first point
    // included.
    auto dirOf = [&](std::size_t i) {
        Point a = p[i % n], b = p[(i + 1) % n];
        double len = std::hypot(b.x - a.x, b.y - a.y);
        return Point{(b.x - a.x) / len, (b.y - a.y) / len};
    };
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = p[i], b = p[(i + 1) % n], d = dirOf(i);
        // The direction turned by a quarter and scaled to half the width: (1, 0) with h = 2 gives
        // (0, 2).
        Point nrm{-d.y * h, d.x * h};
        int base = static_cast<int>(v.size());
        v.insert(v.end(), {{a.x + nrm.x, a.y + nrm.y},
                           {a.x - nrm.x, a.y - nrm.y},
                           {b.x - nrm.x, b.y - nrm.y},
                           {b.x + nrm.x, b.y + nrm.y}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Joins: fill the wedge on the outer side of each turn with a round fan.
    std::size_t firstJoin = closed ? 0 : 1, lastJoin = closed ? n : n - 1;
    // An open line has no joins at its two ends, which get caps below.
    for (std::size_t j = firstJoin; j < lastJoin; ++j) {
        Point d0 = dirOf((j + n - 1) % n), d1 = dirOf(j);
        double turn = d0.x * d1.y - d0.y * d1.x;
        double dot = d0.x * d1.x + d0.y * d1.y;
        // Straight on leaves no wedge to fill. A full reversal also has a turn near zero, but its
        // dot is negative, so it gets a half circle.
        if (std::abs(turn) < 1e-9 && dot > 0) continue;
        // The gap opens on the side away from the turn. Going from (1, 0) to (0, 1), turn is 1 and
        // s is -1, so the fan runs from -pi / 2 to 0.
        double s = turn > 0 ? -1 : 1;
        double a0 = std::atan2(s * d0.x, -s * d0.y); // angle of s * normal(d0)
        double a1 = std::atan2(s * d1.x, -s * d1.y);
        double sweep = a1 - a0;
        while (sweep > M_PI) sweep -= 2 * M_PI;
        while (sweep < -M_PI) sweep += 2 * M_PI;
        fan(p[j], h, a0, sweep, v, t);
    }
    if (!closed) {
        Point d0 = dirOf(0), d1 = dirOf(n - 2);
        fan(p[0], h, std::atan2(d0.x, -d0.y), M_PI, v, t);     // from the normal round the back
        fan(p[n - 1], h, std::atan2(-d1.x, d1.y), M_PI, v, t); // from minus the normal round the front
    }
}

Mesh tessellate(const std::vector<GraphicsPath>& paths) {
    Mesh mesh;
    std::vector<Point> pts;
    std::vector<int> tris;
    for (const GraphicsPath& path : paths) {
        if (path.fill && path.fill->a > 0) {
            pts.clear();
            tris.clear();
            bool single = path.contours.size() == 1, fan = false;
            if (single && isConvex(path.contours[0])) {
                fan = true;
                pts = cleaned(path.contours[0]);
                // Fans from the first point: five points give the three triangles 0 1 2, 0 2 3 and
                // 0 3 4.
                for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i)
                    tris.insert(tris.end(), {0, i, i + 1});
            } else if (single && path.contours[0].size() <= 2000 && !selfIntersects(path.contours[0]) &&
                       triangulateSimple(path.contours[0], tris)) {
                // The uncleaned contour, because the indices from triangulateSimple refer to it.
                pts = path.contours[0];
            } else {
                // A failed triangulateSimple may have left triangles behind.
                tris.clear();
                triangulateEvenOdd(path.contours, pts, tris);
            }
            addColored(mesh, pts, tris, *path.fill, fan);
        }
        // Alpha is not asked here, so a fully transparent fill draws nothing yet still gives a
        // region for masking.
        if (path.fill) {
            if (path.contours.size() == 1 && isConvex(path.contours[0]))
                mesh.clipPolygons.push_back(cleaned(path.contours[0]));
            else if (auto box = boxPolygon(path.contours); !box.empty())
                mesh.clipPolygons.push_back(std::move(box));
        }
        if (path.line && path.line->color.a > 0) {
            pts.clear();
            tris.clear();
            for (const auto& c : path.contours)
                strokePolyline(c, path.closedStroke, path.line->thickness / 2, pts, tris);
            addColored(mesh, pts, tris, path.line->color);
        }
    }
    return mesh;
}

} // namespace rt
