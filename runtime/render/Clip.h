#pragma once
// Clipping geometry to convex regions (Sutherland–Hodgman), for masks. Works in any one space; the
// renderer uses output pixels. Clip polygons may wind either way.
#include "runtime/display/Geometry.h"

#include <vector>

namespace rt {

// A vertex with texture coordinates, which interpolate linearly along clipped edges.
struct ClipVertex {
    double x = 0, y = 0;
    double u = 0, v = 0;
};

// The part of `subject` (any simple polygon) inside the convex `clip`, into `out` (emptied first;
// empty when nothing is left). `scratch` is working room the caller may keep between calls.
void clipToConvex(const std::vector<ClipVertex>& subject, const std::vector<Point>& clip,
                  std::vector<ClipVertex>& out, std::vector<ClipVertex>& scratch);

// The intersection of two convex polygons (empty when they do not overlap).
std::vector<Point> intersectConvex(const std::vector<Point>& a, const std::vector<Point>& b);

} // namespace rt
