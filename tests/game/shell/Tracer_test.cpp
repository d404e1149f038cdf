/*
 * Exercises the tracer from its log call up to its on-screen panel. A log call joins its parts
 * into one printed line, and the tag and second part decide whether a coloured entry is stored as
 * well; the panel later lays out those stored entries. The entry list is static and outlives any
 * one overlay, so each fixture resets the game state before its test. The overlay tests also set
 * the stage reference before they build a Tracer, then send mouse events straight to its tools.
 * The last test checks the clip names that the others look up.
 */
#include "ShellFixture.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Tracer.h"
#include "runtime/core/Clock.h"
#include "runtime/display/Stage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using cls::utils::LogPart;
using cls::utils::Tracer;

namespace {

// Spreads a row's parts over the five arguments given to Tracer::log. A sixth part would be
// dropped without notice, so rows must stay within five.
void logParts(const std::vector<LogPart>& p) {
    // Missing places are filled with a default LogPart, which has to count as empty: the one-part
    // row "STEP 3" still comes out as a single white part.
    auto at = [&](std::size_t i) { return i < p.size() ? p[i] : LogPart(); };
    Tracer::log(at(0), at(1), at(2), at(3), at(4));
}

// One row of the table: up to five parts in, and the line and colour expected out. The same text
// is expected in the log and, when a colour is given, in the stored entry.
struct LogCase {
    const char* what;
    std::vector<LogPart> parts;
    std::string printed;
    std::optional<std::string> color; // nullopt: printed only
};

// Logs without any overlay on a stage, which shows that printing and storing entries don't depend
// on one.
class TracerLog : public ::testing::Test {
  protected:
    void SetUp() override { shelltest::resetShellState(); }
    shelltest::LogCatcher log;
};

} // namespace

// Empty values (false, 0, "", nullptr, NaN) vanish from the joined line, but the spaces around
// them stay: " Level ", 0, " Selected!" leaves two spaces. A colour needs the whole first part to
// be a known tag, so "[TRACE]: Init " as one part is printed only. An "[ERROR]:" second part
// overrides the tag with red, and an empty second part gives white even when a third part follows,
// as in "[SOUND]:", 0, " x".
TEST_F(TracerLog, PartsJoinAndTagsChooseTheOverlayEntry) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Numbers are expected in the ECMAScript form, with no padding in the exponent: 1.5e-7, where
    // printf's %g would give 1.5e-07.
    const std::vector<LogCase> cases = {
        {"a 0 is dropped", {"[GAME]:", " Level ", 0, " Selected!"}, "[GAME]: Level  Selected!", "0080ff"},
        {"a false is dropped",
         {"[COOKIE]:", " GET value *", "soundStatus", "* status: ", false},
         "[COOKIE]: GET value *soundStatus* status: ",
         "ffbf00"},
        {"true prints",
         {"[COOKIE]:", " GET value *", "soundStatus", "* status: ", true},
         "[COOKIE]: GET value *soundStatus* status: true",
         "ffbf00"},
        {"an uncoloured tag is printed only", {"[SOUND]:", " Sound ON!"}, "[SOUND]: Sound ON!", std::nullopt},
        {"a single part is white", {"STEP 3"}, "STEP 3", "ffffff"},
        {"an error second part is red whatever the tag",
         {"[XML]:", "[ERROR]:", " ..."},
         "[XML]:[ERROR]: ...",
         "ff0000"},
        {"error under an uncoloured tag", {"[LINK]:", "[ERROR]:", " bad"}, "[LINK]:[ERROR]: bad", "ff0000"},
        {"error with an empty tag", {false, "[ERROR]:", " x"}, "[ERROR]: x", "ff0000"},
        {"a look-alike tag is printed only",
         {"TRACE: ", "Your almost there! 10 More!"},
         "TRACE: Your almost there! 10 More!",
         std::nullopt},
        {"tag and verb in one part",
         {"[TRACE]: Init ", "cls::ANEManager"},
         "[TRACE]: Init cls::ANEManager",
         std::nullopt},
        {"every part empty", {false, 0, "", nullptr, nan}, "", "ffffff"},
        {"an empty second part counts as a single part", {"[SOUND]:", 0, " x"}, "[SOUND]: x", "ffffff"},
        {"trace", {"[TRACE]:", " Init ", "cls.utils::Tracer"}, "[TRACE]: Init cls.utils::Tracer", "808080"},
        {"info with a second tag",
         {"[INFO]:", "[DEVICE]: The current device is: ", "ANDROID"},
         "[INFO]:[DEVICE]: The current device is: ANDROID",
         "f39c12"},
        {"admob", {"[ADMOB]:", " banner"}, "[ADMOB]: banner", "8000ff"},
        {"core", {"[CORE]:", " x"}, "[CORE]: x", "00ff40"},
        {"xml", {"[XML]:", " loaded"}, "[XML]: loaded", "2980b9"},
        {"crosspromo", {"[CROSSPROMO]:", " feed"}, "[CROSSPROMO]: feed", "2000b9"},
        {"reachability is printed only",
         {"[INTERNET]:", "Internet connection is ON"},
         "[INTERNET]:Internet connection is ON",
         std::nullopt},
        {"whole numbers without a point", {"[GAME]:", " n=", 3, " m=", -12}, "[GAME]: n=3 m=-12", "0080ff"},
        {"fractions", {"[GAME]:", " v=", 0.5, " w=", 0.3}, "[GAME]: v=0.5 w=0.3", "0080ff"},
        {"the largest repeat count", {"[GAME]:", 2147483647}, "[GAME]:2147483647", "0080ff"},
        {"large and tiny numbers", {"[GAME]:", " ", 1e21, " ", 1.5e-7}, "[GAME]: 1e+21 1.5e-7", "0080ff"},
        {"NaN is dropped, infinity prints",
         {"[GAME]:", " ", nan, std::numeric_limits<double>::infinity()},
         "[GAME]: Infinity",
         "0080ff"},
    };
    for (const auto& c : cases) {
        // All rows share the same assertions, so the row's name is the only thing that tells a
        // failure's row.
        SCOPED_TRACE(c.what);
        // Both the caught lines and the static entries pile up across calls. Without emptying
        // them, the exact comparisons below would fail from the second row on.
        log.lines.clear();
        Tracer::clearEntries();
        logParts(c.parts);
        // Exactly one line is expected per call, even when every part is empty and the line is "".
        // A mismatch ends the whole test, so the rows after it don't run.
        ASSERT_EQ(log.lines, std::vector<std::string>{c.printed});
        if (c.color) {
            // Comparing the whole list also proves that one call stores no more than one entry.
            EXPECT_EQ(Tracer::entries(), (std::vector<Tracer::Entry>{{*c.color, c.printed}}));
        } else {
            EXPECT_TRUE(Tracer::entries().empty());
        }
    }
}

