#pragma once
// What a page may ask of the layout engine, measured before the page reaches it.
//
// The engine builds and lays out its element tree by recursion (a few ten thousand nested
// elements overflow the stack), keeps some hundred bytes for every element and every word and space
// of text, grows a table's grid to its widest span, and tries each descendant or sibling selector
// against every ancestor or earlier sibling in turn, so a short style sheet over a deep tree can
// take minutes. None of that can be changed from outside, so a page is measured first by a small
// scan of its own: tags, text and style sheets, with the parser's repairs (implied closings,
// re-opened formatting elements) estimated on the safe side. A page over any limit is not laid out.
//
// The figures are estimates that never fall below what the engine will build for the same markup;
// an ordinary page of some hundred kilobytes stays well inside them.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct PageLimits {
    std::size_t maxBytes = 512u << 10;
    // Elements open inside one another, the parser's implied ones included.
    int maxDepth = 64;
    // Elements, words and white-space characters: what the engine keeps one object for.
    std::size_t maxNodes = 60'000;
    // Cells of every table's grid (its widest row by its rows, spans included), summed.
    std::size_t maxTableCells = 200'000;
    // Bytes of the page's own style sheets.
    std::size_t maxStyleBytes = 64u << 10;
    // Selector tests the style sheets may cost at worst: elements times, for each selector, the
    // ways its descendant and sibling combinators can be tried.
    double maxSelectorWork = 1e7;
};

struct PageMeasure {
    std::size_t bytes = 0;
    int depth = 0;
    std::size_t nodes = 0;
    std::size_t elements = 0;
    std::size_t tableCells = 0;
    std::size_t styleBytes = 0;
    double selectorWork = 0;
};

// Empty when the page is within the limits; otherwise what is over, in a few words ("nested 65
// deep, at most 64"). The scan stops at the first limit passed, so its cost stays linear in the
// page; *measure (when given) holds the figures up to there.
std::string checkPage(std::string_view html, const PageLimits& limits = {}, PageMeasure* measure = nullptr);

} // namespace rt
