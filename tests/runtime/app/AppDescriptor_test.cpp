/*
 * Checks how an application descriptor is read, either from a file with load or from a string with
 * parse. Good input fills the fields by namespace and by place in the tree, and absent or
 * misplaced elements become empty text. Unusable input gives no descriptor, but a reason for the
 * caller and one log line that carries the same reason. The tests hold a LogCapture where the
 * amount of logging matters.
 */
#include "runtime/app/AppDescriptor.h"

#include "LogCapture.h"

#include "support/Scratch.h"
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using rt::AppDescriptor;

namespace {

// The root comes from a macro set by the build. The folder itself serves as input too, in the case
// that loads a directory.
const std::filesystem::path kFixtures = std::filesystem::path(SHOP_TEST_FIXTURES) / "app";

TEST(AppDescriptorTest, ReadsTheGamesOwnDescriptor) {
    LogCapture log;
    auto d = AppDescriptor::load(AppDescriptor::defaultPath());
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->id, "com.shopgame.kids");
    EXPECT_EQ(d->versionNumber, "1.0.0");
    EXPECT_EQ(d->filename, "ShopGame");
    EXPECT_EQ(d->name, "Shop Game");
    EXPECT_EQ(d->fullScreen, "true");
    EXPECT_EQ(d->aspectRatio, "landscape");
    EXPECT_EQ(d->renderMode, "direct");
    EXPECT_EQ(d->extensionIds,
              (std::vector<std::string>{"com.shopgame.ext.ads", "com.shopgame.ext.installedapps"}));
    // A descriptor that reads well must log nothing, so a line from this reader means trouble.
    EXPECT_TRUE(log.lines().empty());
}

TEST(AppDescriptorTest, MatchesTheNamespaceNotThePrefix) {
    // Our namespace under a prefix; decoys of the same local names in other namespaces; a repeated id;
    // CDATA and padded text.
    auto d = AppDescriptor::load(kFixtures / "prefixed.xml");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->id, "a.b.c");
    EXPECT_EQ(d->versionNumber, "2.3.4");
    EXPECT_EQ(d->aspectRatio, "landscape");
    EXPECT_EQ(d->extensionIds, (std::vector<std::string>{"one.ext", "two.ext"}));
    // Missing elements read as empty text.
    EXPECT_EQ(d->filename, "");
    EXPECT_EQ(d->name, "");
    EXPECT_EQ(d->fullScreen, "");
    EXPECT_EQ(d->renderMode, "");
}

// A wrong place or namespace is no error: the descriptor still loads and the field is simply
// empty, so callers must check the fields they need.
TEST(AppDescriptorTest, ElementsOutOfPlaceOrOutOfNamespaceReadAsEmpty) {
    // The <extra> child would turn the version into 1.2.39 if the text of descendants were
    // gathered. The name and fullScreen elements each sit where the other belongs.
    auto d = AppDescriptor::parse(R"(<application xmlns="http://ns.example.org/app/1.0">
        <id xmlns="">reset.default</id>
        <versionNumber>1.2.3<extra>9</extra></versionNumber>
        <fullScreen>true</fullScreen>
        <initialWindow><name>nested</name></initialWindow>
    </application>)");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->id, "") << "xmlns=\"\" takes the element out of our namespace";
    EXPECT_EQ(d->versionNumber, "1.2.3") << "a child's text is not the element's";
    EXPECT_EQ(d->fullScreen, "") << "fullScreen belongs in initialWindow";
    EXPECT_EQ(d->name, "") << "name belongs at the top";
    EXPECT_TRUE(d->extensionIds.empty());
}

TEST(AppDescriptorTest, AnUnusableDescriptorIsAnErrorAndOneLogLine) {
    struct Case {
        const char* what;
        // Takes the place to write the reason, so load and parse cases run through the same loop.
        std::function<std::optional<AppDescriptor>(std::string*)> load;
        // An empty piece is found in any string, so those rows only require that some reason is
        // given.
        const char* reason; // a piece of the reason
    };
    const Case cases[] = {
        {"missing file", [](std::string* w) { return AppDescriptor::load(kFixtures / "no-such.xml", w); },
         "cannot read"},
        {"a folder", [](std::string* w) { return AppDescriptor::load(kFixtures, w); }, "not a regular file"},
        // Opening a FIFO for reading would wait for a writer: start-up would hang.
        {"a FIFO",
         [](std::string* w) {
             // Local to the lambda: the folder lasts until the return value has been computed, so
             // the FIFO exists while load looks at it.
             testsupport::ScratchDir dir{"descriptor"};
             const auto fifo = dir.path() / "app.xml";
             // If the FIFO can't be made, the reason stays empty and the row fails on that check,
             // so it can't pass by accident.
             if (::mkfifo(fifo.c_str(), 0600) != 0) return std::optional<AppDescriptor>();
             return AppDescriptor::load(fifo, w);
         },
         "it is a FIFO, not a regular file"},
        {"malformed file", [](std::string* w) { return AppDescriptor::load(kFixtures / "malformed.xml", w); },
         "not well-formed"},
        {"wrong namespace",
         [](std::string* w) { return AppDescriptor::load(kFixtures / "wrong-namespace.xml", w); },
         "http://ns.example.org/app/0.9"},
        {"empty text", [](std::string* w) { return AppDescriptor::parse("", w); }, "not well-formed"},
        {"not XML", [](std::string* w) { return AppDescriptor::parse("id=com.shopgame.kids", w); }, ""},
        {"no namespace",
         [](std::string* w) { return AppDescriptor::parse("<application><id>x</id></application>", w); },
         "namespace"},
        {"prefix without a declaration",
         [](std::string* w) {
             return AppDescriptor::parse("<a:application><a:id>x</a:id></a:application>", w);
         },
         ""},
        {"another root",
         [](std::string* w) {
             return AppDescriptor::parse(R"(<descriptor xmlns="http://ns.example.org/app/1.0"/>)", w);
         },
         "<descriptor>"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each row, so the count of one below covers this load alone.
        LogCapture log;
        std::string why;
        EXPECT_FALSE(c.load(&why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.lines()[0].starts_with("[RUNTIME]: app descriptor ")) << log.lines()[0];
        // The caller's reason must appear word for word in the log, so the two can't drift apart.
        EXPECT_NE(log.lines()[0].find(why), std::string::npos) << log.lines()[0];
    }
}

} // namespace
