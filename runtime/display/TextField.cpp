/*
 * Keeps text as styled spans and lays them out into lines when a reader needs the result. Plain
 * text and markup both become spans_, the latter through HtmlReader, and edits only mark the
 * layout dirty. ensureLayout then resolves each span's style to a font, feeds words and blanks to
 * LineBuilder, and places the finished lines by height and alignment. Measured sizes and scroll
 * limits read that cached layout, so const methods may rebuild it. For HTML content the markup is
 * stored beside the spans, and edits to the text must keep the two in step.
 */
#include "runtime/display/TextField.h"

#include "runtime/text/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace rt {
namespace {

// Sequence length judged from the first byte alone: 0xc3 gives 2, 0xe2 gives 3. The bytes that
// follow are not looked at, so the caller must limit the result to what is left.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1; // a stray continuation byte stands alone
}

void appendUtf8(std::string& out, unsigned long cp) {
    // Zero, surrogates and values past the Unicode range become U+FFFD, the replacement character.
    if (cp == 0 || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) cp = 0xfffd;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // For example, 0xe9 becomes the two bytes 0xc3 0xa9.
        out += char(0xc0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += char(0xe0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    } else {
        out += char(0xf0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3f));
        out += char(0x80 | ((cp >> 6) & 0x3f));
        out += char(0x80 | (cp & 0x3f));
    }
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string normaliseBreaks(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // A lone "\r" and the pair "\r\n" each become one "\n", the only break that the layout
        // looks for.
        if (in[i] == '\r') {
            out += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            out += in[i];
        }
    }
    return out;
}

// Decodes the entity at s[i] == '&'; returns how many bytes it used (0 when it is no entity).
std::size_t decodeEntity(std::string_view s, std::size_t i, std::string& out) {
    std::size_t semi = s.find(';', i + 1);
    // The distance limit keeps a plain ampersand from pairing with a semicolon far along in the
    // text.
    if (semi == std::string_view::npos || semi - i > 10) return 0;
    std::string_view name = s.substr(i + 1, semi - i - 1);
    if (name.empty()) return 0;
    if (name[0] == '#') {
        // "&#x41;" and "&#65;" both give "A".
        bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        unsigned long cp = 0;
        for (char c : digits) {
            int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : hex && std::isxdigit(static_cast<unsigned char>(c))
                        ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                        : -1;
            if (v < 0) return 0;
            cp = cp * (hex ? 16 : 10) + unsigned(v);
            // Pins the value just past the valid range, so more digits cannot overflow it and
            // appendUtf8 writes the replacement character.
            if (cp > 0x10ffff) cp = 0x110000;
        }
        appendUtf8(out, cp);
        return semi - i + 1;
    }
    // Names match in exact case. A nbsp becomes an ordinary space, so the layout may break a line
    // there.
    static const std::pair<std::string_view, char> named[] = {{"lt", '<'},   {"gt", '>'},    {"amp", '&'},
                                                              {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (auto& [n, c] : named)
        if (name == n) {
            out += c;
            return semi - i + 1;
        }
    return 0;
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '&')
            if (std::size_t used = decodeEntity(s, i, out)) {
                i += used;
                continue;
            }
        // An ampersand that starts no entity is copied as it stands.
        out += s[i++];
    }
    return out;
}

// Reads hex digits after "#", "0x" or no prefix as one number, so "#ff" is 0x0000ff. Anything else
// gives nullopt, which leaves the colour unset.
std::optional<unsigned> parseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#')
        v.remove_prefix(1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        v.remove_prefix(2);
    // Eight digits are the most that fit in 32 bits.
    if (v.empty() || v.size() > 8) return std::nullopt;
    unsigned out = 0;
    for (char c : v) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        int d = std::isdigit(static_cast<unsigned char>(c))
                    ? c - '0'
                    : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        out = out * 16 + unsigned(d);
    }
    // Drops the top byte of an eight-digit value: "ff102030" gives 0x102030.
    return out & 0xffffffu;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Returns the first match, or null. parseTag lowers the keys, so n must be lower case; the
    // pointer lives only as long as the tag.
    const std::string* attribute(std::string_view n) const {
        for (auto& [k, v] : attributes)
            if (k == n) return &v;
        return nullptr;
    }
};

