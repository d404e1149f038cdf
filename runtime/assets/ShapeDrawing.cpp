/*
 * Turns colour strings and path text into plain values, then replays shape records on a Graphics
 * object. parsePath pulls tokens from a small lexer while tracking the pen and the start of the
 * current subpath, so each segment it stores is absolute and horizontal, vertical and closing
 * commands have become lines. drawOps can therefore forward path segments without position state
 * of its own. Bad text is reported in the return value: an empty optional for a colour, an error
 * string with no segments for a path.
 */
#include "runtime/assets/ShapeDrawing.h"

#include <cctype>
#include <charconv>

namespace rt {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSeparator(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == ','; }

// Reads path data one token at a time: a command letter or a number.
class PathLexer {
  public:
    // Holds only a view, so the path text must outlive the lexer.
    explicit PathLexer(std::string_view d) : d_(d) {}

    void skip() {
        while (pos_ < d_.size() && isSeparator(d_[pos_])) ++pos_;
    }
    bool atEnd() {
        skip();
        return pos_ >= d_.size();
    }
    // 'e' and 'E' belong to number exponents, so neither counts as a command; a stray one is
    // handled as the start of a number.
    bool atCommand() {
        skip();
        return pos_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[pos_])) && d_[pos_] != 'e' &&
               d_[pos_] != 'E';
    }
    // Does no check or skipping itself; call it only right after atCommand() returned true.
    char command() { return d_[pos_++]; }
    // Parsing stops at the first character that cannot continue the number, so "10-5" gives 10 and
    // then -5 with no separator. On failure the position stays at the bad token, which is where
    // the error message points.
    std::optional<double> number() {
        skip();
        if (pos_ >= d_.size()) return std::nullopt;
        const char* begin = d_.data() + pos_;
        const char* end = d_.data() + d_.size();
        // from_chars rejects a leading '+'.
        if (*begin == '+') ++begin;
        double v = 0;
        auto [ptr, ec] = std::from_chars(begin, end, v);
        if (ec != std::errc() || ptr == begin) return std::nullopt;
        pos_ = static_cast<std::size_t>(ptr - d_.data());
        return v;
    }
    std::size_t position() const { return pos_; }

  private:
    std::string_view d_;
    std::size_t pos_ = 0;
};

// -1 marks an unsupported letter, distinct from 0 for Z, which is valid but takes no numbers. The
// largest count must fit the argument array in parsePath.
int argCount(char upper) {
    switch (upper) {
    case 'M':
    case 'L':
        return 2;
    case 'H':
    case 'V':
        return 1;
    case 'Q':
        return 4;
    case 'C':
        return 6;
    case 'Z':
        return 0;
    default:
        return -1;
    }
}

} // namespace

std::optional<Color> parseColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    // Checking every digit first means the lambdas below never see -1.
    for (char c : hex)
        if (hexDigit(c) < 0) return std::nullopt;
    auto pair = [&](std::size_t i) {
        return static_cast<unsigned char>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
    };
    // Multiplying by 17 repeats the digit: 8 becomes 136 (0x88), so "#f80" equals "#ff8800".
    auto single = [&](std::size_t i) { return static_cast<unsigned char>(hexDigit(hex[i]) * 17); };
    switch (hex.size()) {
    case 3:
        return Color{single(0), single(1), single(2), 255};
    case 6:
        return Color{pair(0), pair(2), pair(4), 255};
    case 8:
        return Color{pair(0), pair(2), pair(4), pair(6)};
    default:
        return std::nullopt;
    }
}

