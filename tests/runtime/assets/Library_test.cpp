/*
 * Loads a folder of fixture symbols into an rt::Library, builds display objects from them and
 * compares these with known names, positions and error lines. The usual path is load, then query
 * or create, then move the clip with gotoAndStop or by advancing a Stage. Tests on LibraryTest
 * find the folder already loaded; the others make their own Library, mostly because the order of
 * binding and loading, or faulty input, is what they check. Children are made when their frame
 * comes, so several tests step through the frames before they look at the error lines.
 */
#include "runtime/assets/Library.h"

#include "ErrorLines.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/VectorImage.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using rt::MovieClip;
using rt::MovieClipPtr;

const fs::path kFixtures = fs::path(SHOP_TEST_FIXTURES) / "library";

// The fixture library, loaded into a fresh Library with its error lines collected.
class LibraryTest : public ::testing::Test {
  protected:
    // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on a
    // loaded library.
    void SetUp() override { ASSERT_TRUE(lib_.loadFolder(kFixtures)) << errors_.text(); }

    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    MovieClipPtr clip(std::string_view name) {
        auto c = lib_.createClip(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Declared before lib_, so it exists before the library does and is destroyed after it.
    ErrorLines errors_;
    rt::Library lib_;
};

// A cast of a null pointer gives null, so a child that is absent and a child of another type fail
// in the same way; the message gives the parent's path to help tell which it was.
template <class T> std::shared_ptr<T> child(const rt::Container& parent, std::string_view name) {
    auto c = std::dynamic_pointer_cast<T>(parent.getChildByName(name));
    EXPECT_NE(c, nullptr) << parent.path() << " has no " << name << " of the expected type";
    return c;
}

TEST_F(LibraryTest, EverySymbolInstantiatesOnEveryFrame) {
    auto names = lib_.symbolNames();
    EXPECT_GE(names.size(), 20u);
    for (const auto& name : names) {
        // kindOf returns an optional, which is empty for unknown names. These names come from the
        // library itself, so it holds a value.
        rt::SymbolKind kind = *lib_.kindOf(name);
        // A sound has no display object to create.
        if (kind == rt::SymbolKind::Sound) continue;
        auto made = lib_.create(name);
        ASSERT_NE(made, nullptr) << name;
        switch (kind) {
        case rt::SymbolKind::Clip: {
            auto mc = std::dynamic_pointer_cast<MovieClip>(made);
            ASSERT_NE(mc, nullptr) << name;
            EXPECT_EQ(mc->symbolName(), name);
            EXPECT_EQ(mc->totalFrames(), lib_.totalFrames(name));
            // Visits each frame because a child that starts later is made only then; creating the
            // clip alone would not show that its symbol is missing.
            for (int f = 1; f <= mc->totalFrames(); ++f) mc->gotoAndStop(f);
            break;
        }
        case rt::SymbolKind::Shape:
            // The assertion on the dynamic cast establishes the type that the static cast below it
            // relies on.
            ASSERT_NE(std::dynamic_pointer_cast<rt::Shape>(made), nullptr) << name;
            EXPECT_FALSE(std::static_pointer_cast<rt::Shape>(made)->graphics().empty()) << name;
            break;
        case rt::SymbolKind::Text:
            EXPECT_NE(std::dynamic_pointer_cast<rt::TextField>(made), nullptr) << name;
            break;
        case rt::SymbolKind::Svg:
            ASSERT_NE(std::dynamic_pointer_cast<rt::VectorImage>(made), nullptr) << name;
            EXPECT_TRUE(std::static_pointer_cast<rt::VectorImage>(made)->isValid()) << name;
            break;
        case rt::SymbolKind::Sound:
            // Not reached, since the loop has already passed over sounds.
            break;
        }
    }
    EXPECT_TRUE(lib_.unresolvedReferences().empty());
    EXPECT_EQ(errors_.size(), 0u) << errors_.text();
}

TEST_F(LibraryTest, AnswersQueriesAboutNamesFramesAndLabels) {
    // The last two rows differ in nature but not in answer: "star" is a shape and "nothing" does
    // not exist, and both give 0 frames and empty lists. Only kindOf tells them apart. "btn_play"
    // has a different "bg" on each of its frames, yet the name is listed once.
    struct Case {
        const char* symbol;
        int frames;
        std::vector<std::string> children;
        std::vector<std::pair<int, std::string>> labels;
    } cases[] = {
        {"btn_play", 2, {"bg", "pret_txt", "icon1"}, {}},
        {"btn_sound", 2, {"bg", "icon1", "icon2"}, {{2, "stop"}}},
        {"btn_close", 1, {"bg", "icon1", "hitZone"}, {}},
        {"eyes", 14, {"white", "pupil", "lid"}, {{1, "open"}, {11, "blink"}, {13, "closed"}}},
        {"walker", 21, {"legs", "hat"}, {}},
        {"title_screen/bg/doors", 1, {"door1", "door2"}, {}},
        {"star", 0, {}, {}},
        {"nothing", 0, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib_.totalFrames(c.symbol), c.frames) << c.symbol;
        EXPECT_EQ(lib_.childNames(c.symbol), c.children) << c.symbol;
        // Turned into pairs so that a whole list can be compared, and printed on failure, in one
        // step.
        std::vector<std::pair<int, std::string>> labels;
        for (const auto& l : lib_.labels(c.symbol)) labels.emplace_back(l.frame, l.name);
        EXPECT_EQ(labels, c.labels) << c.symbol;
    }

    // Paths run over child names joined by dots and pass through referenced symbols:
    // "sound_btn.icon2.cross" goes from the title screen into the button's own symbol. They stop
    // at anything without children, so "play_btn.pret_txt.deeper" fails at the text field. Symbol
    // names use slashes instead, as in "title_screen/bg/doors".
    struct PathCase {
        const char* path;
        bool exists;
    } paths[] = {
        {"bg", true},
        {"bg.doors.door1", true},
        {"bg.doors.door2", true},
        {"bg.doors.door3", false},
        {"play_btn.pret_txt", true},
        {"sound_btn.icon2.cross", true},
        {"play_btn.pret_txt.deeper", false},
        {"", false},
    };
    for (const auto& p : paths) EXPECT_EQ(lib_.hasChildPath("title_screen", p.path), p.exists) << p.path;

    // A child defined in place gets a symbol name of its own, made from its parent's name and its
    // child name.
    EXPECT_EQ(lib_.kindOf("title_screen/basket"), rt::SymbolKind::Svg);
    EXPECT_EQ(lib_.kindOf("basket_art"), rt::SymbolKind::Svg);
    EXPECT_EQ(lib_.kindOf("label_play"), rt::SymbolKind::Text);
    EXPECT_EQ(lib_.kindOf("nothing"), std::nullopt);
    EXPECT_EQ(lib_.behaviourOf("btn_play"), "Button");
    EXPECT_EQ(lib_.behaviourOf("eyes"), "");
    EXPECT_EQ(lib_.scriptFrames("eyes"), std::vector<int>{11});
    // A sound can go by its own name, as here, or name another file, as "cheer" does. Asking for
    // the file of a shape gives an empty optional.
    EXPECT_EQ(lib_.soundFile("gamebutton_sound"), "gamebutton_sound");
    EXPECT_EQ(lib_.soundFile("cheer"), "yey_sound");
    EXPECT_EQ(lib_.soundFile("star"), std::nullopt);
    // inlined separates symbols defined inside another one from those with their own entry under
    // "symbols".
    EXPECT_TRUE(lib_.definition("title_screen/bg")->inlined);
    EXPECT_FALSE(lib_.definition("title_screen")->inlined);
    EXPECT_NE(lib_.definition("title_screen")->file.find("title.json"), std::string::npos);
}

TEST_F(LibraryTest, InstanceCarriesNamedChildrenAndTheirFrames) {
    auto title = clip("title_screen");
    auto bg = child<MovieClip>(*title, "bg");
    auto doors = child<MovieClip>(*bg, "doors");
    EXPECT_DOUBLE_EQ(doors->x(), 540);
    EXPECT_DOUBLE_EQ(child<rt::Shape>(*doors, "door2")->x(), 100);
    EXPECT_EQ(doors->symbolName(), "title_screen/bg/doors");

    auto basket = child<rt::VectorImage>(*title, "basket");
    // A width of 128 is twice the file's 64, and the height follows by the same factor: 48 x 2 =
    // 96.
    EXPECT_DOUBLE_EQ(basket->imageWidth(), 128);
    EXPECT_DOUBLE_EQ(basket->imageHeight(), 96); // the file's 64 x 48, scaled to the width given
    auto price = child<rt::TextField>(*title, "price");
    EXPECT_EQ(price->text(), "3 coins");
    EXPECT_EQ(price->defaultTextFormat().color, 0x333333u);
    EXPECT_DOUBLE_EQ(price->boxWidth(), 80);

    auto play = child<MovieClip>(*title, "play_btn");
    EXPECT_EQ(play->symbolName(), "btn_play");
    EXPECT_FALSE(play->isPlaying()); // "autoPlay": false
    auto label = child<rt::TextField>(*play, "pret_txt");
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->defaultTextFormat().align, rt::TextAlign::Center);
    EXPECT_TRUE(label->defaultTextFormat().bold);
    EXPECT_DOUBLE_EQ(child<rt::Shape>(*play, "icon1")->scaleX(), 0.8);
    // Frame 2 has its own "bg"; children spanning both frames stay the same objects.
    auto bg1 = play->getChildByName("bg");
    auto icon = play->getChildByName("icon1");
    play->gotoAndStop(2);
    // bg1 still holds the first frame's object, so that object cannot have been freed and its
    // address reused; two different pointers do mean two objects.
    EXPECT_NE(play->getChildByName("bg"), bg1);
    EXPECT_EQ(play->getChildByName("icon1"), icon);
    EXPECT_EQ(play->getChildIndex(*play->getChildByName("bg")), 0); // stays the bottom layer

    auto sound = child<MovieClip>(*title, "sound_btn");
    EXPECT_EQ(sound->getChildByName("icon2"), nullptr);
    // Going to a label works like going to its frame. "stop" is frame 2, where "icon2" takes the
    // place of "icon1".
    sound->gotoAndStop("stop");
    EXPECT_EQ(sound->currentFrameLabel(), "stop");
    EXPECT_EQ(sound->getChildByName("icon1"), nullptr);
    auto icon2 = child<MovieClip>(*sound, "icon2");
    EXPECT_NE(icon2->getChildByName("cross"), nullptr);

    // A clip that plays by default does.
    EXPECT_TRUE(child<MovieClip>(*title, "eyes")->isPlaying());
    EXPECT_EQ(errors_.size(), 0u) << errors_.text();
}

TEST_F(LibraryTest, KeyframedMotionMovesLinearlyBetweenKeys) {
    auto walker = clip("walker");
    // Values between two keys depend on the share of frames passed. Frame 6 lies (6 - 1) / (11 -
    // 1) = 0.5 of the way from x 0 to x 100, giving 50; frame 18 lies (18 - 16) / (21 - 16) = 0.4
    // of the way from alpha 1 to 0, giving 0.6. The final row jumps back from 21 to 3 and expects
    // position, scale, rotation, alpha and visibility to be restored, not just x.
    struct Case {
        int frame;
        double x, y, scale, rotation, alpha;
        bool visible;
    } cases[] = {
        {1, 0, 100, 1, 0, 1, true},                                   // the child's own fields
        {6, 50, 100, 1, 0, 1, true},                                  // half-way to frame 11
        {11, 100, 100, 1, 0, 1, true},                                // arrives
        {13, 100, 100, 1, 0, 1, true},                                // frame 11 does not tween: it holds
        {16, 100, 50, 2, 90, 1, true},                                // jumps to the next key
        {18, 100, 50, 2, 90, 0.6, true},                              // fades towards frame 21
        {21, 100, 50, 2, 90, 0, false},  {3, 20, 100, 1, 0, 1, true}, // and back
    };
    for (const auto& c : cases) {
        walker->gotoAndStop(c.frame);
        auto legs = walker->getChildByName("legs");
        ASSERT_NE(legs, nullptr);
        EXPECT_NEAR(legs->x(), c.x, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(legs->y(), c.y, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(legs->scaleX(), c.scale, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(legs->scaleY(), c.scale, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(legs->rotation(), c.rotation, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(legs->alpha(), c.alpha, 1e-9) << "frame " << c.frame;
        EXPECT_EQ(legs->visible(), c.visible) << "frame " << c.frame;
        // "hat" starts on frame 6, so it has to appear on the way forward and be gone again after
        // the jump back to frame 3.
        EXPECT_EQ(walker->getChildByName("hat") != nullptr, c.frame >= 6) << "frame " << c.frame;
    }

    // Played on the stage, the walk runs once and stops on its last frame.
    rt::Stage stage;
    auto fresh = clip("walker");
    stage.addChild(fresh);
    // The first advance shows frame 1, so 21 of them reach the last frame and the other 19 check
    // that the clip stays there. A clip that looped would stand on frame 19 after 40.
    for (int i = 0; i < 40; ++i) stage.advanceFrame();
    EXPECT_EQ(fresh->currentFrame(), 21);
    EXPECT_FALSE(fresh->isPlaying());
}

TEST_F(LibraryTest, InstancesShareOneTimelineAndOwnTheirChildren) {
    auto a = clip("eyes");
    auto b = clip("eyes");
    // Compares addresses, not contents: both instances must refer to the same label list.
    EXPECT_EQ(&a->labels(), &b->labels());
    EXPECT_NE(a->getChildByName("pupil"), b->getChildByName("pupil"));
    // Moves the pupil in one clip and reads it in the other, which would show any sharing of
    // children that the pointer check missed.
    a->getChildByName("pupil")->setX(7);
    EXPECT_DOUBLE_EQ(b->getChildByName("pupil")->x(), 0);
}

TEST(LibraryBindings, BehaviourReachesEveryInstanceBoundBeforeOrAfterLoading) {
    // Runs everything twice, since a behaviour may be bound by name before any symbol that asks
    // for it has been loaded.
    for (bool bindFirst : {true, false}) {
        ErrorLines errors;
        rt::Library lib;
        std::vector<std::string> seen;
        auto behaviour = [&](MovieClip& clip) {
            // Bound once the clip is whole: its children are there and its name is set.
            EXPECT_NE(clip.getChildByName("bg"), nullptr) << clip.symbolName();
            // Records symbol names in the order the behaviour runs, which lets the check below fix
            // the order as well as the number.
            seen.push_back(clip.symbolName());
            clip.stop();
        };
        if (bindFirst) lib.bindBehaviour("Button", behaviour);
        ASSERT_TRUE(lib.loadFolder(kFixtures)) << errors.text();
        if (!bindFirst) lib.bindBehaviour("Button", behaviour);

        auto title = lib.createClip("title_screen");
        // Creating the title screen reaches the buttons nested in it, in the order play, sound,
        // close. Other clips on the screen, such as "eyes", ask for no behaviour and so are not in
        // the list.
        EXPECT_EQ(seen, (std::vector<std::string>{"btn_play", "btn_sound", "btn_close"})) << bindFirst;
        auto close = lib.createClip("btn_close");
        // Three from the title screen and one from this button made on its own.
        EXPECT_EQ(seen.size(), 4u);

        // A later binding replaces the earlier one for new instances.
        int replaced = 0;
        lib.bindBehaviour("Button", [&](MovieClip&) { ++replaced; });
        lib.createClip("btn_play");
        EXPECT_EQ(replaced, 1);
        // Still 4: the replaced behaviour must not run beside the new one.
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_EQ(errors.size(), 0u) << errors.text();
    }
}

TEST(LibraryBindings, FrameScriptsRunOnEveryInstance) {
    ErrorLines errors;
    rt::Library lib;
    std::vector<const MovieClip*> ran;
    // Bound before the folder is loaded, while the script for frame 1 is bound after it; both must
    // reach clips created later.
    lib.bindFrameScript("eyes", 11, [&](MovieClip& clip) {
        EXPECT_EQ(clip.currentFrame(), 11);
        ran.push_back(&clip);
        // Jumps from inside the script. The clip lands on 13 within the same stage frame, so frame
        // 12 is never shown.
        clip.gotoAndPlay(13);
    });
    ASSERT_TRUE(lib.loadFolder(kFixtures)) << errors.text();
    int frameOne = 0;
    lib.bindFrameScript("eyes", 1, [&](MovieClip&) { ++frameOne; });

    rt::Stage stage;
    auto a = lib.createClip("eyes");
    auto b = lib.createClip("eyes");
    stage.addChild(a);
    stage.addChild(b);
    // The first stage frame shows frame 1 and runs its script; each later one moves a frame.
    stage.advanceFrame();
    EXPECT_EQ(frameOne, 2);
    // One advance has shown frame 1, and ten more bring both clips to frame 11. Each script then
    // runs once, in the order the clips were added to the stage.
    for (int i = 0; i < 10; ++i) stage.advanceFrame();
    EXPECT_EQ(ran, (std::vector<const MovieClip*>{a.get(), b.get()}));
    EXPECT_EQ(a->currentFrame(), 13);
    EXPECT_EQ(a->getChildByName("lid") != nullptr, true);
    stage.advanceFrame();
    // Play goes on from the frame jumped to, 13 to 14, and not from 11.
    EXPECT_EQ(a->currentFrame(), 14);
    EXPECT_EQ(errors.size(), 0u) << errors.text();
}

TEST(LibraryBindings, ListsBindingsThatCannotApplyAndDeclarationsLeftUnbound) {
    ErrorLines errors;
    rt::Library lib;
    ASSERT_TRUE(lib.loadFolder(kFixtures)) << errors.text();
    auto problems = lib.bindingProblems();
    EXPECT_EQ(problems.size(), 4u); // three buttons without "Button", the eyes' script
    // The parts must all occur in one and the same problem line. The lambda refers to problems
    // itself, so after the list is assigned anew further down it searches the new one.
    auto mentions = [&](std::initializer_list<std::string_view> parts) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](auto f) { return p.find(f) != std::string::npos; });
        });
    };
    EXPECT_TRUE(mentions({"\"eyes\"", "frame 11", "play on from 13"}));
    EXPECT_TRUE(mentions({"\"btn_play\"", "\"Button\""}));

    lib.bindBehaviour("Button", [](MovieClip&) {});
    lib.bindFrameScript("eyes", 11, [](MovieClip&) {});
    // The list is worked out from the present bindings: supplying what was declared empties it,
    // without loading again.
    EXPECT_TRUE(lib.bindingProblems().empty());

    // The clip is already loaded with 14 frames, so this binding is reported at once, and it also
    // stays in the list of problems below.
    lib.bindFrameScript("eyes", 15, [](MovieClip&) {});
    EXPECT_TRUE(errors.has({"frame 15", "\"eyes\"", "14 frames"})) << errors.text();
    lib.bindFrameScript("Symbol_missing", 1, [](MovieClip&) {});
    lib.bindFrameScript("star", 1, [](MovieClip&) {});
    problems = lib.bindingProblems();
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(mentions({"frame 15", "\"eyes\""}));
    EXPECT_TRUE(mentions({"\"Symbol_missing\"", "does not have"}));
    EXPECT_TRUE(mentions({"\"star\"", "not a clip"}));
}

TEST(LibraryFaults, MissingSymbolGivesNullAndOneLineNamingIt) {
    ErrorLines errors;
    rt::Library lib;
    // The load succeeds although two references lead nowhere. They are listed by
    // unresolvedReferences, and an error line is printed only when something tries to create the
    // missing child.
    ASSERT_TRUE(lib.loadText(R"({"symbols": {
        "holder": {"frames": 2, "children": [
          {"name": "here", "shape": [{"rect": [0, 0, 1, 1], "fill": "#000"}]},
          {"name": "gone", "symbol": "ghost"},
          {"name": "later", "symbol": "phantom", "frames": 2}
        ]},
        "beep": {"kind": "sound"}}})",
                             "holder.json"));
    EXPECT_EQ(lib.unresolvedReferences(),
              (std::vector<std::string>{"holder -> ghost (holder.json)", "holder -> phantom (holder.json)"}));

    EXPECT_EQ(lib.create("nope"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.has({"no symbol \"nope\""}));

    // The clip is made without the missing child; the line names who asked for it, and where.
    errors.clear();
    auto holder = lib.createClip("holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->getChildByName("here"), nullptr);
    EXPECT_EQ(holder->getChildByName("gone"), nullptr);
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_TRUE(errors.has({"no symbol \"ghost\"", "\"holder\"", "holder.json"}));
    // Found missing only when its frame comes.
    holder->gotoAndStop(2);
    EXPECT_TRUE(errors.has({"no symbol \"phantom\"", "\"holder\""}));
    // Reported once per referring symbol, not per instance.
    errors.clear();
    // A second instance lacks the same two children on the same frames, but both have been
    // reported for "holder" by now.
    lib.createClip("holder")->gotoAndStop(2);
    EXPECT_EQ(errors.size(), 0u) << errors.text();

    // These symbols exist but are not clips, so the line must say what they are instead of calling
    // them missing.
    struct Case {
        std::string_view name;
        const char* fragment;
    } wrongKind[] = {{"beep", "\"beep\" is a sound"},
                     {"holder/here", "\"holder/here\" is a shape, not a clip"}};
    for (const auto& c : wrongKind) {
        errors.clear();
        EXPECT_EQ(lib.createClip(c.name), nullptr) << c.name;
        EXPECT_EQ(errors.size(), 1u) << errors.text();
        EXPECT_TRUE(errors.has({c.fragment})) << errors.text();
    }
}

TEST(LibraryFaults, MalformedFileIsNamedWithItsLineAndTheOthersLoad) {
    ErrorLines errors;
    rt::Library lib;
    // One bad file makes the whole call return false, but the remaining files are still read, as
    // "square" shows below.
    EXPECT_FALSE(lib.loadFolder(fs::path(SHOP_TEST_FIXTURES) / "library_faults"));
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_TRUE(errors.has({"a_malformed.json:4:", "malformed JSON"})) << errors.text();
    EXPECT_FALSE(lib.hasSymbol("dot")); // a file that is not JSON gives nothing
    EXPECT_TRUE(lib.hasSymbol("square"));
    EXPECT_NE(lib.create("square"), nullptr);

    errors.clear();
    EXPECT_FALSE(lib.loadFolder(fs::path(SHOP_TEST_FIXTURES) / "no_such_folder"));
    EXPECT_TRUE(errors.has({"no folder", "no_such_folder"}));
}

TEST(LibraryFaults, SymbolContainingItselfIsReportedAndCut) {
    // The three loops differ in when they would be met: at once, through a second symbol, or only
    // on frame 3 and by way of a clip defined in place, which appears in the chain as "b/c".
    struct Case {
        const char* what;
        const char* symbols;
        const char* loop; // the chain the error line shows
    } cases[] = {
        {"itself on frame 1", R"("a": {"children": [{"name": "me", "symbol": "a"}]})", "a -> a"},
        {"through another", R"("a": {"children": [{"name": "b", "symbol": "b"}]},
                              "b": {"children": [{"name": "a", "symbol": "a"}]})",
         "a -> b -> a"},
        {"on a later frame", R"("a": {"frames": 3, "children": [{"name": "b", "symbol": "b", "frames": 3}]},
                               "b": {"children": [{"name": "c", "clip": {"children": [{"name": "a", "symbol": "a"}]}}]})",
         "a -> b -> b/c -> a"},
    };
    for (const auto& c : cases) {
        ErrorLines errors;
        rt::Library lib;
        lib.loadText(std::string(R"({"symbols": {)") + c.symbols + "}}", "loop.json");
        // The loop is found while loading, before any instance exists, and gives one line even
        // when two symbols lie on it.
        ASSERT_EQ(errors.size(), 1u) << c.what << "\n" << errors.text();
        EXPECT_TRUE(errors.has({"contains itself", c.loop, "loop.json", "left out"})) << c.what << "\n"
                                                                                      << errors.text();
        // Every symbol still instantiates, all frames, with the loop cut.
        rt::Stage stage;
        for (const auto& name : lib.symbolNames()) {
            // Without the cut, creating a clip that holds itself on frame 1 would create another
            // inside it, and so on without end.
            auto mc = lib.createClip(name);
            ASSERT_NE(mc, nullptr) << c.what << " " << name;
            stage.addChild(mc);
            for (int f = 1; f <= mc->totalFrames(); ++f) mc->gotoAndStop(f);
        }
        for (int i = 0; i < 5; ++i) stage.advanceFrame();
        // Loading more does not report the same loop again.
        lib.loadText(R"({"symbols": {"z": {}}})", "more.json");
        EXPECT_EQ(errors.size(), 1u) << c.what << "\n" << errors.text();
    }
}

