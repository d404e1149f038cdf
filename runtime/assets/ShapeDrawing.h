#pragma once
// The library's shape vocabulary: colours as text, path strings, and replaying a shape's figures
// onto a Graphics.
#include "runtime/assets/SymbolDef.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// "#rgb", "#rrggbb" or "#rrggbbaa" (the last pair is alpha, ff opaque); nullopt for anything else.
std::optional<Color> parseColor(std::string_view text);

struct PathParse {
    std::vector<PathSegment> segments;
    // Empty when the path parsed.
    std::string error;
};

// SVG-like path data: M/L/H/V/Q/C/Z, upper case absolute, lower case relative to the pen; numbers
// separated by blanks or commas; extra coordinate pairs repeat the command (after M, as L).
// Z draws back to the start of the sub-path.
PathParse parsePath(std::string_view d);

// Draws each figure with its own fill and line; leaves no fill or line style set afterwards.
void drawOps(Graphics& g, const std::vector<DrawOp>& ops);

} // namespace rt
