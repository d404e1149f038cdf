#pragma once
// A library symbol as read from its JSON file, before anything is made from it. The Library keeps
// these and builds display objects (and, for clips, one shared Timeline) from them.
//
// Frames are numbered from 1. Inline content (a shape, text, clip or SVG written inside a clip's
// child) becomes a symbol of its own named "<parent>/<child>", marked `inlined`.
#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Timeline.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

enum class SymbolKind { Clip, Shape, Text, Svg, Sound };

// The names used in the JSON "kind" field.
std::string_view symbolKindName(SymbolKind kind);
std::optional<SymbolKind> symbolKindFromName(std::string_view name);

// One segment of a path, in absolute coordinates: MoveTo and LineTo use v[0..1], CurveTo (quadratic)
// v[0..3] as control then anchor, CubicTo v[0..5] as two controls then anchor.
struct PathSegment {
    enum class Verb { MoveTo, LineTo, CurveTo, CubicTo };
    Verb verb = Verb::MoveTo;
    double v[6] = {};
};

// One figure of a shape with its own fill and line; nothing carries over to the next figure.
struct DrawOp {
    enum class Figure { Rect, RoundRect, Circle, Ellipse, Polygon, Path };
    Figure figure = Figure::Rect;
    // Rect and Ellipse: x, y, w, h. RoundRect: x, y, w, h, corner radius x, corner radius y.
    // Circle: cx, cy, r. Polygon: x1, y1, x2, y2, ...
    std::vector<double> args;
    std::vector<PathSegment> path;
    std::optional<Color> fill;
    std::optional<LineStyle> line;
};

struct ShapeDef {
    std::vector<DrawOp> ops;
};

// Only what the file gives is set; the rest keeps the text field's own defaults.
struct TextDef {
    std::optional<double> width, height;
    std::optional<std::string> text, html;
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<unsigned> color; // 0xrrggbb
    std::optional<bool> bold;
    std::optional<TextAlign> align;
    std::optional<double> leading;
    std::optional<bool> wordWrap, multiline, selectable, condenseWhite;
    std::optional<TextAutoSize> autoSize;
};

struct SvgDef {
    // Resolved against the folder of the JSON file that names it.
    std::filesystem::path file;
    // 0: the file's own size; with one given, the other keeps the aspect ratio.
    double width = 0, height = 0;
};

struct SoundDef {
    // The generated sound's name, which the audio module resolves itself.
    std::string file;
};

// One child of a clip over a span of frames: a layer entry.
struct ChildDef {
    std::string name;
    // The library symbol it shows (for inline content, the generated "<parent>/<child>").
    std::string symbol;
    int firstFrame = 1;
    int lastFrame = 1;
    // Sorted by frame, the first at firstFrame.
    std::vector<Keyframe> keys;
};

struct ClipDef {
    int totalFrames = 1;
    std::vector<FrameLabel> labels; // sorted by frame
    std::vector<ChildDef> children; // bottom first
    bool playOnce = false;
    bool autoPlay = true;
    // The behaviour class bound from code ("Button"); empty for none.
    std::string behaviour;
    // Frames that have a frame script, with the author's note on what it does (may be empty).
    std::map<int, std::string> scripts;
};

struct SymbolDef {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    // The file it was read from, as the error lines name it.
    std::string file;
    bool inlined = false;
    std::variant<ClipDef, ShapeDef, TextDef, SvgDef, SoundDef> data;
};

} // namespace rt
