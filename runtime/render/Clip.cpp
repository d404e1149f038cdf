/*
 * Cuts the subject by one clip edge at a time, the result of each cut being the input of the next,
 * with two buffers swapped in between. intersectConvex takes the same path, with texture
 * coordinates of zero.
 */
#include "runtime/render/Clip.h"

#include <cmath>

namespace rt {
namespace {

double area2(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i)
        a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return a;
}

} // namespace

void clipToConvex(const std::vector<ClipVertex>& subject, const std::vector<Point>& clip,
                  std::vector<ClipVertex>& out, std::vector<ClipVertex>& scratch) {
    out = subject;
    std::size_t n = clip.size();
    double orient = area2(clip);
    if (n < 3 || orient == 0) {
        out.clear();
        return;
    }
    // Makes side() non-negative on the inner side for either winding of the clip polygon.
    double sign = orient > 0 ? 1 : -1;
    for (std::size_t e = 0; e < n && !out.empty(); ++e) {
        Point a = clip[e], b = clip[(e + 1) % n];
        auto side = [&](const ClipVertex& p) {
            return sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
        };
        scratch.clear();
        for (std::size_t i = 0, m = out.size(); i < m; ++i) {
            const ClipVertex& p = out[i];
            const ClipVertex& q = out[(i + 1) % m];
            double sp = side(p), sq = side(q);
            if (sp >= 0) scratch.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // Just one of sp and sq is negative here, so the divisor is not zero. With sp = 3
                // and sq = -1, t is 0.75: the crossing lies three quarters of the way from p to q.
                double t = sp / (sp - sq);
                scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                                   p.v + (q.v - p.v) * t});
            }
        }
        out.swap(scratch);
    }
    // One or two leftover points enclose no area.
    if (out.size() < 3) out.clear();
}

std::vector<Point> intersectConvex(const std::vector<Point>& a, const std::vector<Point>& b) {
    std::vector<ClipVertex> subject, out, scratch;
    for (const Point& p : a) subject.push_back({p.x, p.y, 0, 0});
    clipToConvex(subject, b, out, scratch);
    std::vector<Point> result;
    for (const ClipVertex& v : out) result.push_back({v.x, v.y});
    return result;
}

} // namespace rt
