/*
 * Turns drawing calls into flattened polygon paths and answers bounds and hit queries on them.
 * Whole shapes go through addShape, which appends one closed path at once, while moveTo, lineTo
 * and the curve calls gather contours in pending_ until finishPending moves them into paths_.
 * Style changes, shapes and reads through paths() flush first, so paths stay in call order. That
 * flush also runs from const methods, which is why the pending state and paths_ are mutable.
 */
#include "runtime/display/Graphics.h"

#include <cmath>

namespace rt {
namespace {

// Enough segments that a small ellipse still looks round.
int segmentsFor(double radius) { return std::clamp(static_cast<int>(radius * 1.2) + 8, 16, 96); }

// Appends n + 1 points with both ends included, using a quarter of a full ellipse's segments but
// at least 2. Radius 10 gives 20 / 4 = 5 segments, so 6 points.
void appendArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to) {
    int n = std::max(2, segmentsFor(std::max(rx, ry)) / 4);
    for (int i = 0; i <= n; ++i) {
        double t = from + (to - from) * i / n;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

double distanceToSegment(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping t makes a point beyond an end measure to that end; a zero-length segment measures
    // to a.
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}

} // namespace

bool pointInContours(const std::vector<std::vector<Point>>& contours, Point p) {
    // One flag serves all contours, so a contour inside another cuts a hole.
    bool inside = false;
    for (const auto& c : contours) {
        std::size_t n = c.size();
        if (n < 3) continue;
        // j trails i and starts at the last point, so the closing edge is tested too.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = c[i];
            const Point& b = c[j];
            // The first test skips horizontal edges, which keeps the divisor from being zero, and
            // counts a vertex shared by two edges only once when the outline passes through it.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

void Graphics::beginFill(unsigned rgb, double alpha) {
    finishPending();
    fill_ = Color::fromRgb(rgb, alpha);
}

void Graphics::endFill() {
    finishPending();
    fill_.reset();
}

void Graphics::lineStyle(double thickness, unsigned rgb, double alpha) {
    finishPending();
    // NaN needs its own test because comparing it with 0 is false.
    if (thickness <= 0 || std::isnan(thickness))
        line_.reset();
    else
        line_ = LineStyle{thickness, Color::fromRgb(rgb, alpha)};
}

void Graphics::clearLineStyle() {
    finishPending();
    line_.reset();
}

void Graphics::addShape(std::vector<Point> contour) {
    // Flushed before the early return, so an open path ends even when the shape itself is dropped
    // for want of a style.
    finishPending();
    if (!fill_ && !line_) return;
    paths_.push_back(GraphicsPath{fill_, line_, {std::move(contour)}, true});
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    addShape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    if (ellipseH < 0) ellipseH = ellipseW;
    // Radii stop at half the box so that opposite corners cannot overlap: w = 20 with ellipseW =
    // 30 gives rx = 10.
    double rx = std::min(ellipseW / 2, w / 2), ry = std::min(ellipseH / 2, h / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
    std::vector<Point> c;
    // The arcs go round the box in one direction from the corner (x + w, y); the gaps between them
    // become the straight sides.
    appendArc(c, x + w - rx, y + ry, rx, ry, -M_PI / 2, 0);
    appendArc(c, x + w - rx, y + h - ry, rx, ry, 0, M_PI / 2);
    appendArc(c, x + rx, y + h - ry, rx, ry, M_PI / 2, M_PI);
    appendArc(c, x + rx, y + ry, rx, ry, M_PI, 1.5 * M_PI);
    addShape(std::move(c));
}

void Graphics::drawCircle(double cx, double cy, double radius) {
    drawEllipse(cx - radius, cy - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2;
    int n = segmentsFor(std::max(rx, ry));
    std::vector<Point> c;
    c.reserve(n);
    // Stops one step short of the full turn, since the closed path joins the last point to the
    // first.
    for (int i = 0; i < n; ++i) {
        double t = 2 * M_PI * i / n;
        c.push_back({x + rx + rx * std::cos(t), y + ry + ry * std::sin(t)});
    }
    addShape(std::move(c));
}

void Graphics::drawPolygon(const std::vector<Point>& points) { addShape(points); }

void Graphics::moveTo(double x, double y) {
    // Styles are captured when the first contour opens. Further moveTo calls add contours to the
    // same path, so they fill together.
    if (pending_.empty()) {
        pendingFill_ = fill_;
        pendingLine_ = line_;
    }
    pending_.push_back({{x, y}});
    pen_ = {x, y};
    changed();
}

void Graphics::lineTo(double x, double y) {
    if (pending_.empty()) moveTo(pen_.x, pen_.y);
    pending_.back().push_back({x, y});
    pen_ = {x, y};
    changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (pending_.empty()) moveTo(pen_.x, pen_.y);
    Point p0 = pen_;
    // The control polygon is at least as long as the curve. One segment per 6 units: a length of
    // 60 gives 10 segments.
    double len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(ax - cx, ay - cy);
    int n = std::clamp(static_cast<int>(len / 6), 4, 32);
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        pending_.back().push_back(
            {u * u * p0.x + 2 * u * t * cx + t * t * ax, u * u * p0.y + 2 * u * t * cy + t * t * ay});
    }
    pen_ = {ax, ay};
    changed();
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    if (pending_.empty()) moveTo(pen_.x, pen_.y);
    Point p0 = pen_;
    double len = std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) +
                 std::hypot(ax - c2x, ay - c2y);
    int n = std::clamp(static_cast<int>(len / 6), 4, 48);
    // Starts at 1 because p0 is already the contour's last point; at t = 1 only b3 is left, so the
    // curve ends on the anchor.
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        pending_.back().push_back(
            {b0 * p0.x + b1 * c1x + b2 * c2x + b3 * ax, b0 * p0.y + b1 * c1y + b2 * c2y + b3 * ay});
    }
    pen_ = {ax, ay};
    changed();
}

void Graphics::finishPending() const {
    if (pending_.empty()) return;
    // A moveTo with nothing drawn after it leaves a one-point contour, which is dropped here.
    std::erase_if(pending_, [](const std::vector<Point>& c) { return c.size() < 2; });
    if (!pending_.empty() && (pendingFill_ || pendingLine_)) {
        const auto& first = pending_.front();
        // Read before pending_ is moved. The first contour alone decides for the whole path.
        bool closed = first.front() == first.back();
        paths_.push_back(GraphicsPath{pendingFill_, pendingLine_, std::move(pending_), closed});
    }
    // Needed in both cases: a moved-from vector has no specified content, and a path without
    // styles is discarded.
    pending_.clear();
}

void Graphics::clear() {
    paths_.clear();
    pending_.clear();
    fill_.reset();
    line_.reset();
    pen_ = {};
    changed();
}

const std::vector<GraphicsPath>& Graphics::paths() const {
    finishPending();
    return paths_;
}

Rect Graphics::bounds() const {
    BoundsBuilder bb;
    for (const auto& path : paths()) {
        double pad = path.line ? path.line->thickness / 2 : 0;
        for (const auto& c : path.contours)
            for (const auto& p : c) {
                bb.add(p.x - pad, p.y - pad);
                bb.add(p.x + pad, p.y + pad);
            }
    }
    return bb.rect();
}

bool Graphics::containsPoint(Point local) const {
    for (const auto& path : paths()) {
        if (path.fill && pointInContours(path.contours, local)) return true;
        if (path.line) {
            // Thin lines stay hittable: a thickness of 0.2 still gets half a unit on each side.
            double half = std::max(path.line->thickness / 2, 0.5);
            for (const auto& c : path.contours) {
                for (std::size_t i = 1; i < c.size(); ++i)
                    if (distanceToSegment(local, c[i - 1], c[i]) <= half) return true;
                // With two points the closing edge would only repeat the one already tested.
                if (path.closedStroke && c.size() > 2 &&
                    distanceToSegment(local, c.back(), c.front()) <= half)
                    return true;
            }
        }
    }
    return false;
}

} // namespace rt