TEST(LibraryFaults, DuplicateSymbolKeepsTheFirst) {
    ErrorLines errors;
    rt::Library lib;
    ASSERT_TRUE(lib.loadText(R"({"symbols": {"a": {"frames": 2, "children": [{"name": "x", "clip": {}}]}}})",
                             "one.json"));
    // Both files define "a" with a child clip "x". Refusing the second "a" must also refuse its
    // "a/x", and without a line of its own; "b" from the same file is kept.
    EXPECT_FALSE(lib.loadText(R"({"symbols": {"a": {"frames": 5, "children": [{"name": "x", "clip": {}}]},
                                              "b": {}}})",
                              "two.json"));
    ASSERT_EQ(errors.size(), 1u) << errors.text();
    EXPECT_TRUE(errors.has({"two.json", "\"a\" is already defined in one.json"}));
    EXPECT_EQ(lib.totalFrames("a"), 2);
    EXPECT_EQ(lib.definition("a/x")->file, "one.json");
    EXPECT_TRUE(lib.hasSymbol("b"));
}

TEST(LibraryFaults, ClipsOutliveTheirLibrary) {
    MovieClipPtr walker;
    {
        ErrorLines errors;
        rt::Library lib;
        ASSERT_TRUE(lib.loadFolder(kFixtures));
        walker = lib.createClip("walker");
    }
    ASSERT_NE(walker, nullptr);
    // Frame 10 is 9/10 of the way to x 100, so "legs" at 90 shows that the clip still has its keys
    // after the library is gone. Only making new children needs the library.
    walker->gotoAndStop(10); // "hat" would come now; there is no library left to make it
    EXPECT_EQ(walker->getChildByName("hat"), nullptr);
    EXPECT_NE(walker->getChildByName("legs"), nullptr);
    EXPECT_DOUBLE_EQ(walker->getChildByName("legs")->x(), 90);
}

} // namespace