// Entries hold the raw text, and escaping happens only when entryMarkup builds the HTML. A change
// that escaped on storing would break the comparison with the printed line.
TEST_F(TracerLog, EntriesAreEscapedSoALineCannotInjectMarkup) {
    // The empty third part drops out and leaves "<>", two characters that HTML would treat as
    // markup.
    Tracer::log("[COOKIE]:", "Cookie <", "", "> isn't initialized!");
    ASSERT_EQ(Tracer::entries().size(), 1u);
    EXPECT_EQ(Tracer::entries()[0].line, "[COOKIE]:Cookie <> isn't initialized!");
    EXPECT_EQ(Tracer::entryMarkup(Tracer::entries()[0]),
              "<font color=\"#ffbf00\">[COOKIE]:Cookie &lt;&gt; isn't initialized!</font>");

    Tracer::clearEntries();
    // Mixes a complete tag, quotes, an ampersand and an unclosed bold tag, so several ways of
    // breaking out of the entry's own font tag are tried at once.
    Tracer::log("[GAME]:", " <font color=\"#00ff00\">green</font> & <b>bold");
    // A round trip through the parser: the text must come back unchanged. It may arrive in several
    // spans, so they are joined before comparing.
    auto spans = rt::parseHtmlText(Tracer::entryMarkup(Tracer::entries()[0]));
    std::string shown;
    for (const auto& s : spans) {
        shown += s.text;
        // Each span must keep the blue of "[GAME]:". A green or bold one would mean that the
        // logged tags were read as markup.
        EXPECT_EQ(s.style.color, 0x0080ffu) << s.text;
        EXPECT_FALSE(s.style.bold.value_or(false)) << s.text;
    }
    EXPECT_EQ(shown, "[GAME]: <font color=\"#00ff00\">green</font> & <b>bold");
}

// ---- the overlay ----