// Example: "M10 20 h5 v-3 z" gives a move to (10,20), then lines to (15,20), (15,17) and back to
// (10,20).
PathParse parsePath(std::string_view d) {
    PathParse out;
    PathLexer lex(d);
    Point pen, start;
    bool hasStart = false;
    char current = 0;
    // Drops the segments read so far, so a failed parse never returns a partial shape.
    auto fail = [&](std::string message) {
        out.segments.clear();
        out.error = std::move(message) + " at character " + std::to_string(lex.position() + 1);
        return out;
    };
    while (!lex.atEnd()) {
        if (lex.atCommand()) {
            current = lex.command();
            if (argCount(static_cast<char>(std::toupper(current))) < 0)
                return fail(std::string("unknown path command '") + current + "'");
        } else if (current == 0) {
            // Z takes no numbers, so repeating it would consume nothing and the loop would never
            // end.
            return fail("path data must start with a command (M)");
        } else if (current == 'Z' || current == 'z') {
            return fail("numbers after Z");
        }
        char upper = static_cast<char>(std::toupper(current));
        bool relative = current != upper;
        int n = argCount(upper);
        double a[6] = {};
        for (int i = 0; i < n; ++i) {
            auto v = lex.number();
            if (!v)
                return fail(std::string("command '") + current + "' needs " + std::to_string(n) + " numbers");
            a[i] = *v;
        }
        if (upper != 'M' && !hasStart) return fail("path data must start with a command (M)");
        // The offset is the pen before this command, so all points of a relative curve are
        // measured from the curve's start, not from one another.
        double ox = relative ? pen.x : 0, oy = relative ? pen.y : 0;
        PathSegment s;
        switch (upper) {
        case 'M':
            s.verb = PathSegment::Verb::MoveTo;
            s.v[0] = a[0] + ox, s.v[1] = a[1] + oy;
            start = {s.v[0], s.v[1]};
            hasStart = true;
            // Further pairs after a move draw lines, as in SVG.
            current = relative ? 'l' : 'L';
            break;
        case 'L':
            s.verb = PathSegment::Verb::LineTo;
            s.v[0] = a[0] + ox, s.v[1] = a[1] + oy;
            break;
        case 'H':
            s.verb = PathSegment::Verb::LineTo;
            s.v[0] = a[0] + ox, s.v[1] = pen.y;
            break;
        case 'V':
            s.verb = PathSegment::Verb::LineTo;
            s.v[0] = pen.x, s.v[1] = a[0] + oy;
            break;
        case 'Q':
            s.verb = PathSegment::Verb::CurveTo;
            for (int i = 0; i < 4; i += 2) s.v[i] = a[i] + ox, s.v[i + 1] = a[i + 1] + oy;
            break;
        case 'C':
            s.verb = PathSegment::Verb::CubicTo;
            for (int i = 0; i < 6; i += 2) s.v[i] = a[i] + ox, s.v[i + 1] = a[i + 1] + oy;
            break;
        case 'Z':
            s.verb = PathSegment::Verb::LineTo;
            s.v[0] = start.x, s.v[1] = start.y;
            break;
        }
        // Index of the end point's x in v; earlier pairs are control points. After Z the pen is
        // back at the subpath start.
        int last = s.verb == PathSegment::Verb::CurveTo ? 2 : s.verb == PathSegment::Verb::CubicTo ? 4 : 0;
        pen = {s.v[last], s.v[last + 1]};
        out.segments.push_back(s);
    }
    if (out.segments.empty()) out.error = "empty path";
    return out;
}

void drawOps(Graphics& g, const std::vector<DrawOp>& ops) {
    for (const DrawOp& op : ops) {
        // Resets both styles so an op without a fill or line does not inherit the previous op's.
        g.endFill();
        g.clearLineStyle();
        if (op.fill) g.beginFill(op.fill->rgb(), op.fill->a / 255.0);
        if (op.line) g.lineStyle(op.line->thickness, op.line->color.rgb(), op.line->color.a / 255.0);
        const auto& a = op.args;
        switch (op.figure) {
        case DrawOp::Figure::Rect:
            g.drawRect(a[0], a[1], a[2], a[3]);
            break;
        case DrawOp::Figure::RoundRect:
            // The corner values are doubled on the way through: 5 in args is passed as 10.
            g.drawRoundRect(a[0], a[1], a[2], a[3], a[4] * 2, a[5] * 2);
            break;
        case DrawOp::Figure::Circle:
            g.drawCircle(a[0], a[1], a[2]);
            break;
        case DrawOp::Figure::Ellipse:
            g.drawEllipse(a[0], a[1], a[2], a[3]);
            break;
        case DrawOp::Figure::Polygon: {
            std::vector<Point> points;
            // An unpaired last value is ignored: five values make two points.
            for (std::size_t i = 0; i + 1 < a.size(); i += 2) points.push_back({a[i], a[i + 1]});
            g.drawPolygon(points);
            break;
        }
        case DrawOp::Figure::Path:
            for (const PathSegment& s : op.path) {
                const double* v = s.v;
                switch (s.verb) {
                case PathSegment::Verb::MoveTo:
                    g.moveTo(v[0], v[1]);
                    break;
                case PathSegment::Verb::LineTo:
                    g.lineTo(v[0], v[1]);
                    break;
                case PathSegment::Verb::CurveTo:
                    g.curveTo(v[0], v[1], v[2], v[3]);
                    break;
                case PathSegment::Verb::CubicTo:
                    g.cubicCurveTo(v[0], v[1], v[2], v[3], v[4], v[5]);
                    break;
                }
            }
            break;
        }
    }
    // Leaves no fill or line style active for whatever is drawn next.
    g.endFill();
    g.clearLineStyle();
}

} // namespace rt
