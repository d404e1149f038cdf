#pragma once
// Vector drawing in an object's own space. Commands are flattened into polygons as they are issued
// (curves and ellipses become short segments), so bounds and hit tests are plain geometry and the
// renderer only tessellates polygons. Each drawRect/drawEllipse/... call makes its own path with the
// fill and line style current at the time; moveTo/lineTo/curveTo build one path that ends at the
// next endFill, beginFill, lineStyle or draw call.
#include "runtime/display/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rt {

struct LineStyle {
    double thickness = 1;
    Color color;
};

struct GraphicsPath {
    std::optional<Color> fill;
    std::optional<LineStyle> line;
    // Filled as one polygon (even-odd when there are several contours).
    std::vector<std::vector<Point>> contours;
    // Whether the stroke closes each contour (shapes do; lineTo paths only when they end where they began).
    bool closedStroke = true;
};

class Graphics {
  public:
    void beginFill(unsigned rgb, double alpha = 1.0);
    void endFill();
    // A thickness of 0 or less turns the line off.
    void lineStyle(double thickness, unsigned rgb = 0, double alpha = 1.0);
    void clearLineStyle();

    void drawRect(double x, double y, double w, double h);
    // ellipseW/H are the corner ellipse's full width and height, as in the editor.
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double cx, double cy, double radius);
    // The ellipse inside the box (x, y, w, h).
    void drawEllipse(double x, double y, double w, double h);
    void drawPolygon(const std::vector<Point>& points);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);

    void clear();

    const std::vector<GraphicsPath>& paths() const;
    bool empty() const { return paths().empty(); }
    // Fill and stroke extent in local space (strokes add half their thickness).
    Rect bounds() const;
    // Inside a fill, or within half a line's thickness of a stroke.
    bool containsPoint(Point local) const;
    // Changes whenever the drawing changes; renderers key their caches on it.
    std::uint64_t version() const { return version_; }

    // Renderer-owned cache (tessellated triangles); opaque here.
    mutable std::shared_ptr<void> renderCache;

  private:
    void finishPending() const;
    void addShape(std::vector<Point> contour);
    void changed() { ++version_; }

    std::optional<Color> fill_;
    std::optional<LineStyle> line_;
    mutable std::vector<GraphicsPath> paths_;
    // The open moveTo/lineTo path, flushed lazily.
    mutable std::vector<std::vector<Point>> pending_;
    mutable std::optional<Color> pendingFill_;
    mutable std::optional<LineStyle> pendingLine_;
    Point pen_;
    std::uint64_t version_ = 1;
};

// Whether a point is inside a polygon (even-odd over all contours).
bool pointInContours(const std::vector<std::vector<Point>>& contours, Point p);

} // namespace rt