namespace {

// Gives each test its own stage and an overlay on request. The helpers look tools up by name and
// dispatch events directly on them.
class TracerOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        shelltest::resetShellState();
        // Set after the reset, which would otherwise be free to overwrite it, and before any test
        // builds a Tracer.
        cls::data::Repository::STAGE_REF = stage.get();
    }
    // Runs while the stage member is still alive, so the static state is put back before the stage
    // goes away. It also undoes the tracer switch that the tap test turns on.
    void TearDown() override { shelltest::resetShellState(); }

    // With no argument the Tracer gets an empty callback, the case where closing has nobody to
    // tell. The overlay is both put on the stage and handed back, so a test that wants it
    // destroyed must release both references.
    std::shared_ptr<Tracer> addOverlay(std::function<void()> remove = {}) {
        auto t = rt::make<Tracer>(std::move(remove));
        stage->addChild(t);
        return t;
    }
    // Looks only at the panel's named children and gives null for a missing name. Clips beside the
    // panel, such as hitZone, are reached through clip() instead.
    static rt::DisplayObjectPtr tool(const Tracer& t, std::string_view name) {
        return t.panel()->getChildByName(name);
    }
    // Dispatches on the target itself without hit testing. That matters because the overlay starts
    // with pointer input off throughout, so a click aimed by position would land on the stage.
    static void click(const rt::DisplayObjectPtr& target) {
        rt::MouseEvent e(std::string(rt::EventType::Click), 0, 0);
        target->dispatchEvent(e);
    }
    // The position is a fixed 10, 10, so tests can rely on the event's type and target but not on
    // where it happened.
    static void pointer(const rt::DisplayObjectPtr& target, std::string_view type) {
        rt::MouseEvent e(std::string(type), 10, 10);
        target->dispatchEvent(e);
    }

    rt::StagePtr stage = rt::make<rt::Stage>();
    shelltest::LogCatcher log;
};

} // namespace

TEST_F(TracerOverlay, StartsHiddenWithoutPointerInputAndLogsItsInitFirst) {
    auto t = addOverlay();
    ASSERT_NE(t->clip(), nullptr) << "the library has no Tracer clip";
    ASSERT_NE(t->panel(), nullptr);
    ASSERT_NE(t->infoText(), nullptr);
    ASSERT_NE(t->titleText(), nullptr);
    for (auto name :
         {"close", "clearTool", "resizeTool", "moveTool", "visibilityTool", "performanceTool", "bg"})
        EXPECT_NE(tool(*t, name), nullptr) << name;

    EXPECT_FALSE(t->panelShown());
    EXPECT_FALSE(t->clip()->getChildByName("colorPicker")->visible());
    // Walks the whole tree because a single node left enabled could swallow taps meant for the
    // game below the hidden overlay.
    rt::forEachInTree(*t, [](rt::DisplayObject& d) {
        EXPECT_FALSE(d.mouseEnabled()) << d.path();
        if (auto* c = dynamic_cast<rt::Container*>(&d)) {
            EXPECT_FALSE(c->mouseChildren()) << d.path();
        }
    });
    // Nothing takes a pointer anywhere over the overlay.
    EXPECT_EQ(stage->hitTarget({40, 40}), stage.get());
    // The second point is the middle of the 1280 by 800 stage, where the panel sits when it is
    // enlarged.
    EXPECT_EQ(stage->hitTarget({640, 400}), stage.get());

    // Comparing the full list shows that building the overlay logs this line and nothing else.
    EXPECT_EQ(log.lines, std::vector<std::string>{"[TRACE]: Init cls.utils::Tracer"});
    EXPECT_EQ(Tracer::entries(), (std::vector<Tracer::Entry>{{"808080", "[TRACE]: Init cls.utils::Tracer"}}));
    EXPECT_EQ(t->titleText()->text(), "============TRACER v0.3============");
    // The red lives only in the HTML text; text() above returns the title without markup.
    EXPECT_NE(t->titleText()->htmlText().find("#ff0000"), std::string::npos);
}

