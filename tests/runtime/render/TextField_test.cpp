/*
 * Drives a TextField through its setters and checks what it then reports: lines and runs, plain
 * and HTML text, scroll position, and box size. Nothing is drawn. Expected positions are worked
 * out from the widths and heights that the layout itself gives, so they do not depend on fixed
 * font measurements. Several tests build on the state left by their earlier steps, so the order of
 * the calls within them matters. The last test covers the shared font lookup.
 */
#include "runtime/display/TextField.h"
#include "runtime/text/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

std::string lineText(const TextLine& line) {
    std::string s;
    for (auto& r : line.runs) s += r.text;
    return s;
}

std::vector<std::string> lines(const TextField& tf) {
    std::vector<std::string> out;
    for (auto& l : tf.layout().lines) out.push_back(lineText(l));
    return out;
}

TEST(TextField, WordWrapBreaksBetweenWordsWithinTheBox) {
    TextField tf;
    tf.setBoxSize(80, 200);
    tf.setText("one two three four five six seven eight nine ten");
    EXPECT_EQ(tf.numLines(), 1) << "no wrap without wordWrap";
    tf.setWordWrap(true);
    ASSERT_GT(tf.numLines(), 2);
    std::string joined;
    for (auto& line : tf.layout().lines) {
        EXPECT_LE(line.width, 80 - 2 * TextField::kGutter);
        EXPECT_NE(lineText(line).back(), ' ') << "trailing blanks take no room";
        // The blank at a break belongs to neither line, so one space is put back between lines.
        // Getting the whole text again shows that no word was lost or doubled.
        joined += (joined.empty() ? "" : " ") + lineText(line);
    }
    EXPECT_EQ(joined, tf.text());

    // A word wider than the box breaks between letters.
    tf.setText("abcdefghijklmnopqrstuvwxyz");
    ASSERT_GT(tf.numLines(), 1);
    std::string rejoined;
    // Breaks inside a word drop nothing, so these lines are joined without a space.
    for (auto& l : lines(tf)) rejoined += l;
    EXPECT_EQ(rejoined, tf.text());
    for (auto& line : tf.layout().lines) EXPECT_LE(line.width, 80 - 2 * TextField::kGutter);

    // Letters of several bytes break whole.
    tf.setText(
        "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
        "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac");
    ASSERT_GT(tf.numLines(), 1);
    // In UTF-8 the bytes after the first of a letter have 10 as their top bits. The euro sign is
    // E2 82 AC, so a line cut inside it would start with 82 or AC, and masking with C0 gives 80.
    for (auto& l : lines(tf)) EXPECT_NE(static_cast<unsigned char>(l[0]) & 0xc0, 0x80) << "starts mid-letter";
}

TEST(TextField, ExplicitBreaksInPlainText) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a newline is one break, not two. A closing newline opens an
    // empty last line, and empty text still has one line.
    std::vector<Case> cases = {
        {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"end\n", {"end", ""}},
        {"", {""}},
        {"tab\there", {"tab    here"}},
    };
    for (auto& c : cases) {
        TextField tf;
        tf.setText(c.text);
        EXPECT_EQ(lines(tf), c.lines) << c.text;
    }
}

TEST(TextField, ScrollingKeepsTheFirstAndLastVisibleLinesInStep) {
    TextField tf;
    std::string text;
    for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + (i < 20 ? "\n" : "");
    tf.setText(text);
    double lineH = tf.layout().lines[0].height();
    tf.setBoxSize(100, lineH * 5 + 2 * TextField::kGutter);
    ASSERT_EQ(tf.numLines(), 20);
    EXPECT_EQ(tf.scrollV(), 1);
    EXPECT_EQ(tf.bottomScrollV(), 5);
    // Lines count from 1, and the last position still fills the box: 20 - 5 + 1 = 16.
    EXPECT_EQ(tf.maxScrollV(), 16);

    tf.setScrollV(0);
    EXPECT_EQ(tf.scrollV(), 1);
    tf.setScrollV(1000);
    EXPECT_EQ(tf.scrollV(), 16);
    EXPECT_EQ(tf.bottomScrollV(), 20);

    tf.setScrollV(3);
    // Nothing may read the scroll position between this call and the append, as the test is about
    // the end being worked out late. With 22 lines it is 22 - 5 + 1 = 18; settled at once, it
    // would have stayed at 16.
    tf.scrollToEnd();
    tf.appendText("\nline 21\nline 22");
    EXPECT_EQ(tf.scrollV(), 18) << "scrollToEnd follows text appended before the next read";
    EXPECT_EQ(tf.bottomScrollV(), 22);

    // A box that holds everything does not scroll.
    tf.setBoxSize(100, 1000);
    // The earlier position of 18 must fall back to 1 once all 22 lines fit.
    EXPECT_EQ(tf.maxScrollV(), 1);
    EXPECT_EQ(tf.scrollV(), 1);
}

