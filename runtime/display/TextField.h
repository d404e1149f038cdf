#pragma once
// A box of text: plain text or a small rich-text subset, laid out into lines of runs.
//
// The box is width x height in the field's own space (100 x 100 until set); setWidth/setHeight
// change the box, not the scale. Text starts 2 px inside the box on every side (the gutter), and
// word wrap breaks at the box's inner width. Lines that do not fit the box are scrolled, one line
// at a time: scrollV is the first line shown (1-based).
//
// Rich text (setHtmlText): <font color="#rrggbb" size="14" face="..">, <b>, <p align="..">,
// <br>, <br/>; the entities &lt; &gt; &amp; &quot; &apos; &#39; and numeric ones. Unknown tags
// are ignored, unmatched closing tags too, and a "<" that starts no tag is text. Line breaks in the
// markup break lines unless condenseWhite is on, which turns every run of white space into one blank.
//
// Layout is lazy: it runs on the first question that needs it after the text, a format or the box
// changed, and costs in proportion to the field's text.
#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Font;

enum class TextAlign { Left, Center, Right };

// None keeps the box; Left grows or shrinks it to the text from its top-left corner (its height
// only, when word wrap is on).
enum class TextAutoSize { None, Left };

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12; // pixels
    unsigned color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double leading = 0; // extra pixels between lines; may be negative
};

// What a piece of rich text sets on top of the field's default format.
struct TextStyle {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<unsigned> color;
    std::optional<bool> bold;
    std::optional<TextAlign> align;
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text; // plain UTF-8, '\n' for a line break
    TextStyle style;
};

// One piece of a line in one font and colour. x is from the line's left text edge.
struct TextRun {
    std::string text;
    const Font* font = nullptr; // may be null when no font could be opened
    unsigned color = 0;
    double x = 0;
    double width = 0;
};

struct TextLine {
    double y = 0;     // top of the line, from the top of the text (before scrolling)
    double x = 0;     // alignment offset within the inner box
    double width = 0; // without trailing blanks
    double ascent = 0;
    double descent = 0;
    std::vector<TextRun> runs;
    double height() const { return ascent + descent; }
};

struct TextLayout {
    std::vector<TextLine> lines; // at least one
    double textWidth = 0;
    double textHeight = 0;
};

class TextField : public DisplayObject {
  public:
    static constexpr double kGutter = 2;

    TextField();

    const std::string& text() const;
    void setText(std::string text);
    void appendText(std::string_view text);
    // The markup last given (with appended markup after it); for plain text, the text escaped.
    std::string htmlText() const;
    void setHtmlText(std::string_view markup);
    void appendHtmlText(std::string_view markup);
    const std::vector<TextSpan>& spans() const { return spans_; }

    // The format of text that names nothing else; changing it restyles the whole field.
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(TextFormat format);
    void setTextColor(unsigned rgb);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Kept for the editor's sake: explicit breaks break lines either way.
    bool multiline() const { return multiline_; }
    void setMultiline(bool on) { multiline_ = on; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool on) { selectable_ = on; }
    bool condenseWhite() const { return condenseWhite_; }
    // Applies to markup set after the change.
    void setCondenseWhite(bool on) { condenseWhite_ = on; }
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize mode);

    // The box, in the field's own space.
    double boxWidth() const;
    double boxHeight() const;
    void setBoxSize(double width, double height);
    // In the parent's space, like every display object; the box takes the change, the scale stays.
    void setWidth(double w) override;
    void setHeight(double h) override;

    int numLines() const;
    double textWidth() const;
    double textHeight() const;
    int scrollV() const;
    int maxScrollV() const;
    // The last line that fits below scrollV.
    int bottomScrollV() const;
    // Clamped to 1..maxScrollV.
    void setScrollV(int line);
    // Scrolls so the last line shows, now and after the pending layout.
    void scrollToEnd();

    const TextLayout& layout() const;
    // Changes whenever the layout does; the renderer keys its text textures on it.
    std::uint64_t layoutVersion() const;
    mutable std::shared_ptr<void> renderCache;

    bool isInteractive() const override { return true; }
    Rect localBounds() const override;

    std::optional<double> getNumber(std::string_view name) const override;
    bool setNumber(std::string_view name, double value) override;

  private:
    void changed();
    void ensureLayout() const;
    void setContent(std::vector<TextSpan> spans, std::string markup, bool isHtml);

    std::vector<TextSpan> spans_;
    mutable std::string plain_;
    mutable bool plainDirty_ = false;
    std::string markup_;
    bool isHtml_ = false;
    TextFormat format_;
    bool wordWrap_ = false;
    bool multiline_ = false;
    bool selectable_ = true;
    bool condenseWhite_ = false;
    TextAutoSize autoSize_ = TextAutoSize::None;
    double boxW_ = 100, boxH_ = 100;

    mutable TextLayout layout_;
    mutable bool dirty_ = true;
    mutable std::uint64_t version_ = 0;
    mutable int scrollV_ = 1;
    mutable bool scrollEndPending_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

// Parses the rich-text subset into spans (see TextField). Never fails: what it cannot read is text.
std::vector<TextSpan> parseHtmlText(std::string_view markup, bool condenseWhite = false);
// Escapes & < > " for putting plain text into markup.
std::string escapeHtmlText(std::string_view text);

} // namespace rt