TEST_F(TracerOverlay, APanelShownLaysOutOnlyTheLastLines) {
    auto t = addOverlay();
    // Far more lines than the list keeps, so old entries, the overlay's own init line among them,
    // must be pushed out.
    for (int i = 0; i < 50000; ++i) Tracer::log("[GAME]:", " line ", i);
    // The oldest went: the list keeps the most recent entries only.
    ASSERT_EQ(Tracer::entries().size(), Tracer::kKeptEntries);
    EXPECT_EQ(Tracer::entries().front().line, "[GAME]: line " + std::to_string(50000 - Tracer::kKeptEntries));
    // Hidden: nothing was laid out.
    EXPECT_EQ(t->infoText()->text(), "");

    // Showing the panel directly skips the tap gesture, so the refresh has to be asked for by
    // hand.
    t->panel()->setVisible(true);
    t->refreshPanel();
    const std::string& text = t->infoText()->text();
    EXPECT_NE(text.find("[GAME]: line 49999"), std::string::npos);
    EXPECT_EQ(text.find("[GAME]: line 49000"), std::string::npos);
    // Bounds the layout work: however many entries are kept, only a short tail reaches the text
    // field, scrolled to its end so that the newest line is in view.
    EXPECT_LT(t->infoText()->numLines(), 60);
    EXPECT_EQ(t->infoText()->scrollV(), t->infoText()->maxScrollV());
}

// Closing empties the entries and unhooks the tools, but Tracer::log is static and goes on
// storing. The entry logged afterwards survives a click on clearTool, which proves that its
// listener is gone.
TEST_F(TracerOverlay, CloseToolWithoutARemoveCallbackOnlyStopsTheOverlay) {
    auto t = addOverlay();
    log.lines.clear();
    click(tool(*t, "close"));
    EXPECT_EQ(log.lines, std::vector<std::string>{"[TRACE]: Remove  cls.utils::Tracer"});
    EXPECT_TRUE(Tracer::entries().empty());
    // The log still works, and the tools are no longer wired.
    Tracer::log("[GAME]:", " after");
    EXPECT_EQ(Tracer::entries().size(), 1u);
    click(tool(*t, "clearTool"));
    EXPECT_EQ(Tracer::entries().size(), 1u);
}

TEST_F(TracerOverlay, CloseToolCallsTheRemoveCallbackOnce) {
    int removed = 0;
    // Declared before the callback is made, because the callback captures it by reference and
    // resets it.
    std::shared_ptr<Tracer> t;
    // Takes the overlay off the stage and drops the test's reference while the close click is
    // still being handled, so that handler must cope with losing its owner.
    t = addOverlay([&] {
        ++removed;
        stage->removeChild(*t);
        t.reset();
    });
    // This reference keeps the tool alive after the overlay is released, so the second click still
    // has a valid target.
    auto closeTool = tool(*t, "close");
    click(closeTool);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(t, nullptr);
    click(closeTool);
    EXPECT_EQ(removed, 1);
}

TEST_F(TracerOverlay, ToolsClearResizeAndFade) {
    auto t = addOverlay();
    Tracer::log("[GAME]:", " x");
    click(tool(*t, "clearTool"));
    EXPECT_TRUE(Tracer::entries().empty());

    auto* panel = t->panel();
    double w = panel->width(), h = panel->height();
    auto resize = tool(*t, "resizeTool");
    // The tool cycles through three sizes: full height first, then full width as well and centred,
    // then back to the start.
    click(resize);
    EXPECT_DOUBLE_EQ(panel->height(), 800);
    EXPECT_DOUBLE_EQ(panel->width(), w);
    click(resize);
    EXPECT_DOUBLE_EQ(panel->width(), 1280);
    EXPECT_DOUBLE_EQ(panel->height(), 800);
    EXPECT_DOUBLE_EQ(panel->x(), 640);
    EXPECT_DOUBLE_EQ(panel->y(), 400);
    click(resize);
    // Compared with a tolerance, since returning to the original size may leave a rounding error.
    EXPECT_NEAR(panel->width(), w, 1e-9);
    EXPECT_NEAR(panel->height(), h, 1e-9);
    EXPECT_EQ(t->sizeStep(), 1);

    auto fade = std::dynamic_pointer_cast<rt::Container>(tool(*t, "visibilityTool"));
    auto bg = tool(*t, "bg");
    auto value = fade->childAs<rt::TextField>("alphaValue");
    // Each click adds a tenth: the first gives 0.1, nine more reach 1, and the next wraps to 0.1
    // and not to 0, so the background never disappears in this cycle. The label shows the same
    // value in percent.
    click(fade);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.1);
    EXPECT_EQ(value->text(), "10");
    for (int i = 0; i < 9; ++i) click(fade);
    EXPECT_DOUBLE_EQ(bg->alpha(), 1);
    EXPECT_EQ(value->text(), "100");
    click(fade);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.1);
}

