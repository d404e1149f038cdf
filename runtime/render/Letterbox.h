#pragma once
// Where the stage sits in an output of another size: uniformly scaled to fit, centred, the rest bars.
#include "runtime/display/Geometry.h"

#include <algorithm>
#include <cmath>

namespace rt {

struct Letterbox {
    double scale = 1;
    double x = 0; // the stage's top-left corner in output pixels
    double y = 0;
    double width = 0; // the stage's size in output pixels
    double height = 0;

    Matrix stageToOutput() const { return {scale, 0, 0, scale, x, y}; }
    Point toStage(Point output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
    Point toOutput(Point stage) const { return {stage.x * scale + x, stage.y * scale + y}; }
};

inline Letterbox fitStage(double stageWidth, double stageHeight, double outputWidth, double outputHeight) {
    Letterbox lb;
    if (stageWidth <= 0 || stageHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return lb;
    lb.scale = std::min(outputWidth / stageWidth, outputHeight / stageHeight);
    lb.width = stageWidth * lb.scale;
    lb.height = stageHeight * lb.scale;
    lb.x = std::floor((outputWidth - lb.width) / 2);
    lb.y = std::floor((outputHeight - lb.height) / 2);
    return lb;
}

} // namespace rt
