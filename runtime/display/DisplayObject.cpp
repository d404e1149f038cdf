/*
 * Works out placement, bounds, hits and named properties of one tree node by following its parent_
 * chain. Local matrices are multiplied into concatenatedMatrix(), and stage bounds and hit tests
 * go through that matrix or its inverse. Masks are counted: each object using a mask adds one to
 * the mask's maskUsers_, which is what isMask() reads.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace rt {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask may live on without this user; once its count is back at 0 it is an ordinary object
    // again.
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setRotation(double degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    rotation_ = r;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* d = this;
    while (d->parent_) d = d->parent_;
    return d->isStage() ? static_cast<Stage*>(const_cast<DisplayObject*>(d)) : nullptr;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* d = this;
    while (d->parent_) d = d->parent_;
    return d;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // The old mask is released before the new one is counted, so setting the same mask again
    // leaves its count unchanged.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(mask);
    if (mask_) ++mask_->maskUsers_;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        // The stage's own matrix is left out, so results are in stage coordinates. Each ancestor
        // multiplies from the left, because it applies after everything below it.
        if (p->isStage()) break;
        m = p->localMatrix() * m;
    }
    return m;
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().apply(local); }

Point DisplayObject::globalToLocal(Point global) const {
    return concatenatedMatrix().inverted().apply(global);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = localBounds();
    Matrix m = concatenatedMatrix();
    // Goes up to the stage and then down into the other space; the product applies its right-hand
    // side first.
    if (space) m = space->concatenatedMatrix().inverted() * m;
    // An object without content yields a zero-size box at its origin, so its position is still
    // reported.
    if (local.width == 0 && local.height == 0 && local.x == 0 && local.y == 0) {
        Point p = m.apply({0, 0});
        return {p.x, p.y, 0, 0};
    }
    return m.transformRect(local);
}

double DisplayObject::width() const { return localMatrix().transformRect(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().transformRect(localBounds()).height; }

void DisplayObject::setWidth(double w) {
    double natural = localBounds().width;
    // Scales against the unscaled content: natural width 50 and w = 100 give scaleX 2. Without
    // content there is nothing to divide by, and the scale stays.
    if (natural > 0) scaleX_ = w / natural;
}

void DisplayObject::setHeight(double h) {
    double natural = localBounds().height;
    if (natural > 0) scaleY_ = h / natural;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds().intersects(other.getBounds());
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (shapeFlag) return hitsGeometry({stageX, stageY});
    return getBounds().contains(stageX, stageY);
}

bool DisplayObject::insideMask(Point stagePoint) const { return !mask_ || mask_->hitsGeometry(stagePoint); }

DisplayObject* DisplayObject::hitTarget(Point) { return nullptr; }

bool DisplayObject::hitsGeometry(Point stagePoint) const {
    Matrix m = concatenatedMatrix();
    if (!m.isInvertible()) return false;
    // Testing in local space follows rotation exactly, where the upright stage box of a turned
    // object would also cover its empty corners.
    Point local = m.inverted().apply(stagePoint);
    return localBounds().contains(local.x, local.y);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

std::optional<double> DisplayObject::getNumber(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    // "scale" reads scaleX alone, while setNumber writes both axes.
    if (name == "scaleX" || name == "scale") return scaleX_;
    if (name == "scaleY") return scaleY_;
    if (name == "rotation") return rotation_;
    if (name == "alpha") return alpha_;
    if (name == "width") return width();
    if (name == "height") return height();
    if (name == "visible") return visible_ ? 1.0 : 0.0;
    return std::nullopt;
}

bool DisplayObject::setNumber(std::string_view name, double value) {
    if (name == "x")
        x_ = value;
    else if (name == "y")
        y_ = value;
    else if (name == "scaleX")
        scaleX_ = value;
    else if (name == "scaleY")
        scaleY_ = value;
    else if (name == "scale")
        scaleX_ = scaleY_ = value;
    else if (name == "rotation")
        setRotation(value);
    else if (name == "alpha")
        alpha_ = value;
    else if (name == "width")
        setWidth(value);
    else if (name == "height")
        setHeight(value);
    else if (name == "visible")
        visible_ = value != 0;
    else
        return false;
    return true;
}

std::string DisplayObject::path() const {
    // Built from the object upwards by prefixing; a nameless object under "main" shows as
    // "main.?".
    std::string out = name_.empty() ? "?" : name_;
    for (const DisplayObject* p = parent_; p; p = p->parent_)
        out = (p->name_.empty() ? "?" : p->name_) + "." + out;
    return out;
}

} // namespace rt
