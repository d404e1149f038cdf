/*
 * Supplies the value types the display tree computes with. Matrix::compose turns a placement into
 * an affine matrix, products chain child space to parent space, and inverted() leads back.
 * transformRect feeds the moved corners of a box to BoundsBuilder, which also merges several boxes
 * into one.
 */
#pragma once
// Points, rectangles and 2D affine matrices. Units are stage pixels; angles in degrees where the
// display API takes them (rotation), radians inside Matrix.
#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges count, the right and bottom do not: a box from 0 to 10 contains 0 but
    // not 10, so boxes side by side never both claim a point.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // Boxes that only touch along an edge do not overlap.
    bool intersects(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool operator==(const Rect&) const = default;
};

// Accumulates points into a box; empty until the first point.
struct BoundsBuilder {
    // Starts inside out, so the first point replaces all four limits, and minX > maxX marks a
    // builder that has had none. A single point gives a box of zero size.
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void add(double px, double py) {
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
    void add(const Rect& r) {
        add(r.x, r.y);
        add(r.right(), r.bottom());
    }
    bool empty() const { return minX > maxX; }
    Rect rect() const { return empty() ? Rect{} : Rect{minX, minY, maxX - minX, maxY - minY}; }
};

// | a c tx |
// | b d ty |
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then moves. With scaleX 2 and 90 degrees, (1, 0) lands at
        // (x, y + 2): since y grows downwards, that is a clockwise turn.
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    // this * other: apply other first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    bool isInvertible() const { return std::abs(determinant()) > 1e-12; }
    Matrix inverted() const {
        double det = determinant();
        // Uses the same limit as isInvertible(). A flattened matrix, such as one with scale 0, has
        // no inverse; the all-zero result sends every point to (0, 0) instead of dividing by
        // almost nothing, so callers that care test isInvertible() first.
        if (std::abs(det) <= 1e-12) return {0, 0, 0, 0, 0, 0};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Rect transformRect(const Rect& r) const {
        BoundsBuilder bb;
        // All four corners are needed, since rotation can make any of them the outermost: a 10 by
        // 10 box turned 45 degrees becomes about 14.14 wide.
        for (Point p :
             {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.x, r.bottom()}, Point{r.right(), r.bottom()}}) {
            Point q = apply(p);
            bb.add(q.x, q.y);
        }
        return bb.rect();
    }
};

struct Color {
    unsigned char r = 0, g = 0, b = 0, a = 255;
    static Color fromRgb(unsigned rgb, double alpha = 1.0) {
        // Bits above the low 24 are ignored. Alpha is clamped before scaling and rounded to
        // nearest: 0.5 gives 127.5 + 0.5, stored as 128.
        return {static_cast<unsigned char>((rgb >> 16) & 0xff), static_cast<unsigned char>((rgb >> 8) & 0xff),
                static_cast<unsigned char>(rgb & 0xff),
                static_cast<unsigned char>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
    }
    unsigned rgb() const { return (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b); }
    bool operator==(const Color&) const = default;
};

} // namespace rt
