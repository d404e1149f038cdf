// The start-up check of the asset library against broken copies of it: each fault is named by its
// file and name, and the game does not start on such a copy (exit code 2) but does on the real one.
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/LibraryCheck.h"
#include "support/GameRun.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using cls::utils::LibraryCheck;
using testsupport::ScratchDir;

// A file that cannot be opened comes back as an empty string, which brokenCopy then reports as a
// failed search.
std::string read(const fs::path& file) {
    std::stringstream ss;
    ss << std::ifstream(file).rdbuf();
    return ss.str();
}

// The game's asset folder copied into `into`, with the first `from` in the library's `file` made
// `to`.
void brokenCopy(const fs::path& into, const std::string& file, const std::string& from,
                const std::string& to) {
    // The parent is copied, not the library folder alone, because the copy later serves as
    // SHOP_ASSET_DIR, which points at the folder that holds "library". The real assets are only
    // read.
    fs::copy(cls::utils::AssetLibrary::folder().parent_path(), into, fs::copy_options::recursive);
    const fs::path broken = into / "library" / file;
    std::string text = read(broken);
    const auto at = text.find(from);
    // ASSERT_NE needs a function that returns void, and it leaves only this one: the caller goes
    // on, with the copy still unbroken.
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    // Only the first match changes, so "{" to "{{" doubles a single brace. The malformed case
    // expects its error at 5:2, right where the second brace lands.
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything loads the folder.
    std::ofstream(broken, std::ios::trunc) << text;
}

// Loads the folder into a library of its own, so the shared one from AssetLibrary::get() stays
// untouched, and hands the check both that library and the errors logged while loading.
std::vector<std::string> problemsIn(const fs::path& folder) {
    testsupport::QuietLog quiet;
    // Must exist before loadFolder runs, since the load errors are gathered from the log lines it
    // catches.
    testsupport::LogCatcher log;
    rt::Library library;
    library.loadFolder(folder);
    std::vector<std::string> errors;
    // "[RUNTIME]: " is 11 characters long, so substr(11) leaves the bare message.
    for (const auto& l : log.with("[RUNTIME]: ")) errors.push_back(l.substr(11));
    return LibraryCheck::problems(library, errors);
}

// Matches a part anywhere in a line, so the cases can leave out the scratch folder's path. An
// empty list gives false.
bool says(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(LibraryCheck, TheGamesOwnLibraryHasNoProblem) {
    EXPECT_EQ(LibraryCheck::problems(cls::utils::AssetLibrary::get(), cls::utils::AssetLibrary::loadErrors()),
              std::vector<std::string>{});
}

TEST(LibraryCheck, EachBreakageIsNamedByFileAndName) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        // Each part must turn up in some problem line, not all in the same one, and further
        // problems do not fail the case.
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a malformed file",
         "title.json",
         "{",
         "{{",
         {"title.json:5:2: malformed JSON", "no clip symbol \"TitleScreen\", which a screen wears"}},
        {"a number too large for a double",
         "title.json",
         "{",
         "{\"n\": 1e999, ",
         {"title.json:5:", "malformed JSON: number overflow parsing '1e999'"}},
        {"a piece renamed",
         "title.json",
         "\"name\": \"play_btn\"",
         "\"name\": \"plai_btn\"",
         {"title.json: TitleScreen has no play_btn"}},
        // Found by its name, yet of the wrong kind.
        {"a clip piece that shows a shape",
         "title.json",
         "\"name\": \"sound_btn\", \"symbol\": \"sound_btn_UI\"",
         "\"name\": \"sound_btn\", \"symbol\": \"aisle_room\"",
         {"title.json: TitleScreen has no clip sound_btn"}},
        {"a symbol a child names gone",
         "buttons.json",
         "\"btn_playTS\":",
         "\"btn_playTS_old\":",
         {"a child names a missing symbol: TitleScreen -> btn_playTS", "title.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that one fault cannot show up in the next case's
        // problems.
        ScratchDir work{"library"};
        brokenCopy(work.path() / "assets", c.file, c.from, c.to);
        const auto problems = problemsIn(work.path() / "assets" / "library");
        for (const auto& part : c.said)
            EXPECT_TRUE(says(problems, part)) << part << "\n" << testing::PrintToString(problems);
    }
}

TEST(LibraryCheck, TheGameDoesNotStartOnABrokenLibraryAndSaysWhy) {
    ScratchDir work{"library"};
    brokenCopy(work.path() / "assets", "title.json", "\"name\": \"play_btn\"", "\"name\": \"plai_btn\"");
    testsupport::ScopedEnv assets("SHOP_ASSET_DIR", (work.path() / "assets").string());
    auto run = testsupport::runGame(work.path(), "frames 1\n", work.path() / "store");
    EXPECT_EQ(run.exitCode, 2);
    // Here the whole line is built, path included, to show that the message leads to the very file
    // that is broken.
    EXPECT_TRUE(says(run.lines, "[LIBRARY]: " + (work.path() / "assets" / "library" / "title.json").string() +
                                    ": TitleScreen has no play_btn"))
        << testing::PrintToString(run.lines);
    // back() on an empty vector is undefined, so the test stops here if the game printed nothing.
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "[LIBRARY]: the game cannot start: its asset library in " +
                                    (work.path() / "assets" / "library").string() + " is broken");
    EXPECT_FALSE(says(run.lines, "Init SplashScreen")) << "nothing is shown";

    ScratchDir huge{"library"};
    brokenCopy(huge.path() / "assets", "title.json", "{", "{\"n\": 1e999, ");
    assets.set((huge.path() / "assets").string());
    auto overflow = testsupport::runGame(huge.path(), "frames 1\n", huge.path() / "store");
    EXPECT_EQ(overflow.exitCode, 2) << "a number the JSON reader cannot hold is a broken file, not a crash";
    EXPECT_TRUE(says(overflow.lines, "number overflow parsing '1e999'"))
        << testing::PrintToString(overflow.lines);

    // The last run uses the same work folder and store as the first, refused one, so the asset
    // folder is what makes the difference.
    assets.set(std::nullopt);
    auto fine = testsupport::runGame(work.path(), "frames 1\n", work.path() / "store");
    EXPECT_EQ(fine.exitCode, 0);
    EXPECT_FALSE(says(fine.lines, "[LIBRARY]:"));
}