// Reads the inside of <...>; nullopt when it does not look like a tag.
std::optional<Tag> parseTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t start = i;
    // A name starts with a letter: "a <3 b>" is text.
    if (i >= body.size() ||
        !(std::isalpha(static_cast<unsigned char>(body[i])) || body[i] == '!' || body[i] == '?'))
        return std::nullopt;
    // Accepting "!", "?" and "-" lets "<!-- x -->" parse as a tag named "!--", which handle then
    // ignores, so it does not show up as text.
    while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '!' ||
                               body[i] == '?' || body[i] == '-'))
        ++i;
    tag.name = lower(body.substr(start, i - start));
    while (i < body.size()) {
        while (i < body.size() && (isBlank(body[i]) || body[i] == '/')) ++i;
        std::size_t ns = i;
        while (i < body.size() && !isBlank(body[i]) && body[i] != '=' && body[i] != '/') ++i;
        // No key could be read, either at the end or at a stray "=". Stopping here also keeps the
        // loop from spinning in place.
        if (i == ns) break;
        std::string key = lower(body.substr(ns, i - ns));
        while (i < body.size() && isBlank(body[i])) ++i;
        // Stays empty for an attribute without "=".
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && isBlank(body[i])) ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                std::size_t end = body.find(q, i);
                // With no closing quote, the value takes the rest of the tag.
                if (end == std::string_view::npos) end = body.size();
                value = decodeEntities(body.substr(i, end - i));
                // The min keeps i in range when the closing quote was missing.
                i = std::min(body.size(), end + 1);
            } else {
                // An unquoted value runs to the next blank, slashes included.
                std::size_t vs = i;
                while (i < body.size() && !isBlank(body[i])) ++i;
                value = decodeEntities(body.substr(vs, i - vs));
            }
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

// Reads markup in one pass, keeping a stack of open style tags and appending text under their
// combined style. An instance serves for one read, since read moves the spans out and leaves the
// state flags as they are.
class HtmlReader {
  public:
    explicit HtmlReader(bool condense) : condense_(condense) {}

    std::vector<TextSpan> read(std::string_view m) {
        for (std::size_t i = 0; i < m.size();) {
            char c = m[i];
            if (c == '<') {
                std::size_t end = m.find('>', i + 1);
                std::optional<Tag> tag;
                if (end != std::string_view::npos) tag = parseTag(m.substr(i + 1, end - i - 1));
                if (tag) {
                    handle(*tag);
                    i = end + 1;
                    continue;
                }
                // Not a tag, so the "<" is text and scanning goes on right after it.
                emit("<");
                ++i;
            } else if (c == '&') {
                std::string decoded;
                std::size_t used = decodeEntity(m, i, decoded);
                emit(used ? decoded : std::string("&"));
                i += used ? used : 1;
            } else if (condense_ && isBlank(c)) {
                while (i < m.size() && isBlank(m[i])) ++i;
                // A run of blanks gives at most one space, and none at the start of the text or
                // after a line break, because lastWasBlank_ is true there.
                if (!lastWasBlank_) emit(" ");
            } else if (c == '\r' || c == '\n') {
                // Reached only when not condensing: a break in the markup is then a break in the
                // text, and "\r\n" counts once.
                breakLine();
                i += (c == '\r' && i + 1 < m.size() && m[i + 1] == '\n') ? 2 : 1;
            } else {
                // Takes everything up to the next special character. The character at i is none of
                // those, so j moves at least one step.
                std::size_t j = i;
                while (j < m.size() && m[j] != '<' && m[j] != '&' && m[j] != '\r' && m[j] != '\n' &&
                       !(condense_ && isBlank(m[j])))
                    ++j;
                emit(m.substr(i, j - i));
                i = j;
            }
        }
        return std::move(spans_);
    }

