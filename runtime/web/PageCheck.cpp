#include "runtime/web/PageCheck.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

namespace rt {
namespace {

using Names = std::span<const std::string_view>;

bool in(std::string_view name, Names names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isHeading(std::string_view name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

constexpr std::string_view kVoid[]{"area",  "base",  "basefont", "bgsound", "br",    "col",    "embed",
                                   "frame", "hr",    "image",    "img",     "input", "keygen", "link",
                                   "meta",  "param", "source",   "track",   "wbr"};
constexpr std::string_view kFormatting[]{"a",    "b", "big",   "code",   "em",     "font", "i",
                                         "nobr", "s", "small", "strike", "strong", "tt",   "u"};
// Elements whose content is text, not markup. (Not noscript: read as markup it can only count more.)
constexpr std::string_view kRawText[]{"script",  "style",    "xmp",      "iframe",
                                      "noembed", "noframes", "textarea", "title"};
// Elements of svg and of math that hold HTML again, and stop a search for an element to close
// like the HTML ones in kScope.
constexpr std::string_view kSvgScope[]{"foreignobject", "desc", "title"};
constexpr std::string_view kMathScope[]{"mi", "mo", "mn", "ms", "mtext", "annotation-xml"};
// Start tags that close an open paragraph.
constexpr std::string_view kClosesParagraph[]{
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",    "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",      "h1",
    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup",    "hr",
    "main",    "menu",    "nav",      "ol",         "p",      "pre",     "section",   "summary",
    "table",   "ul",      "li",       "dd",         "dt",     "listing", "plaintext", "xmp"};
// Start tags that do not open the formatting elements around them again (the ones that close a
// paragraph, the parts of tables, the head's, and the raw text ones), xmp excepted.
constexpr std::string_view kNoReopen[]{
    "address", "article",  "aside",    "blockquote", "center",   "details",  "dialog",    "dir",
    "div",     "dl",       "fieldset", "figcaption", "figure",   "footer",   "form",      "h1",
    "h2",      "h3",       "h4",       "h5",         "h6",       "header",   "hgroup",    "hr",
    "main",    "menu",     "nav",      "ol",         "p",        "pre",      "section",   "summary",
    "table",   "ul",       "li",       "dd",         "dt",       "listing",  "plaintext", "caption",
    "col",     "colgroup", "frame",    "head",       "tbody",    "td",       "tfoot",     "th",
    "thead",   "tr",       "textarea", "iframe",     "noembed",  "noscript", "noframes",  "script",
    "style",   "title",    "template", "base",       "basefont", "bgsound",  "link",      "meta",
    "param",   "source",   "track",    "frameset",   "rb",       "rp",       "rt",        "rtc"};
constexpr std::string_view kTableParts[]{"table", "caption", "colgroup", "tbody", "thead",
                                         "tfoot", "tr",      "td",       "th"};
// Where the parser's search for an element to close stops.
constexpr std::string_view kScope[]{"applet", "caption", "html",   "table",   "td",
                                    "th",     "marquee", "object", "template"};
// An end tag of an ordinary element is ignored when one of these lies above its element.
constexpr std::string_view kSpecial[]{
    "address",    "applet",  "area",   "article", "aside",     "base",     "basefont", "bgsound",
    "blockquote", "body",    "br",     "button",  "caption",   "center",   "col",      "colgroup",
    "dd",         "details", "dir",    "div",     "dl",        "dt",       "embed",    "fieldset",
    "figcaption", "figure",  "footer", "form",    "frame",     "frameset", "h1",       "h2",
    "h3",         "h4",      "h5",     "h6",      "head",      "header",   "hgroup",   "hr",
    "html",       "iframe",  "img",    "input",   "keygen",    "li",       "link",     "listing",
    "main",       "marquee", "menu",   "meta",    "nav",       "noembed",  "noframes", "noscript",
    "object",     "ol",      "p",      "param",   "plaintext", "pre",      "script",   "section",
    "select",     "source",  "style",  "summary", "table",     "tbody",    "td",       "template",
    "textarea",   "tfoot",   "th",     "thead",   "title",     "tr",       "track",    "ul",
    "wbr",        "xmp"};
// HTML elements that end an open svg or math element.
constexpr std::string_view kLeavesForeign[]{
    "b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
    "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
    "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
    "small", "span",  "strong",     "strike", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"};

// Ways to choose k of n: how many ancestor (or earlier-sibling) chains a selector with k such
// combinators can be tried along, at worst.
double choose(double n, int k) {
    double ways = 1;
    for (int i = 0; i < k; ++i) ways = ways * (n - i) / (i + 1);
    return std::max(1.0, ways);
}

class Scan {
  public:
    Scan(std::string_view html, const PageLimits& limits) : html_(html), limits_(limits) {}

    std::string run(PageMeasure& m) {
        m = {};
        m.bytes = html_.size();
        if (m.bytes > limits_.maxBytes) return over("page", m.bytes, limits_.maxBytes, "bytes");
        // The engine reads the page as a C string: nothing after a NUL reaches it.
        html_ = html_.substr(0, html_.find('\0'));
        m_ = &m;
        // html, head and body are always there, and a body holds at least a word.
        m.nodes = m.elements = 3;
        m.depth = 3;
        while (at_ < html_.size() && problem_.empty()) step();
        while (!stack_.empty() && problem_.empty()) pop();
        if (!problem_.empty()) return problem_;
        if (m.tableCells > limits_.maxTableCells)
            return over("tables", m.tableCells, limits_.maxTableCells, "cells");
        // Text put before or after elements by the style sheets: an element and its words for each
        // element a rule may match, and the words of any attribute it quotes.
        if (!pseudo_.empty()) {
            double nodes = 0, elements = 0;
            for (const Pseudo& p : pseudo_) {
                double matched = candidates(p.last, double(m.elements));
                elements += matched;
                nodes += matched * double(p.bytes + 2) + (p.quotesAttribute ? double(attrBytes_) : 0);
            }
            m.nodes += std::size_t(std::min(nodes, 1e15));
            m.elements += std::size_t(std::min(elements, 1e15));
            m.depth += 2;
            if (m.nodes > limits_.maxNodes)
                return over("page with its generated text", m.nodes, limits_.maxNodes,
                            "elements, words and spaces");
        }
        // Styles may make any element a part of a table, and the engine boxes it in a table, a row
        // and a cell of its own.
        if (tableDisplay_) {
            m.depth *= 4;
            m.nodes += 3 * m.elements;
            m.elements *= 4;
            if (m.depth > limits_.maxDepth)
                return "nested " + std::to_string(m.depth) + " deep with its table boxes, at most " +
                       std::to_string(limits_.maxDepth);
            if (m.nodes > limits_.maxNodes)
                return over("page with its table boxes", m.nodes, limits_.maxNodes,
                            "elements, words and spaces");
        }
        // Every selector is tried on every element; where its last compound matches, every way of
        // walking its combinators up the ancestors (or back along the siblings) may be tried.
        const double elements = double(m.elements);
        for (const Selector& s : selectors_) {
            double ways = choose(m.depth + 1, s.descendants) * choose(elements + 1, s.siblings);
            for (int i = 0; i < s.childIndexes; ++i) ways *= elements + 1;
            m.selectorWork += elements + candidates(s.last, elements) * ways;
        }
        if (m.selectorWork > limits_.maxSelectorWork)
            return "style sheets too costly to match (" + std::to_string(selectors_.size()) +
                   " selectors over " + std::to_string(m.elements) + " elements)";
        return {};
    }

  private:
    struct Open {
        std::string name;
        std::uint64_t opened = 0; // when it was opened first: copies keep the original's place
        bool formatting = false;
        bool foreign = false;
        bool math = false; // of math, not of svg (when foreign)
        bool table = false;
    };
    struct Table {
        std::size_t rows = 0, width = 0, widest = 0, tallestSpan = 1;
    };
    struct Selector {
        int descendants = 0, siblings = 0, childIndexes = 0;
        std::string last; // its last compound: what an element must match first
    };

    static std::size_t identEnd(std::string_view text, std::size_t from) {
        while (from < text.size() &&
               (isAlpha(text[from]) || (text[from] >= '0' && text[from] <= '9') || text[from] == '-' ||
                text[from] == '_' || static_cast<unsigned char>(text[from]) >= 0x80))
            ++from;
        return from;
    }

    static std::string lowered(std::string_view text) {
        std::string out(text);
        for (auto& c : out) c = lower(c);
        return out;
    }

    // Elements that may match a compound selector, by its type, classes and id: copies the parser
    // makes carry any of them.
    double candidates(std::string_view compound, double elements) const {
        if (compound.find('\\') != std::string_view::npos) return elements;
        auto count = [](const std::map<std::string, std::size_t>& in, const std::string& key) {
            auto it = in.find(key);
            return double(it == in.end() ? 0 : it->second);
        };
        double n = elements;
        std::size_t i = identEnd(compound, 0);
        if (i > 0) n = std::min(n, count(tags_, lowered(compound.substr(0, i))));
        for (int nesting = 0; i < compound.size();) {
            char c = compound[i];
            if (c == '(' || c == '[') ++nesting;
            if ((c == ')' || c == ']') && nesting > 0) --nesting;
            if (nesting == 0 && (c == '.' || c == '#')) {
                std::size_t end = identEnd(compound, i + 1);
                std::string name = lowered(compound.substr(i + 1, end - i - 1));
                n = std::min(n, count(c == '.' ? classes_ : ids_, name) + double(copies_));
                i = std::max(end, i + 1);
            } else if (c == '"' || c == '\'') {
                std::size_t end = compound.find(c, i + 1);
                i = end == std::string_view::npos ? compound.size() : end + 1;
            } else {
                ++i;
            }
        }
        return n;
    }

    static std::string over(const char* what, std::size_t value, std::size_t limit, const char* unit) {
        return std::string(what) + " of " + std::to_string(value) + " " + unit + ", at most " +
               std::to_string(limit);
    }

    // ---- the tokenizer ----

    void step() {
        char c = html_[at_];
        if (c != '<' || at_ + 1 >= html_.size()) return text(at_, at_ + 1);
        char next = html_[at_ + 1];
        // Whatever it turns out to be, text on either side of it is counted apart.
        if (next == '!' || next == '?' || next == '/' || isAlpha(next)) inWord_ = false;
        if (next == '!') {
            if (html_.compare(at_, 4, "<!--") == 0) return comment();
            node(); // a doctype, or a bogus comment
            return skipPast('>');
        }
        if (next == '?') {
            node();
            return skipPast('>');
        }
        if (next == '/') {
            if (at_ + 2 >= html_.size()) return text(at_, html_.size()); // "</" at the very end
            if (isAlpha(html_[at_ + 2])) {
                at_ += 2;
                return tag(true);
            }
            node();
            return skipPast('>');
        }
        if (isAlpha(next)) {
            at_ += 1;
            return tag(false);
        }
        text(at_, at_ + 1);
    }

    void skipPast(char c) {
        std::size_t end = html_.find(c, at_);
        at_ = end == std::string_view::npos ? html_.size() : end + 1;
    }

    // A comment ends at the earliest point any reading of the markup would end it: ending it early
    // only counts more tags.
    void comment() {
        node();
        std::size_t from = at_ + 4;
        if (html_.compare(from, 1, ">") == 0) return void(at_ = from + 1);
        if (html_.compare(from, 2, "->") == 0) return void(at_ = from + 2);
        std::size_t a = html_.find("-->", from), b = html_.find("--!>", from);
        std::size_t end = std::min(a == std::string_view::npos ? html_.size() : a + 3,
                                   b == std::string_view::npos ? html_.size() : b + 4);
        at_ = std::min(end, html_.size());
    }

    // After "<" or "</": the tag's name, then its attributes, by the parser's own states, so the tag
    // ends where the parser ends it.
    void tag(bool end) {
        std::string name;
        while (at_ < html_.size() && !isSpace(html_[at_]) && html_[at_] != '/' && html_[at_] != '>')
            name += lower(html_[at_++]);
        std::string attr, value;
        bool selfClosing = false;
        bool closed = false;
        std::size_t colspan = 1, rowspan = 1;
        bool fontLeavesForeign = false;
        std::vector<std::string> classes;
        std::string id;
        auto finishAttr = [&] {
            attrBytes_ += value.size();
            if (attr == "style") noteDisplay(value);
            if (attr == "id") id = lowered(value);
            if (attr == "class")
                for (std::size_t at = 0; at < value.size();) {
                    while (at < value.size() && isSpace(value[at])) ++at;
                    std::size_t end = at;
                    while (end < value.size() && !isSpace(value[end])) ++end;
                    if (end > at) classes.push_back(lowered(std::string_view(value).substr(at, end - at)));
                    at = end;
                }
            fontLeavesForeign |= attr == "color" || attr == "face" || attr == "size";
            if (attr == "colspan") colspan = span(value);
            if (attr == "rowspan") rowspan = span(value);
            attr.clear();
            value.clear();
        };
        enum class S { Before, Name, AfterName, BeforeValue, Quoted, Unquoted, AfterQuoted, Slash };
        S s = S::Before;
        char quote = 0;
        while (at_ < html_.size() && !closed) {
            char c = html_[at_++];
            switch (s) {
            case S::Before:
                if (isSpace(c)) break;
                if (c == '/')
                    s = S::Slash;
                else if (c == '>')
                    closed = true;
                else {
                    attr = std::string(1, lower(c));
                    s = S::Name;
                }
                break;
            case S::Name:
                if (isSpace(c))
                    s = S::AfterName;
                else if (c == '/') {
                    finishAttr();
                    s = S::Slash;
                } else if (c == '>') {
                    finishAttr();
                    closed = true;
                } else if (c == '=')
                    s = S::BeforeValue;
                else
                    attr += lower(c);
                break;
            case S::AfterName:
                if (isSpace(c)) break;
                if (c == '=')
                    s = S::BeforeValue;
                else {
                    finishAttr();
                    if (c == '/')
                        s = S::Slash;
                    else if (c == '>')
                        closed = true;
                    else {
                        attr = std::string(1, lower(c));
                        s = S::Name;
                    }
                }
                break;
            case S::BeforeValue:
                if (isSpace(c)) break;
                if (c == '"' || c == '\'') {
                    quote = c;
                    s = S::Quoted;
                } else if (c == '>') {
                    finishAttr();
                    closed = true;
                } else {
                    value = std::string(1, c);
                    s = S::Unquoted;
                }
                break;
            case S::Quoted:
                if (c == quote) {
                    finishAttr();
                    s = S::AfterQuoted;
                } else
                    value += c;
                break;
            case S::Unquoted:
                if (isSpace(c)) {
                    finishAttr();
                    s = S::Before;
                } else if (c == '>') {
                    finishAttr();
                    closed = true;
                } else
                    value += c;
                break;
            case S::AfterQuoted:
                if (isSpace(c))
                    s = S::Before;
                else if (c == '/')
                    s = S::Slash;
                else if (c == '>')
                    closed = true;
                else {
                    --at_;
                    s = S::Before;
                }
                break;
            case S::Slash:
                if (c == '>') {
                    selfClosing = true;
                    closed = true;
                } else {
                    --at_;
                    s = S::Before;
                }
                break;
            }
        }
        // A tag cut off by the end of the page is dropped by the parser; counting it does no harm.
        if (end)
            endTag(name);
        else {
            startTag(name, selfClosing, colspan, rowspan, name == "font" && fontLeavesForeign);
            for (const auto& c : classes) ++classes_[c];
            if (!id.empty()) ++ids_[id];
        }
    }

    // A span as the engine reads it (a leading number); below 1 counts as 1.
    static std::size_t span(const std::string& value) {
        std::size_t i = 0, n = 0;
        while (i < value.size() && isSpace(value[i])) ++i;
        if (i < value.size() && value[i] == '+') ++i;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            n = std::min<std::size_t>(n * 10 + (value[i] - '0'), 1u << 30);
        return std::max<std::size_t>(n, 1);
    }

    // Text from..to: the engine keeps one object per word, per white-space character and per CJK
    // character. A character reference may stand for a space, so it may split a word too.
    void text(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            char c = html_[i];
            reopen();
            bool space = isSpace(c);
            if (space || c == '&' || (static_cast<unsigned char>(c) & 0xf0) == 0xe0 || !inWord_) node();
            if (c == '&') node();
            inWord_ = !space;
        }
        at_ = std::max(at_, to);
    }

    void rawText(const std::string& name) {
        // The earliest "</name" ends it: the parser may read further, which only leaves fewer tags.
        std::size_t end = at_;
        for (;;) {
            end = html_.find("</", end);
            if (end == std::string_view::npos) {
                end = html_.size();
                break;
            }
            std::size_t i = 0;
            while (i < name.size() && end + 2 + i < html_.size() && lower(html_[end + 2 + i]) == name[i]) ++i;
            std::size_t after = end + 2 + i;
            if (i == name.size() && (after >= html_.size() || isSpace(html_[after]) || html_[after] == '/' ||
                                     html_[after] == '>'))
                break;
            end += 2;
        }
        std::size_t from = at_;
        if (name == "style") style(html_.substr(from, end - from));
        text(from, end);
        inWord_ = false;
    }

    // ---- the tree, as the parser repairs it ----

    void node() {
        if (++m_->nodes > limits_.maxNodes && problem_.empty())
            problem_ = over("page", m_->nodes, limits_.maxNodes, "elements, words and spaces");
    }

    void element(const std::string& name, bool copy = false) {
        ++m_->elements;
        ++tags_[name];
        if (copy) ++copies_;
        node();
    }

    static bool holdsHtml(const Open& open) {
        return open.foreign && in(open.name, open.math ? Names(kMathScope) : Names(kSvgScope));
    }

    // Inside svg or math, and not where they hold HTML again.
    bool inForeign() const { return !stack_.empty() && stack_.back().foreign && !holdsHtml(stack_.back()); }

    void push(const std::string& name, bool formatting, std::uint64_t opened = 0) {
        Open open{.name = name,
                  .opened = opened ? opened : ++opened_,
                  .formatting = formatting,
                  .table = name == "table"};
        open.foreign = name == "svg" || name == "math" || inForeign();
        // Inside svg or math, a math (an svg) is one more element of the same kind as its parent.
        open.math = inForeign() ? stack_.back().math : name == "math";
        if (open.table) tables_.emplace_back();
        stack_.push_back(std::move(open));
        if (in(stack_.back().name, kTableParts)) ++tableParts_;
        // html, head or body, and around each part of a table the boxes the engine adds where the
        // part's table, row or cell is missing.
        int depth = int(stack_.size()) + reopenable() + 3 + 3 * tableParts_;
        m_->depth = std::max(m_->depth, depth);
        if (depth > limits_.maxDepth && problem_.empty())
            problem_ =
                "nested " + std::to_string(depth) + " deep, at most " + std::to_string(limits_.maxDepth);
    }

    // Pops the current element; a formatting element stays active and is opened again where the
    // next content goes.
    void pop() {
        Open& open = stack_.back();
        if (open.formatting) reopen_.emplace_back(open.opened, open.name);
        if (in(open.name, kTableParts)) --tableParts_;
        if (open.table) {
            Table& t = tables_.back();
            m_->tableCells += std::max(t.widest, t.width) * (t.rows + t.tallestSpan);
            tables_.pop_back();
        }
        stack_.pop_back();
    }

    int reopenable() const { return int(reopen_.size()); }

    // The parser opens again every formatting element that was closed around it but not ended.
    // In the order they were first opened, each inside the one before.
    void reopen() {
        if (reopen_.empty()) return;
        auto pending = std::move(reopen_);
        reopen_.clear();
        std::sort(pending.begin(), pending.end());
        for (const auto& [opened, name] : pending) {
            if (!problem_.empty()) return;
            element(name, true);
            push(name, true, opened);
        }
    }

    // Index of the nearest open element called name, searching down from the top and stopping at
    // any of the stop names; -1 when there is none.
    int find(std::string_view name, Names stop) const {
        for (int i = int(stack_.size()) - 1; i >= 0; --i) {
            if (!stack_[i].foreign && stack_[i].name == name) return i;
            if (stack_[i].foreign ? holdsHtml(stack_[i]) : in(stack_[i].name, stop)) return -1;
        }
        return -1;
    }
    void popThrough(int index) {
        while (int(stack_.size()) > index) pop();
    }
    void close(std::string_view name, Names stop) {
        int i = find(name, stop);
        if (i >= 0) popThrough(i);
    }
    void close(std::string_view name, std::initializer_list<std::string_view> stop) {
        close(name, Names(stop.begin(), stop.size()));
    }

    // A list item (or a term or definition) closes the one open before it, unless a special
    // element other than address, div and p lies between them.
    void closeItem(std::initializer_list<std::string_view> items) {
        for (int i = int(stack_.size()) - 1; i >= 0; --i) {
            const Open& open = stack_[i];
            if (!open.foreign && std::find(items.begin(), items.end(), open.name) != items.end())
                return popThrough(i);
            if (open.foreign ? holdsHtml(open)
                             : in(open.name, kSpecial) && open.name != "address" && open.name != "div" &&
                                   open.name != "p")
                return;
        }
    }

    // leavesForeign: a font with a colour, face or size, which ends an open svg or math like the
    // elements of kLeavesForeign do.
    void startTag(const std::string& name, bool selfClosing, std::size_t colspan, std::size_t rowspan,
                  bool leavesForeign) {
        if (inForeign() && (leavesForeign || in(name, kLeavesForeign)))
            while (inForeign()) pop();
        // Outside svg and math, merged into the ones already counted. What follows a head goes
        // where the parser puts it, so the head is not kept open here: anything but its own
        // elements would close it.
        if (!inForeign() && (name == "html" || name == "head" || name == "body")) return;
        const bool foreign = inForeign() || name == "svg" || name == "math";
        if (!foreign) {
            if (in(name, kClosesParagraph))
                close("p", {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template",
                            "button"});
            if (name == "li") closeItem({"li"});
            if (name == "dd" || name == "dt") closeItem({"dd", "dt"});
            if (isHeading(name) && !stack_.empty() && !stack_.back().foreign && isHeading(stack_.back().name))
                pop();
            // Only an option that is the current element is ended.
            if ((name == "option" || name == "optgroup") && !stack_.empty() && !stack_.back().foreign &&
                stack_.back().name == "option")
                pop();
            if (name == "tr" || name == "tbody" || name == "thead" || name == "tfoot") {
                close("td", {"table", "template"});
                close("th", {"table", "template"});
                close("tr", {"table", "template"});
                if (name != "tr") {
                    close("tbody", {"table", "template"});
                    close("thead", {"table", "template"});
                    close("tfoot", {"table", "template"});
                }
            }
            if (name == "td" || name == "th") {
                close("td", {"tr", "table", "template"});
                close("th", {"tr", "table", "template"});
            }
        }
        // A link inside a link (a nobr inside a nobr) ends the outer one first.
        if (!foreign && (name == "a" || name == "nobr")) {
            bool open =
                std::any_of(stack_.begin(), stack_.end(),
                            [&](const Open& o) { return !o.foreign && o.name == name; }) ||
                std::any_of(reopen_.begin(), reopen_.end(), [&](const auto& r) { return r.second == name; });
            if (open) endFormatting(name);
        }
        // Content goes into the formatting elements open around it; blocks go in before them.
        if (foreign || !in(name, kNoReopen)) reopen();
        element(name);
        // The parser's implied row groups and rows, and the engine's boxes around a part of a table.
        if (in(name, kTableParts))
            for (int i = 0; i < 3; ++i) element("");
        if (!tables_.empty() && !foreign) {
            Table& t = tables_.back();
            if (name == "tr") {
                t.widest = std::max(t.widest, t.width);
                t.width = 0;
                ++t.rows;
            } else if (name == "td" || name == "th") {
                if (t.rows == 0) t.rows = 1;
                t.width += colspan;
                t.tallestSpan = std::max(t.tallestSpan, rowspan);
            }
        }
        if (!foreign && in(name, kVoid)) return;
        if (foreign && selfClosing) return;
        bool formatting = !foreign && in(name, kFormatting);
        push(name, formatting);
        if (!foreign && in(name, kRawText)) {
            rawText(name);
            // The raw text's own end tag follows; it closes the element.
            return;
        }
        if (!foreign && name == "plaintext") {
            text(at_, html_.size());
            inWord_ = false;
        }
        inWord_ = false;
    }

    void endTag(const std::string& name) {
        inWord_ = false;
        // Inside svg or math (where they hold HTML too), an end tag closes the element of its name
        // among the ones open there; anything else is read as in HTML, where only HTML elements close.
        if (!stack_.empty() && stack_.back().foreign)
            for (int i = int(stack_.size()) - 1; i >= 0 && stack_[i].foreign; --i)
                if (stack_[i].name == name) return popThrough(i);
        if (name == "br") {
            reopen();
            element("br"); // read as a line break
            return;
        }
        if (name == "p" && find("p", kScope) < 0) {
            element("p"); // an empty paragraph is made for it
            return;
        }
        if (in(name, kFormatting)) return endFormatting(name);
        // Any heading's end tag ends the open heading, whichever it is.
        if (isHeading(name)) {
            for (int i = int(stack_.size()) - 1; i >= 0; --i) {
                if (!stack_[i].foreign && isHeading(stack_[i].name)) return popThrough(i);
                if (stack_[i].foreign ? holdsHtml(stack_[i]) : in(stack_[i].name, kScope)) return;
            }
            return;
        }
        if (name == "li")
            return close(name, {"applet", "caption", "html", "table", "td", "th", "marquee", "object",
                                "template", "ul", "ol"});
        if (in(name, kTableParts)) return close(name, {"html", "table", "template"});
        if (in(name, kSpecial)) return close(name, kScope);
        // Anything else closes its element unless a special one lies above it. The parser knows
        // its elements by a table of names; outside svg and math, every name it does not know
        // counts as the same one.
        const bool unknown = gumbo_tag_enum(name.c_str()) == GUMBO_TAG_UNKNOWN;
        for (int i = int(stack_.size()) - 1; i >= 0; --i) {
            if (!stack_[i].foreign &&
                (stack_[i].name == name ||
                 (unknown && gumbo_tag_enum(stack_[i].name.c_str()) == GUMBO_TAG_UNKNOWN)))
                return popThrough(i);
            if (stack_[i].foreign ? holdsHtml(stack_[i]) : in(stack_[i].name, kSpecial)) return;
        }
    }

    // The parser's repair of misnested formatting: the element is ended, formatting ones above it
    // stay active, and blocks above it keep it open (a copy of it) and stay open themselves.
    void endFormatting(const std::string& name) {
        int i = int(stack_.size()) - 1;
        for (; i >= 0 && (stack_[i].foreign || stack_[i].name != name); --i) {
        }
        if (i < 0) {
            // Its latest copy waiting to be opened again is ended instead.
            auto latest = reopen_.end();
            for (auto it = reopen_.begin(); it != reopen_.end(); ++it)
                if (it->second == name && (latest == reopen_.end() || it->first > latest->first)) latest = it;
            if (latest != reopen_.end()) reopen_.erase(latest);
            return;
        }
        bool blockAbove = false;
        for (int j = i + 1; j < int(stack_.size()); ++j) blockAbove |= !stack_[j].formatting;
        if (blockAbove) {
            // Copies of it and of what it holds go into the blocks; count them, keep the depth.
            for (int j = i; j < int(stack_.size()) && problem_.empty(); ++j) element(stack_[j].name, true);
            return;
        }
        popThrough(i + 1);
        stack_.pop_back();
    }

    // ---- style sheets ----

    void noteDisplay(std::string_view style) {
        if (tableDisplay_) return;
        for (std::size_t at = 0; (at = style.find_first_of("tT", at)) != std::string_view::npos; ++at)
            if (lowered(style.substr(at, 5)) == "table") {
                tableDisplay_ = true;
                return;
            }
    }

    // Rules and the selectors of each; @media and @supports blocks hold rules, other at-rules none.
    void style(std::string_view css, int nesting = 0) {
        if (nesting == 0) {
            m_->styleBytes += css.size();
            noteDisplay(css);
            if (m_->styleBytes > limits_.maxStyleBytes && problem_.empty())
                problem_ = over("style sheets", m_->styleBytes, limits_.maxStyleBytes, "bytes");
        }
        if (nesting > 8 && problem_.empty()) problem_ = "style sheet blocks nested too deep";
        std::size_t i = 0;
        while (i < css.size() && problem_.empty()) {
            std::size_t start = i;
            char stop = 0;
            for (int parens = 0; i < css.size(); ++i) {
                if (skipCssToken(css, i)) continue;
                char c = css[i];
                if (c == '(' || c == '[') ++parens;
                if ((c == ')' || c == ']') && parens > 0) --parens;
                if (parens == 0 && (c == '{' || c == ';' || c == '}')) {
                    stop = c;
                    break;
                }
            }
            std::string_view prelude = css.substr(start, i - start);
            if (stop != '{') {
                ++i;
                continue;
            }
            std::size_t blockStart = ++i;
            for (int braces = 1; i < css.size(); ++i) {
                if (skipCssToken(css, i)) continue;
                if (css[i] == '{') ++braces;
                if (css[i] == '}' && --braces == 0) break;
            }
            std::string_view block = css.substr(blockStart, std::min(i, css.size()) - blockStart);
            ++i;
            std::size_t first = prelude.find_first_not_of(" \t\r\n\f");
            if (first != std::string_view::npos && prelude[first] == '@') {
                std::string_view rule = prelude.substr(first);
                if (rule.rfind("@media", 0) == 0 || rule.rfind("@supports", 0) == 0)
                    style(block, nesting + 1);
            } else {
                selectors(prelude, block);
            }
        }
    }

    // Steps over a comment, a string or an escape at css[i]; true when it did (i is left on its
    // last character).
    static bool skipCssToken(std::string_view css, std::size_t& i) {
        char c = css[i];
        if (c == '\\') {
            ++i;
            return true;
        }
        if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 1;
            return true;
        }
        if (c == '"' || c == '\'') {
            for (++i; i < css.size() && css[i] != c; ++i)
                if (css[i] == '\\') ++i;
            return true;
        }
        return false;
    }

    void selectors(std::string_view list, std::string_view block) {
        Selector s;
        bool compound = false; // inside a compound selector
        bool gap = false;      // white space after one, no combinator yet
        int parens = 0;
        std::size_t lastStart = 0, selectorStart = 0;
        std::size_t i = 0;
        auto finish = [&] {
            std::string_view last = list.substr(lastStart, std::min(i, list.size()) - lastStart);
            while (!last.empty() && isSpace(last.back())) last.remove_suffix(1);
            s.last = std::string(last);
            std::string_view whole = list.substr(selectorStart, std::min(i, list.size()) - selectorStart);
            if (whole.find("before") != std::string_view::npos ||
                whole.find("after") != std::string_view::npos)
                pseudo_.push_back({.last = s.last,
                                   .bytes = block.size(),
                                   .quotesAttribute = block.find("attr(") != block.npos});
            selectorStart = i + 1;
            selectors_.push_back(s);
            s = {};
            compound = gap = false;
        };
        auto begin = [&] {
            if (gap) ++s.descendants;
            if (gap || !compound) lastStart = i;
            compound = true;
            gap = false;
        };
        for (; i < list.size(); ++i) {
            std::size_t at = i;
            if (skipCssToken(list, i)) {
                std::swap(at, i);
                begin();
                i = at;
                gap = false;
                continue;
            }
            char c = list[i];
            if (parens == 0 && c == ',') {
                finish();
                continue;
            }
            if (c == '(' || c == '[') ++parens;
            if ((c == ')' || c == ']') && parens > 0) --parens;
            if (c == ':') {
                std::size_t end = i + 1;
                while (end < list.size() && (isAlpha(list[end]) || list[end] == '-' || list[end] == ':'))
                    ++end;
                std::string_view pseudo = list.substr(i, end - i);
                if (pseudo.find("child") != std::string_view::npos ||
                    pseudo.find("of-type") != std::string_view::npos)
                    ++s.childIndexes;
            }
            if (parens > 0 && !(c == '(' || c == '[')) continue;
            if (isSpace(c)) {
                if (compound) gap = true;
                continue;
            }
            if (c == '>' || c == '+' || c == '~') {
                if (c == '~') ++s.siblings;
                compound = gap = false;
                continue;
            }
            begin();
        }
        if (compound || s.descendants || s.siblings || s.childIndexes) finish();
    }

    std::string_view html_;
    const PageLimits& limits_;
    PageMeasure* m_ = nullptr;
    std::size_t at_ = 0;
    bool inWord_ = false;
    std::string problem_;
    std::vector<Open> stack_;
    std::vector<Table> tables_;
    // Formatting elements closed around content but not ended: (first opened, name).
    std::vector<std::pair<std::uint64_t, std::string>> reopen_;
    std::uint64_t opened_ = 0;
    // Parts of tables open, and whether any style names a table display.
    int tableParts_ = 0;
    bool tableDisplay_ = false;
    std::vector<Selector> selectors_;
    // Rules that put text before or after elements: their selector's last compound, the size of
    // their declarations, and whether they quote an attribute.
    struct Pseudo {
        std::string last;
        std::size_t bytes = 0;
        bool quotesAttribute = false;
    };
    std::vector<Pseudo> pseudo_;
    std::size_t attrBytes_ = 0;
    // Elements by type, class and id (lower case), and the parser's copies of elements.
    std::map<std::string, std::size_t> tags_, classes_, ids_;
    std::size_t copies_ = 0;
};

// How deep the parser really nests the page (html is 1), walked without recursion. The scan's
// repairs are written by hand and a rare one may count short; the engine recurses over this very
// tree, so a page the scan let through is held to the limit by what the parser built.
int parsedDepth(std::string_view html) {
    html = html.substr(0, html.find('\0'));
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    int deepest = 0;
    std::vector<std::pair<const GumboNode*, int>> open{{out->document, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        const GumboVector* children = node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children
                                      : node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE
                                          ? &node->v.element.children
                                          : nullptr;
        if (!children) continue;
        for (unsigned i = 0; i < children->length; ++i)
            open.emplace_back(static_cast<const GumboNode*>(children->data[i]), depth + 1);
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return deepest;
}

} // namespace

std::string checkPage(std::string_view html, const PageLimits& limits, PageMeasure* measure) {
    PageMeasure m;
    std::string problem = Scan(html, limits).run(m);
    if (problem.empty()) {
        // Only a page the scan bounded gets here, so the parse stays cheap.
        m.depth = std::max(m.depth, parsedDepth(html));
        if (m.depth > limits.maxDepth)
            problem =
                "nested " + std::to_string(m.depth) + " deep, at most " + std::to_string(limits.maxDepth);
    }
    if (measure) *measure = m;
    return problem;
}

} // namespace rt
