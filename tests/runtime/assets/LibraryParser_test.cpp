/*
 * Feeds JSON text straight to an rt::Library and checks both what it keeps and which error lines
 * come out. The rule behind the fault cases is that a mistake costs as little as possible:
 * loadText returns false and prints one line, yet the symbols that can still be used are kept.
 * Each test therefore looks at three things together: the return value, the ErrorLines and the
 * symbols now in the library. The last test loads correct text and reads the parsed definition
 * itself, before any display object is made.
 */
#include "runtime/assets/Library.h"
#include "runtime/assets/LibraryParser.h"

#include "ErrorLines.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryParser, FindsLineAndColumnOfAByte) {
    std::string_view text = "{\n  \"a\": 1,\n  oops\n}";
    struct Case {
        std::size_t byte;
        int line, column;
    } cases[] = {
        {1, 1, 1},   // the opening brace
        {2, 1, 2},   // the newline ending line 1
        {3, 2, 1},   // first blank of line 2
        {16, 3, 4},  // the second 'o' of oops
        {100, 4, 2}, // past the end: just after the last character
        {0, 1, 1},
    };
    for (const auto& c : cases) {
        rt::TextPosition at = rt::textPosition(text, c.byte);
        EXPECT_EQ(at.line, c.line) << "byte " << c.byte;
        EXPECT_EQ(at.column, c.column) << "byte " << c.byte;
    }
}

TEST(LibraryParser, MalformedTextGivesOneLineWithItsPosition) {
    ErrorLines errors;
    rt::Library lib;
    // The missing comma shows when "draw" has been read, on line 4.
    EXPECT_FALSE(
        lib.loadText("{\n\"symbols\": {\n  \"a\": {\"kind\": \"shape\"\n  \"draw\": []}\n}}", "bad.json"));
    // Asserted before the text is looked at, so a second line following from the same mistake
    // fails the test. Column 8 is the closing quote of "draw": two blanks and six characters.
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_TRUE(errors.has({"bad.json:4:8: malformed JSON"})) << errors.text();
    EXPECT_TRUE(lib.symbolNames().empty());

    // Earlier lines would otherwise still be there and could satisfy the next check. The array is
    // valid JSON, so this failure concerns the structure and the line asks for "symbols" instead
    // of giving a position.
    errors.clear();
    EXPECT_FALSE(lib.loadText("[1, 2]", "list.json"));
    EXPECT_TRUE(errors.has({"list.json", "\"symbols\""})) << errors.text();

    // Too large for a double: the JSON reader stops with another kind of error than for syntax.
    errors.clear();
    // 1e999 is beyond the largest double, about 1.8e308. The line number still has to be right
    // here; the column is left open by ending the expected text after "2:".
    EXPECT_FALSE(
        lib.loadText("{\"symbols\": {\"a\": {\"kind\": \"shape\",\n \"width\": 1e999}}}", "huge.json"));
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_TRUE(errors.has({"huge.json:2:", "malformed JSON: number overflow parsing '1e999'"}))
        << errors.text();
}