TEST(TextField, HtmlRunsCarryColourSizeAndWeight) {
    TextField tf;
    tf.setDefaultTextFormat({.font = "DejaVu Sans", .size = 12, .color = 0x333333});
    tf.setHtmlText("<font color=\"#ff0000\">red</font> plain<br>"
                   "<font color='#00FF00' size='20'>big</font><br/>"
                   "<b>bold</b>");
    const auto& ls = tf.layout().lines;
    ASSERT_EQ(ls.size(), 3u);
    ASSERT_EQ(ls[0].runs.size(), 2u);
    EXPECT_EQ(ls[0].runs[0].text, "red");
    EXPECT_EQ(ls[0].runs[0].color, 0xff0000u);
    EXPECT_EQ(ls[0].runs[1].text, " plain");
    EXPECT_EQ(ls[0].runs[1].color, 0x333333u);
    // Runs of one line lie end to end, so the second starts where the first stops.
    EXPECT_DOUBLE_EQ(ls[0].runs[1].x, ls[0].runs[0].width);
    EXPECT_EQ(ls[1].runs[0].color, 0x00ff00u);
    EXPECT_EQ(ls[1].runs[0].font->size(), 20);
    EXPECT_GT(ls[1].height(), ls[0].height());
    EXPECT_TRUE(ls[2].runs[0].font->bold());
    EXPECT_EQ(tf.text(), "red plain\nbig\nbold");
}

TEST(TextField, HtmlTextNeverFailsOnOddMarkup) {
    struct Case {
        std::string markup;
        std::string text;
    };
    // A less-than sign that opens no complete tag stays as text, and so do unknown entities.
    // Unknown tags vanish but keep their content, and closing tags without an opening one are
    // ignored. Paragraphs are parted by a break, with none after the last.
    std::vector<Case> cases = {
        {"&lt;b&gt; &amp; &quot;x&quot; &#39;y&#39; &apos;z&apos; &#65;&#x42;", "<b> & \"x\" 'y' 'z' AB"},
        {"<u>under</u><blink>lined</blink><i>!</i>", "underlined!"},
        {"a < b and c > d", "a < b and c > d"},
        {"a <3 b>", "a <3 b>"},
        {"<font color=", "<font color="},
        {"&unknown; &#xZZ; & &;", "&unknown; &#xZZ; & &;"},
        {"</font></b>stray", "stray"},
        {"<font color='#ff0000'>never closed", "never closed"},
        {"<FONT COLOR=\"#0000ff\">upper</FONT>", "upper"},
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"before<p>para</p>", "before\npara"},
        {"a<br>b\nc", "a\nb\nc"},
        {"", ""},
        {"<<>>", "<<>>"},
    };
    for (auto& c : cases) {
        TextField tf;
        tf.setHtmlText(c.markup);
        EXPECT_EQ(tf.text(), c.text) << c.markup;
        // The markup comes back exactly as it was set, not rebuilt from the parsed runs.
        EXPECT_EQ(tf.htmlText(), c.markup);
        EXPECT_GE(tf.numLines(), 1);
    }
    TextField upper;
    upper.setHtmlText("<FONT COLOR=\"#0000ff\">upper</FONT>");
    EXPECT_EQ(upper.layout().lines[0].runs[0].color, 0x0000ffu);
}

TEST(TextField, CondenseWhiteTurnsBlankRunsIntoOneSpace) {
    TextField tf;
    tf.setCondenseWhite(true);
    // The leading blanks go, the mix of blanks between a and b becomes one space, the two before
    // the break become one, and those after it are dropped.
    tf.setHtmlText("  a \n\t  b  <br>  c");
    EXPECT_EQ(tf.text(), "a b \nc");
    EXPECT_EQ(tf.numLines(), 2);
}

TEST(TextField, PlainAndHtmlTextConvertBothWays) {
    TextField tf;
    tf.setText("a<b & c");
    EXPECT_EQ(tf.htmlText(), "a&lt;b &amp; c");
    // The plain text already there has to be escaped before markup joins it, or its less-than sign
    // could be read as the start of a tag.
    tf.appendHtmlText("<font color=\"#ff0000\">!</font>");
    EXPECT_EQ(tf.text(), "a<b & c!");
    EXPECT_EQ(tf.htmlText(), "a&lt;b &amp; c<font color=\"#ff0000\">!</font>");
    EXPECT_EQ(tf.layout().lines[0].runs.back().color, 0xff0000u);
    tf.setText("plain again");
    EXPECT_EQ(tf.htmlText(), "plain again");
}