TEST_F(TracerOverlay, MoveToolTogglesItsFrameAndKeepsThePanelInside) {
    auto t = addOverlay();
    auto move = std::dynamic_pointer_cast<rt::MovieClip>(tool(*t, "moveTool"));
    click(move);
    // Frame 2 marks moving as switched on. Text selection is off meanwhile and returns with frame
    // 1.
    EXPECT_EQ(move->currentFrame(), 2);
    EXPECT_FALSE(t->infoText()->selectable());
    // A pointer move over the panel pulls a panel outside the stage back in.
    auto panel = t->clip()->childAs<rt::Container>("traceContainer");
    // Too far left and too far down at once. The panel's position is its centre, so the nearest
    // place inside is half its width from the left and half its height above 800.
    panel->setPosition(-500, 5000);
    pointer(tool(*t, "bg"), rt::EventType::MouseMove);
    EXPECT_DOUBLE_EQ(panel->x(), panel->width() / 2);
    EXPECT_DOUBLE_EQ(panel->y(), 800 - panel->height() / 2);
    click(move);
    EXPECT_EQ(move->currentFrame(), 1);
    EXPECT_TRUE(t->infoText()->selectable());
}

TEST_F(TracerOverlay, TwentyQuickTapsToggleThePanelOnlyWhenEnabled) {
    auto t = addOverlay();
    auto zone = t->clip()->getChildByName("hitZone");
    // A press and a release with the virtual clock moved on between them, so the length of a tap
    // is exact and no real time passes.
    auto tap = [&](double ms) {
        pointer(zone, rt::EventType::MouseDown);
        rt::Clock::advance(ms);
        pointer(zone, rt::EventType::MouseUp);
    };
    cls::utils::XMLInfo::TEST_TRACER_status = true;
    for (int i = 0; i < 19; ++i) tap(50);
    // One short of the twenty that toggle the panel, so the slow tap that follows must throw away
    // a nearly complete count.
    EXPECT_EQ(t->tapCount(), 19);
    tap(100); // a press of 100 ms is not quick
    EXPECT_EQ(t->tapCount(), 0);
    EXPECT_FALSE(t->panelShown());

    log.lines.clear();
    for (int i = 0; i < 20; ++i) tap(10);
    EXPECT_TRUE(t->panelShown());
    EXPECT_EQ(t->tapCount(), 0);
    // The hint appears once in the twenty taps, and the count itself is logged too, starting with
    // "1".
    EXPECT_EQ(log.with("TRACE: "), std::vector<std::string>{"TRACE: Your almost there! 10 More!"});
    EXPECT_EQ(log.lines.front(), "1");
    for (int i = 0; i < 20; ++i) tap(10);
    EXPECT_FALSE(t->panelShown());

    // Without the remote switch the gesture counts nothing.
    cls::utils::XMLInfo::TEST_TRACER_status = false;
    for (int i = 0; i < 20; ++i) tap(10);
    EXPECT_EQ(t->tapCount(), 0);
    EXPECT_FALSE(t->panelShown());
}

// Needs neither stage nor overlay: it asks the asset library directly, so a renamed symbol shows
// up here by its path and not as a null tool elsewhere. Dots step into nested clips.
TEST(TracerClip, TheLibraryHasEveryNameTheOverlayReads) {
    auto& library = cls::utils::AssetLibrary::get();
    for (auto path : {"hitZone", "colorPicker", "traceContainer.bg", "traceContainer.info_txt",
                      "traceContainer.title_txt", "traceContainer.close", "traceContainer.clearTool",
                      "traceContainer.resizeTool", "traceContainer.moveTool", "traceContainer.visibilityTool",
                      "traceContainer.visibilityTool.alphaValue", "traceContainer.performanceTool"})
        EXPECT_TRUE(library.hasChildPath("Tracer", path)) << path;
    // The move tool's on and off states are these two frames.
    EXPECT_EQ(library.totalFrames("tracer_tool_move"), 2);
    EXPECT_EQ(library.totalFrames("tracer_tool_performance"), 2);
    EXPECT_EQ(library.kindOf("Tracer/traceContainer/info_txt"), rt::SymbolKind::Text);
}
