#pragma once
// Turns a Graphics drawing into triangles, once, in the drawing's own space. Fills: a convex contour
// as a fan, a simple concave one by ear clipping, anything else (holes, several contours, crossing
// edges) by even-odd trapezoids. Strokes: a quad per segment with round joins and caps, the width
// in the drawing's own units (strokes scale with the object). Within a path the fill goes under its
// stroke; later paths go above earlier ones.
#include "runtime/display/Graphics.h"

#include <vector>

namespace rt {

struct MeshVertex {
    float x = 0, y = 0;
    Color color;
};

// One path's fill or stroke: a run of triangles of one colour.
struct MeshPart {
    int firstIndex = 0, indexCount = 0;
    int firstVertex = 0, vertexCount = 0;
    Color color;
    // A fill of one convex contour: its vertices are the outline in order, fanned from the first.
    bool convexFan = false;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;    // three per triangle
    std::vector<MeshPart> parts; // in drawing order, covering every triangle
    // The filled regions as convex polygons, for clipping others when the drawing is a mask: a convex
    // contour as it is, any other fill as its bounding box.
    std::vector<std::vector<Point>> clipPolygons;
};

Mesh tessellate(const std::vector<GraphicsPath>& paths);

// Twice the signed area (positive for counter-clockwise in y-up axes).
double signedArea2(const std::vector<Point>& polygon);
// A convex polygon without crossings; collinear points allowed.
bool isConvex(const std::vector<Point>& polygon);
// Ear clipping of a simple polygon into index triples (into `polygon`). False when the polygon is
// not simple (no ear left to cut); degenerate input gives no triangles and true.
bool triangulateSimple(const std::vector<Point>& polygon, std::vector<int>& triangles);
// Even-odd fill of any contours as triangles over new vertices.
void triangulateEvenOdd(const std::vector<std::vector<Point>>& contours, std::vector<Point>& vertices,
                        std::vector<int>& triangles);
// A stroke of `halfWidth` on each side of the polyline (closed: back to the first point).
void strokePolyline(const std::vector<Point>& points, bool closed, double halfWidth,
                    std::vector<Point>& vertices, std::vector<int>& triangles);

} // namespace rt