// Each case is one symbol "s" with one mistake, next to a correct symbol "ok". The mistake gives
// exactly one error line naming the file, the symbol and the problem; "ok" always loads, and "s"
// loads too unless the mistake leaves nothing to load.
TEST(LibraryParser, ReportsEachMistakeOnceAndLoadsTheRest) {
    // symbolLoads is false in two cases: an unknown kind and an SVG without "file". An SVG whose
    // file cannot be found still loads, as does a shape whose only drawing entry is bad.
    struct Case {
        const char* symbol;
        const char* fragment;
        bool symbolLoads;
    } cases[] = {
        {R"({"framse": 2})", "unknown field \"framse\"", true},
        {R"({"kind": "sprite"})", "unknown kind \"sprite\"", false},
        {R"({"kind": "shape", "draw": [{"rect": [0, 0, 5, 5], "fill": "#12345"}]})",
         "\"#12345\" is not a colour", true},
        {R"({"kind": "shape", "draw": [{"rect": [0, 0, 5, 5]}]})", "draws nothing", true},
        {R"({"kind": "shape", "draw": [{"rect": [0, 0, 5]}]})", "\"rect\" should be [x, y, width, height]",
         true},
        {R"({"kind": "shape", "draw": [{"rect": [0, 0, 5, 5], "circle": [0, 0, 1], "fill": "#000"}]})",
         "one figure per entry", true},
        {R"({"kind": "shape", "draw": [{"path": "M 0 0 L 5", "fill": "#000"}]})",
         "path: command 'L' needs 2 numbers", true},
        {R"({"kind": "shape"})", "needs \"draw\"", true},
        {R"({"children": [{"name": "a"}]})", "child 1 \"a\": needs one of", true},
        {R"({"children": [{"symbol": "x", "shape": []}]})", "more than one of", true},
        {R"({"children": [{"symbol": "x", "alpha": "half"}]})", "\"alpha\" should be a number, not a string",
         true},
        {R"({"frames": 2, "children": [{"name": "a", "symbol": "ok", "frames": [1, 5]}]})",
         "run past the clip's 2 frames", true},
        {R"({"frames": 2, "children": [{"name": "a", "symbol": "ok", "frames": [3, 5]}]})",
         "start past the clip's 2 frames", true},
        {R"({"children": [{"name": "a", "symbol": "ok", "frames": [4, 2]}]})", "end before they start", true},
        {R"({"children": [{"name": "a", "symbol": "ok", "frames": [1, 3], "keys": [{"frame": 5, "x": 1}]}]})",
         "outside the child's frames 1-3", true},
        {R"({"children": [{"name": "a", "symbol": "ok", "keys": [{"x": 1}]}]})", "a key needs \"frame\"",
         true},
        {R"({"children": [{"name": "a", "symbol": "ok", "keys": [{"frame": 2}, {"frame": 2}]}]})",
         "two keys on frame 2", true},
        {R"({"frames": 3, "labels": {"end": 4}})", "label \"end\" is on frame 4 of a clip with 3 frames",
         true},
        {R"({"labels": {"a": 2, "b": 2}})", "two labels on frame 2", true},
        {R"({"labels": {"a": 0}})", "label \"a\" should be a frame number", true},
        {R"({"frames": 3, "scripts": [5]})", "a script on frame 5 of a clip with 3 frames", true},
        {R"({"playOnce": "yes"})", "\"playOnce\" should be true or false", true},
        {R"({"kind": "text", "align": "middle"})", "align \"middle\"", true},
        {R"({"kind": "text", "colour": "#fff"})", "unknown field \"colour\"", true},
        {R"({"kind": "svg", "file": "nowhere.svg"})", "no SVG file \"nowhere.svg\"", true},
        {R"({"kind": "svg"})", "needs \"file\"", false},
    };
    // A fresh library for each case keeps "ok" and "s" from clashing with those of the case
    // before, which would be reported as duplicates.
    for (const auto& c : cases) {
        ErrorLines errors;
        rt::Library lib;
        std::string text =
            std::string(
                R"({"symbols": {"ok": {"kind": "shape", "draw": [{"circle": [0, 0, 1], "fill": "#000"}]},
                                                       "s": )") +
            c.symbol + "}}";
        // False means that something in the text was wrong, not that nothing was loaded; the
        // checks on "ok" and "s" below tell the two apart.
        EXPECT_FALSE(lib.loadText(text, "case.json")) << c.symbol;
        EXPECT_EQ(errors.size(), 1u) << c.symbol << "\n" << errors.text();
        EXPECT_TRUE(errors.has({"library: case.json: symbol \"s\"", c.fragment})) << c.symbol << "\n"
                                                                                  << errors.text();
        EXPECT_TRUE(lib.hasSymbol("ok")) << c.symbol;
        EXPECT_EQ(lib.hasSymbol("s"), c.symbolLoads) << c.symbol;
        if (c.symbolLoads) {
            // A symbol kept in spite of its mistake must also be usable, so create has to return
            // an object for it.
            EXPECT_NE(lib.create("s"), nullptr) << c.symbol;
        }
    }
}

TEST(LibraryParser, DerivesFramesAndCarriesKeyValuesOver) {
    ErrorLines errors;
    rt::Library lib;
    // Child "a" names frames up to 7, its keys go to 6 and the label is on 9, so the clip gets 9
    // frames without a "frames" field. The keys are written out of order, 6 before 5, to show that
    // sorting comes before carrying values over.
    ASSERT_TRUE(lib.loadText(R"({"symbols": {
        "dot": {"kind": "shape", "draw": [{"circle": [0, 0, 1], "fill": "#000"}]},
        "c": {
          "labels": {"late": 9},
          "children": [
            {"name": "a", "symbol": "dot", "frames": [3, 7], "x": 5, "alpha": 0.5, "tween": true,
             "keys": [{"frame": 6, "y": 4}, {"frame": 5, "x": 9, "scale": 2, "tween": false}]},
            {"name": "b", "symbol": "dot"}
          ]
        }}})",
                             "derive.json"))
        << errors.text();
    // The clip ends at its highest frame named anywhere; "b" spans it all.
    EXPECT_EQ(lib.totalFrames("c"), 9);
    const auto& clip = std::get<rt::ClipDef>(lib.definition("c")->data);
    ASSERT_EQ(clip.children.size(), 2u);
    EXPECT_EQ(clip.children[1].firstFrame, 1);
    EXPECT_EQ(clip.children[1].lastFrame, 9);

    // Keys in frame order, each starting from the one before it.
    const auto& keys = clip.children[0].keys;
    // Two keys are written but three are stored: the child's own fields become a key on its first
    // frame, 3.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].frame, 3);
    EXPECT_EQ(keys[1].frame, 5);
    EXPECT_EQ(keys[2].frame, 6);
    EXPECT_TRUE(keys[0].tween);
    EXPECT_FALSE(keys[1].tween);
    // Key 6 says nothing about tween and takes false from key 5, not true from the child's own
    // fields.
    EXPECT_FALSE(keys[2].tween);
    EXPECT_DOUBLE_EQ(keys[1].x, 9);
    EXPECT_DOUBLE_EQ(keys[1].alpha, 0.5);
    // Key 6 gives only y. Its x is the 9 of key 5; carried over in written order it would have
    // been the child's own 5.
    EXPECT_DOUBLE_EQ(keys[2].x, 9);
    EXPECT_DOUBLE_EQ(keys[2].y, 4);
    // A single "scale" sets both axes, and it is carried over like the other values.
    EXPECT_DOUBLE_EQ(keys[2].scaleX, 2);
    EXPECT_DOUBLE_EQ(keys[2].scaleY, 2);
}

} // namespace