  private:
    TextStyle current() const {
        TextStyle s;
        // Goes from the outermost tag inward, so inner tags win and fields they leave unset keep
        // the outer value.
        for (auto& [name, st] : stack_) {
            if (st.font) s.font = st.font;
            if (st.size) s.size = st.size;
            if (st.color) s.color = st.color;
            if (st.bold) s.bold = st.bold;
            if (st.align) s.align = st.align;
        }
        return s;
    }

    void handle(const Tag& tag) {
        if (tag.closing) {
            // Closes the nearest open tag of that name and whatever was opened inside it: in
            // "<b><font>x</b>" both end. Without a match the stack stays as it is.
            for (std::size_t k = stack_.size(); k-- > 0;)
                if (stack_[k].first == tag.name) {
                    stack_.resize(k);
                    break;
                }
            // The break is only owed here. It is written when more text arrives, so a final "</p>"
            // adds no empty line.
            if (tag.name == "p") pendingParagraph_ = true;
            return;
        }
        if (tag.name == "br") return breakLine();
        TextStyle st;
        if (tag.name == "font") {
            if (auto* v = tag.attribute("color")) st.color = parseColor(*v);
            if (auto* v = tag.attribute("face"); v && !v->empty()) st.font = *v;
            if (auto* v = tag.attribute("size"); v && !v->empty()) {
                char* endp = nullptr;
                double n = std::strtod(v->c_str(), &endp);
                // Refuses values with no leading number, and infinities or NaN.
                if (endp != v->c_str() && std::isfinite(n)) {
                    bool relative = (*v)[0] == '+' || (*v)[0] == '-';
                    // A signed size adds to the one in force, or to 12 when no open tag has set
                    // one: "+2" then gives 14.
                    st.size = relative ? current().size.value_or(12) + n : n;
                    // A size of zero or less is dropped, so the outer size applies.
                    if (*st.size <= 0) st.size.reset();
                }
            }
        } else if (tag.name == "b") {
            st.bold = true;
        } else if (tag.name == "p") {
            // No break is owed at the start of the text or right after one.
            if (hasText_ && !lastWasBreak_) pendingParagraph_ = true;
            if (auto* v = tag.attribute("align")) {
                std::string a = lower(*v);
                if (a == "center")
                    st.align = TextAlign::Center;
                else if (a == "right")
                    st.align = TextAlign::Right;
                else if (a == "left")
                    st.align = TextAlign::Left;
            }
        } else {
            return; // unknown tags change nothing, and their closing tags find nothing to close
        }
        // Pushed even when no field was set, so that the closing tag finds its own entry and not
        // an outer one.
        stack_.emplace_back(tag.name, st);
    }

    void breakLine() {
        // Cancels an owed paragraph break, so "</p><br>" gives one break, not two.
        pendingParagraph_ = false;
        append("\n");
        lastWasBreak_ = true;
        lastWasBlank_ = true;
    }

    void emit(std::string_view text) {
        if (text.empty()) return;
        // The owed break goes in before the text that made it due.
        if (pendingParagraph_) breakLine();
        append(text);
        hasText_ = true;
        lastWasBreak_ = false;
        lastWasBlank_ = text.back() == ' ';
    }

    void append(std::string_view text) {
        TextStyle st = current();
        // Text in an unchanged style extends the last span, so neighbouring spans differ in style.
        if (spans_.empty() || !(spans_.back().style == st)) spans_.push_back(TextSpan{{}, st});
        spans_.back().text += text;
    }

    bool condense_;
    std::vector<std::pair<std::string, TextStyle>> stack_;
    std::vector<TextSpan> spans_;
    bool pendingParagraph_ = false;
    bool hasText_ = false;
    // Both start true because the beginning of the text counts as the position just after a break.
    bool lastWasBreak_ = true;
    bool lastWasBlank_ = true;
};

// ---- layout ----