namespace {
// A clip class of the game's own, as a screen is.
class FixtureScreen : public rt::MovieClip {
  public:
    // Takes an argument so that the test can see createAs pass on what follows the symbol name to
    // the constructor.
    explicit FixtureScreen(int tag) : tag(tag) {}
    int tag;
};
} // namespace

TEST(Library, CodeClassesCarryASymbolsFramesChildrenAndBindings) {
    rt::Library library;
    int behaviours = 0;
    library.bindBehaviour("Button", [&](rt::MovieClip&) { ++behaviours; });
    // The two string literals are joined by the compiler, so the macro must expand to a literal
    // here.
    ASSERT_TRUE(library.loadFolder(SHOP_TEST_FIXTURES "/library"));
    auto screen = library.createAs<FixtureScreen>("title_screen", 7);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tag, 7);
    EXPECT_EQ(screen->symbolName(), "title_screen");
    EXPECT_TRUE(screen->getChildByName("bg"));
    EXPECT_TRUE(screen->getChildByName("play_btn"));
    // The behaviours of nested buttons run while the screen is being made, just as they do with
    // createClip.
    EXPECT_EQ(behaviours, 3); // its three buttons
    // Giving it another symbol replaces what the first one placed.
    ASSERT_TRUE(library.applySymbol(*screen, "eyes"));
    EXPECT_EQ(screen->getChildByName("bg"), nullptr);
    EXPECT_EQ(screen->totalFrames(), 14);
    EXPECT_EQ(library.createAs<FixtureScreen>("no_such_screen", 1), nullptr);
    // A symbol of the wrong kind gives false, where createAs above gives null for an unknown one.
    EXPECT_FALSE(library.applySymbol(*screen, "star")); // a shape, not a clip
}
