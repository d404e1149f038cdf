// The page check in front of the layout engine: pages that would crash it, freeze it or fill the
// memory are refused for the right reason, ordinary pages pass, and for markup the parser repairs
// in every way we know of, the estimate is never below the tree the engine really builds.
#include "runtime/web/PageCheck.h"
#include "runtime/web/WebView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reserving the full length first lets the larger pages, up to several megabytes here, be built
// without growing the string again and again.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::string numbered(const std::string& before, const std::string& after, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += before + std::to_string(i) + after;
    return out;
}

// The body goes in as it is, so tags a case leaves open are still open when </body> arrives.
std::string styled(const std::string& css, const std::string& body) {
    return "<html><head><style>" + css + "</style></head><body>" + body + "</body></html>";
}

// Each case gives a fragment of the expected reason, not only a refusal, so a page stopped by a
// different limit fails the test. A page that passes returns an empty string, in which no fragment
// is found.
TEST(PageCheck, RefusesWhatTheEngineCannotLayOutAndSaysWhy) {
    struct Case {
        const char* name;
        std::string html;
        const char* why;
    };
    // Each page is meant to break one limit while staying modest elsewhere. A slash does not close
    // a div in HTML, so 100 of "<div/>" nest 100 deep. The 40,000 words are only about 80,000
    // bytes, so they must fail on their count and not on bytes. The generated text is about 5 KB
    // of markup, yet 2,000 words before each of 100 paragraphs make 200,000 words to lay out. When
    // adding a case, keep the other measures low, or another reason may be reported first.
    const Case cases[] = {
        {"30,000 nested elements", repeat("<div>", 30000), "nested"},
        {"nested under a self-closing slash", repeat("<div/>", 100), "nested"},
        {"end tags the parser ignores", repeat("<span><div></span>", 100), "nested"},
        {"list items that cannot close", repeat("<li><ul></li>", 100), "nested"},
        {"formatting opened again in every paragraph", numbered("<p><b id=", ">x", 100), "nested"},
        {"foreign content that hides the closing", repeat("<div><svg><foreignObject></div>", 100), "nested"},
        {"a comment the parser ends early", "<!-- --!>" + repeat("<div>", 100) + "-->", "nested"},
        {"a raw text the parser ends early", "<style></style >" + repeat("<div>", 100) + "</style>",
         "nested"},
        {"3.9 MB of text", repeat("<p>The game keeps nothing about the child.</p>\n", 90000), "bytes"},
        {"words and spaces", "<p>" + repeat("a ", 40000), "elements, words and spaces"},
        {"a table spanning a hundred million columns", "<table><tr><td colspan=100000000>a</table>",
         "tables"},
        {"a table spanning a hundred million rows", "<table><tr><td rowspan=\"100000000\">a</table>",
         "tables"},
        {"descendant selectors over a deep tree",
         styled("span div div div div div div div div { color: red }", repeat("<div>", 32) + "x"),
         "style sheets too costly"},
        {"sibling selectors over many siblings",
         styled("p ~ p ~ p ~ p { color: red }", repeat("<p>x</p>", 400)), "style sheets too costly"},
        {"thousands of selectors over thousands of elements",
         styled(numbered(".c", " p,", 3000) + "p { color: red }", repeat("<p>x</p>", 3000)),
         "style sheets too costly"},
        {"generated text on every element",
         styled("*::before { content: \"" + repeat("a ", 2000) + "\" }", repeat("<p>x</p>", 100)),
         "generated text"},
        {"style blocks nested without end", styled(repeat("@media screen {", 20) + "p{}", "x"),
         "nested too deep"},
        {"a style sheet too long", styled(repeat("p { color: red }\n", 5000), "x"), "style sheets of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = rt::checkPage(c.html);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

// The counterpart of the refusals: markup with omitted end tags must not be taken for nesting, or
// everyday pages would be turned away.
TEST(PageCheck, LetsOrdinaryPagesThrough) {
    std::string policy =
        styled("body{margin:8px} .wrap .content p{margin:4px} #main ul > li + li{color:#333} "
               "h2::before{content:\"# \"} @media (max-width:600px){.wrap{padding:2px}}",
               "<div class=wrap id=main><div class=content>");
    // These sections land after </html>. The parser takes them back into the body, inside the two
    // divs still open, so ".wrap .content p" applies to them. The loop ends once the page reaches
    // 81,920 bytes, at most one section over.
    while (policy.size() < 80 * 1024)
        policy +=
            "<h2>Section</h2>\n  <p>We keep <b>nothing</b> about the child. Parents may <a href=/c>write "
            "to us</a>.</p>\n  <ul><li>No accounts<li>No adverts</ul>\n"
            "<table><tr><th>What<th>Where<tr><td>Sound<td>device</table>\n";
    rt::PageMeasure measure;
    EXPECT_EQ(rt::checkPage(policy, {}, &measure), "");
    // Depth must not grow with the number of sections: a new li, tr, th or td closes the one
    // before it. Counting the omitted end tags as open elements would add levels with every
    // section.
    EXPECT_LT(measure.depth, 24);
    // With the 100 levels refused above, this places the nesting limit between the two.
    EXPECT_EQ(rt::checkPage(repeat("<div>", 55) + "deep" + repeat("</div>", 55)), "")
        << "deep, but not too deep";
    // Inside svg the slash does close an element, unlike on a div.
    EXPECT_EQ(rt::checkPage(repeat("<svg><path d='M0 0'/><circle r=2/></svg>", 200)), "")
        << "icons close themselves";
    EXPECT_EQ(rt::checkPage(repeat("<p>one paragraph, never closed\n", 1000)), "")
        << "paragraphs close each other";
}

// The engine's real tree, next to the estimate, for markup the parser repairs: nothing may be
// larger than estimated, or a page just inside the limits could still be too much for the engine.
TEST(PageCheck, NeverEstimatesBelowTheEnginesTree) {
    // Each piece leaves something for the parser to repair: ignored end tags, formatting reopened
    // in a later block, content moved out of a table, or a switch between HTML and svg or math
    // rules. A piece with "id=N" gets a new number in each copy, so its formatting elements stay
    // distinct.
    const std::string pieces[] = {
        "<div>",
        "<div/>",
        "<span><div></span>",
        "<li><ul></li>",
        "<p><b id=N>x",
        "<p><b><i><u>x</b>y",
        "<b><div>x</b>y",
        "<a href=#>a<a href=#>b",
        "<div><svg><foreignObject></div>",
        "<svg><g><path/></g><p>out",
        "<table><td>a<div>b</table>",
        "<table><td><table><td>x<div>y</table></table>",
        "<table><tr><td colspan=3 rowspan=2>a<td>b</tr><tr><td>c</table>",
        "<dl><dt>a<dd>b",
        "<h1><h2>x",
        "<select><option>a<option>b",
        "<font color=red><p>x",
        "<nobr><nobr><nobr>x",
        "a&#32;b&#x20;c&nbsp;d\xe4\xb8\xad\xe6\x96\x87 ",
        "<!-- c --!><div>",
        "<!--><div>",
        "<noscript><div>",
        "<textarea><div></textarea>",
        "<title>a b</title><div>",
        "<script>a b</script><div>",
        "<style>p::before{content:'x y'}</style><p>",
        "<style>p::after{content:attr(title)}</style><p title='a b c'>",
        "<form><fieldset><legend>x</legend><input><button><div>y",
        "<ruby>a<rt>b</rt></ruby><template><div>",
        "<object><div></object>",
        "<center><marquee><div></center>",
        "<t><b></g>",
        "<svg><g><b id=N></q>x",
        "<x-a><i><div></x-b>y",
        "<p><b><a><p>a</b>x",
        "<p><i><b><p>a</i>x</b>",
        "<li><h2><li>x",
        "<dt><section><dd>x",
        "<svg><tr>x",
        "<div style='display:table-cell'>",
        "<style>div { display: table-row }</style><div>",
        "<svg><foreignObject><d></foreignObject><o>",
        "<svg><title><div></title>x",
        "<svg><a><g></a>x",
        "<svg><mo><d></t><st>",
        "<math><title><d></t><st>",
        "<math><mi></mi><plaintext><b>x",
        "<p><b>n<p></br>",
        "<a><u><a>x",
        "<svg><font>x",
        "<svg><font color=red/>x",
        "<p><b><h2>h</h1>\x1d",
        "<option><n><option>b",
        "<svg>\n<math><mi><plaintext>\xdd<p>",
        "<svg><html>",
        // The parser's repairs among unknown tags and stray table rows, which the scan counts
        // short: the parsed tree holds it.
        "<tabl>t<ed>cell<tr><tdan><div>in<l>t",
    };
    for (const std::string& piece : pieces) {
        SCOPED_TRACE(piece);
        std::string html;
        // Repeating a piece lets whatever one copy leaves open pile up on the next, so an error of
        // one level per copy shows as eight.
        for (int i = 0; i < 8; ++i) {
            std::string p = piece;
            // Only the first capital N is replaced, so a new piece must not have another one
            // before its "id=N".
            if (auto at = p.find('N'); at != std::string::npos && p.find("id=N") != std::string::npos)
                p.replace(at, 1, std::to_string(i));
            html += p;
        }
        rt::PageMeasure measure;
        // A refused page would put the note in the view instead, and comparing that tree with the
        // estimate would prove nothing.
        ASSERT_EQ(rt::checkPage(html, {}, &measure), "");
        rt::WebView view;
        view.setViewPort(rt::Rect{0, 0, 890, 480});
        view.loadString(html, "http://127.0.0.1:9/");
        const rt::WebView::TreeSize tree = view.treeSize();
        // The bound is one-sided: an estimate above the real tree is accepted, one below it is
        // not.
        EXPECT_LE(tree.depth, measure.depth);
        EXPECT_LE(tree.nodes, measure.nodes);
        // An empty tree would satisfy both comparisons above, so this makes sure there was
        // something to compare.
        EXPECT_GT(tree.nodes, 3u) << "the page was laid out";
    }
}

} // namespace