struct Resolved {
    // May be null; text in that style then measures zero wide.
    const Font* font = nullptr;
    unsigned color = 0;
    TextAlign align = TextAlign::Left;
};

// Fields set in the span's style win; the others come from the field's format.
Resolved resolve(const TextFormat& f, const TextStyle& s) {
    Resolved r;
    r.font = Fonts::get(s.font.value_or(f.font), s.size.value_or(f.size), s.bold.value_or(f.bold));
    r.color = s.color.value_or(f.color);
    r.align = s.align.value_or(f.align);
    return r;
}

// Gathers the pieces of one line and turns them into runs when the line ends. Styles are passed as
// indexes into styles_. That vector, the fallback and the output layout are held by reference, so
// they must outlive the builder.
class LineBuilder {
  public:
    LineBuilder(const std::vector<Resolved>& styles, const Resolved& fallback, double avail, bool wrap,
                TextLayout& out)
        : styles_(styles), fallback_(fallback), avail_(avail), wrap_(wrap), out_(out) {}

    double width(std::size_t style, std::string_view text) const {
        const Font* f = styles_[style].font;
        return f ? f->measure(text) : 0;
    }

    void addSpace(std::size_t style, std::string_view text) { add(style, text, width(style, text), true); }

    // A word made of consecutive pieces (a word may change style midway).
    void addWord(const std::vector<std::pair<std::size_t, std::string_view>>& pieces) {
        double w = 0;
        for (auto& [st, t] : pieces) w += width(st, t);
        // Wraps only if the line already holds a word, so leading blanks alone never force a
        // break. With 100 available and 80 used, a word of 30 starts a new line.
        if (wrap_ && hasWord_ && x_ + w > avail_) endLine();
        if (wrap_ && w > avail_) {
            // Too long for any line: break between characters.
            for (auto& [st, t] : pieces)
                for (std::size_t i = 0; i < t.size();) {
                    // The min keeps a cut-off multibyte sequence inside its piece.
                    std::size_t n = std::min(utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
                    std::string_view ch = t.substr(i, n);
                    double cw = width(st, ch);
                    // Requiring hasWord_ puts at least one character on each line, however narrow
                    // the box is.
                    if (hasWord_ && x_ + cw > avail_) endLine();
                    add(st, ch, cw, false);
                    i += n;
                }
            return;
        }
        for (auto& [st, t] : pieces) add(st, t, width(st, t), false);
    }

    // Turns the gathered items into a finished line and resets the state for the next one.
    // breakStyle gives a line without any pieces its height and alignment.
    void endLine(std::optional<std::size_t> breakStyle = std::nullopt) {
        TextLine line;
        // Blanks at the end of a line take no room.
        while (!items_.empty()) {
            std::string& t = items_.back().text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (!t.empty()) break;
            items_.pop_back();
        }
        double x = 0;
        for (auto& item : items_) {
            const Resolved& r = styles_[item.style];
            TextRun run{std::move(item.text), r.font, r.color, x, 0};
            // Measured afresh, since the text may have been trimmed or joined from several pieces.
            run.width = r.font ? r.font->measure(run.text) : 0;
            x += run.width;
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        // Styles whose blanks were trimmed away still count, so a line holding only spaces keeps
        // its height.
        for (std::size_t st : usedStyles_) {
            if (const Font* f = styles_[st].font) {
                line.ascent = std::max(line.ascent, f->ascent());
                line.descent = std::max(line.descent, f->descent());
            }
        }
        // The first piece decides the alignment of the whole line, then the style of the break,
        // then the field's own format.
        std::optional<std::size_t> alignStyle = firstStyle_ ? firstStyle_ : breakStyle;
        const Resolved& lineStyle = alignStyle ? styles_[*alignStyle] : fallback_;
        if (usedStyles_.empty() && lineStyle.font) {
            line.ascent = lineStyle.font->ascent();
            line.descent = lineStyle.font->descent();
        }
        // One entry per line pushed, so aligns_ and out_.lines share their indexes.
        aligns_.push_back(lineStyle.align);
        out_.lines.push_back(std::move(line));
        items_.clear();
        usedStyles_.clear();
        firstStyle_.reset();
        x_ = 0;
        hasWord_ = false;
    }

    const std::vector<TextAlign>& aligns() const { return aligns_; }

  private:
    struct Item {
        std::size_t style;
        std::string text;
    };

    void add(std::size_t style, std::string_view text, double w, bool blank) {
        if (!items_.empty() && items_.back().style == style)
            items_.back().text += text;
        else
            items_.push_back({style, std::string(text)});
        if (std::find(usedStyles_.begin(), usedStyles_.end(), style) == usedStyles_.end())
            usedStyles_.push_back(style);
        if (!firstStyle_) firstStyle_ = style;
        x_ += w;
        // Blanks take up width but do not count as a word, which matters to the wrap tests in
        // addWord.
        if (!blank) hasWord_ = true;
    }

    const std::vector<Resolved>& styles_;
    const Resolved& fallback_;
    double avail_;
    bool wrap_;
    TextLayout& out_;
    std::vector<Item> items_;
    std::vector<std::size_t> usedStyles_;
    std::optional<std::size_t> firstStyle_;
    std::vector<TextAlign> aligns_;
    double x_ = 0;
    bool hasWord_ = false;
};

} // namespace

std::vector<TextSpan> parseHtmlText(std::string_view markup, bool condenseWhite) {
    return HtmlReader(condenseWhite).read(markup);
}

// Works character by character, so the ampersands it writes are not escaped again. Line breaks
// pass through unchanged.
std::string escapeHtmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

TextField::TextField() = default;

void TextField::changed() { dirty_ = true; }

const std::string& TextField::text() const {
    // Joined from the spans on first use after a change, so the returned reference shows old text
    // once the field is edited.
    if (plainDirty_) {
        plain_.clear();
        for (auto& s : spans_) plain_ += s.text;
        plainDirty_ = false;
    }
    return plain_;
}

// Replaces the whole content. Both caches are marked stale together, the joined plain text and the
// layout.
void TextField::setContent(std::vector<TextSpan> spans, std::string markup, bool isHtml) {
    spans_ = std::move(spans);
    markup_ = std::move(markup);
    isHtml_ = isHtml;
    plainDirty_ = true;
    changed();
}

void TextField::setText(std::string text) {
    std::vector<TextSpan> spans;
    text = normaliseBreaks(text);
    // The empty style leaves each field to the format; empty text makes no span at all.
    if (!text.empty()) spans.push_back({std::move(text), {}});
    setContent(std::move(spans), {}, false);
}

void TextField::appendText(std::string_view text) {
    if (text.empty()) return;
    std::string t = normaliseBreaks(text);
    // Added to the markup before t may be moved into a new span below. A plain field needs no
    // markup, because htmlText builds it from the text.
    if (isHtml_) markup_ += escapeHtmlText(t);
    // Appended text takes the default style and does not continue the style of the last span.
    if (!spans_.empty() && spans_.back().style == TextStyle{})
        spans_.back().text += t;
    else
        spans_.push_back({std::move(t), {}});
    plainDirty_ = true;
    changed();
}

std::string TextField::htmlText() const { return isHtml_ ? markup_ : escapeHtmlText(text()); }

void TextField::setHtmlText(std::string_view markup) {
    setContent(parseHtmlText(markup, condenseWhite_), std::string(markup), true);
}

void TextField::appendHtmlText(std::string_view markup) {
    if (!isHtml_) {
        // The first HTML append to a plain field turns the existing text into markup, so that
        // markup_ covers the whole content.
        markup_ = escapeHtmlText(text());
        isHtml_ = true;
    }
    markup_ += markup;
    // Parsed on its own, so a tag left open in earlier markup does not style this part.
    for (auto& span : parseHtmlText(markup, condenseWhite_)) {
        if (!spans_.empty() && spans_.back().style == span.style)
            spans_.back().text += span.text;
        else
            spans_.push_back(std::move(span));
    }
    plainDirty_ = true;
    changed();
}

void TextField::setDefaultTextFormat(TextFormat format) {
    format_ = std::move(format);
    changed();
}

void TextField::setTextColor(unsigned rgb) {
    format_.color = rgb & 0xffffffu;
    changed();
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void TextField::setAutoSize(TextAutoSize mode) {
    if (mode == autoSize_) return;
    // Growing starts from the current box.
    if (autoSize_ != TextAutoSize::None) {
        // Read while the old mode is still set, because both methods answer according to it.
        boxW_ = boxWidth();
        boxH_ = boxHeight();
    }
    autoSize_ = mode;
    changed();
}

double TextField::boxWidth() const {
    // With word wrap on, the width stays fixed even when auto-sizing, and only the height follows
    // the text.
    if (autoSize_ == TextAutoSize::None || wordWrap_) return boxW_;
    ensureLayout();
    return layout_.textWidth + 2 * kGutter;
}

double TextField::boxHeight() const {
    if (autoSize_ == TextAutoSize::None) return boxH_;
    ensureLayout();
    return layout_.textHeight + 2 * kGutter;
}

void TextField::setBoxSize(double width, double height) {
    // One bad value refuses both sizes.
    if (!std::isfinite(width) || !std::isfinite(height)) return;
    boxW_ = std::max(0.0, width);
    boxH_ = std::max(0.0, height);
    changed();
}

void TextField::setWidth(double w) {
    double s = std::abs(scaleX());
    // The width is given after scaling: 200 at scale 2 sets a box of 100. A scale near zero leaves
    // the box as it is instead of dividing by it.
    if (s > 1e-9) setBoxSize(w / s, boxH_);
}

void TextField::setHeight(double h) {
    double s = std::abs(scaleY());
    if (s > 1e-9) setBoxSize(boxW_, h / s);
}

Rect TextField::localBounds() const { return {0, 0, boxWidth(), boxHeight()}; }

// Rebuilds the layout if something changed since the last read. Several edits between two reads
// cost one rebuild and raise version_ by one.
void TextField::ensureLayout() const {
    if (!dirty_) return;
    dirty_ = false;
    ++version_;
    layout_ = {};

    Resolved fallback = resolve(format_, {});
    // One entry per span, in order, so a span's index is also its style index.
    std::vector<Resolved> styles;
    styles.reserve(spans_.size());
    for (auto& s : spans_) styles.push_back(resolve(format_, s.style));
    double inner = std::max(0.0, boxW_ - 2 * kGutter);
    bool wrap = wordWrap_;
    // Without wrapping the width is unlimited, and lines end only at "\n".
    LineBuilder b(styles, fallback, wrap ? inner : std::numeric_limits<double>::infinity(), wrap, layout_);

    // Carried across spans, so a word whose style changes midway is not split there. The views
    // point into spans_, which must not change during the loop.
    std::vector<std::pair<std::size_t, std::string_view>> word;
    std::optional<std::size_t> lastStyle;
    auto flushWord = [&] {
        if (!word.empty()) b.addWord(word);
        word.clear();
    };
    for (std::size_t si = 0; si < spans_.size(); ++si) {
        std::string_view t = spans_[si].text;
        for (std::size_t i = 0; i < t.size();) {
            char c = t[i];
            if (c == '\n') {
                // The waiting word belongs before the break, so it has to go out first.
                flushWord();
                b.endLine(si);
                ++i;
            } else if (c == ' ' || c == '\t') {
                flushWord();
                std::size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                std::string_view blanks = t.substr(i, j - i);
                if (blanks.find('\t') == std::string_view::npos) {
                    b.addSpace(si, blanks);
                } else {
                    std::string spaces;
                    // A tab becomes four spaces wherever it stands.
                    for (char k : blanks) spaces += k == '\t' ? "    " : " ";
                    b.addSpace(si, spaces);
                }
                i = j;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != '\n' && t[j] != ' ' && t[j] != '\t') ++j;
                word.emplace_back(si, t.substr(i, j - i));
                i = j;
            }
        }
        lastStyle = si;
    }
    flushWord();
    // Runs even for empty text, so there is at least one line and the back() calls here and in
    // maxScrollV are valid.
    b.endLine(lastStyle);

    double y = 0;
    bool empty = text().empty();
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        TextLine& line = layout_.lines[i];
        line.y = y;
        // Leading separates lines but is not counted after the last: three lines of height 10 with
        // leading 2 start at 0, 12 and 24, for a text height of 34.
        y += line.height() + format_.leading;
        layout_.textWidth = std::max(layout_.textWidth, line.width);
    }
    const TextLine& last = layout_.lines.back();
    // Empty text measures zero although its one line has a height.
    layout_.textHeight = empty ? 0 : std::max(0.0, last.y + last.height());
    if (empty) layout_.textWidth = 0;

