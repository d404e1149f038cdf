/*
 * Hit-tests a drawing by mapping the stage point into its own space, after checking mask and
 * matrix.
 */
#include "runtime/display/Shape.h"

namespace rt {

bool Shape::hitsGeometry(Point stagePoint) const {
    if (!insideMask(stagePoint)) return false;
    Matrix m = concatenatedMatrix();
    if (!m.isInvertible()) return false;
    return graphics_.containsPoint(m.inverted().apply(stagePoint));
}

} // namespace rt