TEST(TextField, AlignmentAndLeadingPlaceLines) {
    TextField tf;
    tf.setBoxSize(200, 100);
    tf.setDefaultTextFormat({.align = TextAlign::Right, .leading = 10});
    tf.setText("hi\nthere");
    const auto& ls = tf.layout().lines;
    double inner = 200 - 2 * TextField::kGutter;
    EXPECT_NEAR(ls[0].x + ls[0].width, inner, 1e-9);
    EXPECT_NEAR(ls[1].x + ls[1].width, inner, 1e-9);
    // The leading comes on top of the first line's height.
    EXPECT_NEAR(ls[1].y, ls[0].height() + 10, 1e-9);

    // The paragraph's own alignment has to win over the right alignment of the default format.
    tf.setHtmlText("<p align=\"center\">mid</p>");
    const auto& c = tf.layout().lines[0];
    EXPECT_NEAR(c.x, (inner - c.width) / 2, 1e-9);
}

TEST(TextField, BoxSizeAutoSizeAndRestyling) {
    TextField tf;
    EXPECT_EQ(tf.localBounds(), (Rect{0, 0, 100, 100}));
    tf.setScaleX(2);
    tf.setWidth(100);
    EXPECT_DOUBLE_EQ(tf.scaleX(), 2) << "the box takes a width change, not the scale";
    // Width is box width times scale, so 100 at a scale of 2 leaves a box of 50.
    EXPECT_DOUBLE_EQ(tf.boxWidth(), 50);
    EXPECT_DOUBLE_EQ(tf.width(), 100);
    tf.setNumber("height", 30);
    EXPECT_DOUBLE_EQ(tf.boxHeight(), 30);

    tf.setScaleX(1);
    tf.setText("autosized text");
    tf.setAutoSize(TextAutoSize::Left);
    EXPECT_NEAR(tf.boxWidth(), tf.textWidth() + 4, 1e-9);
    EXPECT_NEAR(tf.boxHeight(), tf.textHeight() + 4, 1e-9);
    double small = tf.textHeight();
    // The format is replaced as a whole, so it is copied and changed to keep its other settings.
    auto format = tf.defaultTextFormat();
    format.size = 24;
    tf.setDefaultTextFormat(format);
    EXPECT_GT(tf.textHeight(), small * 1.5) << "a new default format restyles the text already there";
    EXPECT_NEAR(tf.boxHeight(), tf.textHeight() + 4, 1e-9);

    // With word wrap the width holds and the height follows.
    tf.setWordWrap(true);
    tf.setWidth(60);
    EXPECT_DOUBLE_EQ(tf.boxWidth(), 60);
    EXPECT_GT(tf.numLines(), 1);
    EXPECT_NEAR(tf.boxHeight(), tf.textHeight() + 4, 1e-9);
}

TEST(TextField, LayoutRunsOnlyAfterAChange) {
    TextField tf;
    tf.setText("cached");
    // Taken before anything reads the layout, so the reads that follow must leave the version
    // alone. After the append only a difference is checked, not its size.
    auto v = tf.layoutVersion();
    EXPECT_EQ(tf.numLines(), 1);
    tf.textWidth();
    tf.localBounds();
    EXPECT_EQ(tf.layoutVersion(), v);
    tf.appendText("!");
    EXPECT_NE(tf.layoutVersion(), v);
}

TEST(Fonts, UnknownFacesFallBackAndBoldIsItsOwnFont) {
    const Font* regular = Fonts::get("DejaVu Sans", 14);
    const Font* unknown = Fonts::get("No Such Face", 14);
    const Font* bold = Fonts::get("DejaVu Sans Bold", 14);
    const Font* boldFlag = Fonts::get("DejaVu Sans", 14, true);
    ASSERT_TRUE(regular && unknown && bold && boldFlag);
    // These compare pointers: equal requests must share one Font. Letter case in the name makes no
    // difference, and size 14.2 yields the same font as 14.
    EXPECT_EQ(unknown, regular);
    EXPECT_NE(bold, regular);
    EXPECT_GT(bold->measure("Wide words"), regular->measure("Wide words"));
    EXPECT_EQ(Fonts::get("dejavu sans", 14.2), regular);
    EXPECT_GT(regular->ascent(), 0);
    EXPECT_GT(regular->descent(), 0);
}

} // namespace
} // namespace rt