    // A box that fits its text aligns lines within the widest one, otherwise within the box less
    // its gutters. With 100 available, a line of 60 is centred at x = 20 or right-aligned at 40.
    double alignWidth = (autoSize_ != TextAutoSize::None && !wordWrap_) ? layout_.textWidth : inner;
    for (std::size_t i = 0; i < layout_.lines.size(); ++i) {
        TextLine& line = layout_.lines[i];
        // A line wider than the box starts at 0 whatever its alignment.
        double room = std::max(0.0, alignWidth - line.width);
        switch (b.aligns()[i]) {
        case TextAlign::Left:
            line.x = 0;
            break;
        case TextAlign::Center:
            line.x = room / 2;
            break;
        case TextAlign::Right:
            line.x = room;
            break;
        }
    }
}

const TextLayout& TextField::layout() const {
    ensureLayout();
    return layout_;
}

std::uint64_t TextField::layoutVersion() const {
    // Brings the layout up to date first, so edits not yet laid out show in the number.
    ensureLayout();
    return version_;
}

int TextField::numLines() const { return static_cast<int>(layout().lines.size()); }
double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return layout().textHeight; }

int TextField::maxScrollV() const {
    const auto& lines = layout().lines;
    double room = boxHeight() - 2 * kGutter;
    double bottom = lines.back().y + lines.back().height();
    int s = static_cast<int>(lines.size());
    // The earliest first line from which the last line still fits.
    while (s > 1 && bottom - lines[s - 2].y <= room + 0.01) --s;
    return s;
}

int TextField::scrollV() const {
    int maxV = maxScrollV();
    // A waiting scrollToEnd is settled by the first read; text added after that does not move the
    // position.
    if (scrollEndPending_) {
        scrollV_ = maxV;
        scrollEndPending_ = false;
    }
    // Clamped on each read, because edits can shorten the text after the position was stored.
    return std::clamp(scrollV_, 1, maxV);
}

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines;
    int first = scrollV();
    double room = boxHeight() - 2 * kGutter;
    double top = lines[first - 1].y;
    // Serves both as the number of the last visible line and as the index of the next one to try.
    // The first line counts even if it is taller than the box.
    int k = first;
    while (k < static_cast<int>(lines.size()) && lines[k].y + lines[k].height() - top <= room + 0.01) ++k;
    return k;
}

void TextField::setScrollV(int line) {
    // An explicit position cancels a scrollToEnd that is still waiting.
    scrollEndPending_ = false;
    scrollV_ = std::clamp(line, 1, maxScrollV());
}

// Left until the position is read, so text appended in between is included and no layout is done
// here.
void TextField::scrollToEnd() { scrollEndPending_ = true; }

std::optional<double> TextField::getNumber(std::string_view name) const {
    if (name == "scrollV") return scrollV();
    if (name == "textWidth") return textWidth();
    if (name == "textHeight") return textHeight();
    return DisplayObject::getNumber(name);
}

bool TextField::setNumber(std::string_view name, double value) {
    if (name == "scrollV") {
        setScrollV(static_cast<int>(value));
        return true;
    }
    return DisplayObject::setNumber(name, value);
}

} // namespace rt
