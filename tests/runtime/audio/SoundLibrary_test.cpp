/*
 * Feeds the sound index loader good, damaged and unreadable index files from a scratch folder and
 * checks both the result and the log. A bad entry costs that entry and one line, while a bad index
 * costs the whole library and one line. The last test takes the same failure up to the mixer,
 * which starts without any sounds. The log catcher is set up before each load, so its line counts
 * cover the load.
 */
#include "AudioTestSupport.h"

#include "runtime/audio/SoundLibrary.h"

#include <sys/stat.h>

namespace {

TEST(SoundLibrary, ReadsGoodEntriesAndSkipsEachBadOneWithALine) {
    audiotest::ScratchDir dir;
    // The first two entries are good, the extra "loop" key included. None of the WAV files exists:
    // loading the index does not look for them, and a missing file shows up only when the mixer
    // starts.
    dir.write("sounds.json", R"({"format": "shopgame-sounds", "version": 1, "sounds": [
        {"name": "a_sound", "file": "a.wav", "durationMs": 250, "loop": true},
        {"name": "b_sound", "file": "b.wav", "durationMs": 12.5},
        {"name": "", "file": "c.wav", "durationMs": 100},
        {"name": "d_sound", "file": "../d.wav", "durationMs": 100},
        {"name": "e_sound", "file": "sub/e.wav", "durationMs": 100},
        {"name": "f_sound", "file": "f.wav", "durationMs": 0},
        {"name": "g_sound", "file": "g.wav", "durationMs": "100"},
        {"name": "h_sound", "durationMs": 100},
        {"name": 7, "file": "i.wav", "durationMs": 100},
        "j_sound"]})");
    audiotest::LogCatcher log;
    auto library = rt::SoundLibrary::load(dir.path());
    ASSERT_TRUE(library);
    EXPECT_EQ(library->names(), (std::vector<std::string>{"a_sound", "b_sound"}));
    // One line for each of the eight bad entries: an empty name, two paths that leave or go below
    // the folder, a zero length, a length given as text, no file, a name that is a number, and an
    // entry that is no object.
    EXPECT_EQ(log.lines.size(), 8u);
    const auto* b = library->find("b_sound");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->durationMs, 12.5);
    // The entry holds a bare file name; the library returns it joined to its folder.
    EXPECT_EQ(b->file, dir.path() / "b.wav");
    EXPECT_FALSE(library->find("d_sound"));
}

TEST(SoundLibrary, AnUnusableIndexIsNoLibrary) {
    struct Case {
        const char* what;
        const char* text; // nullptr: no index file at all
    } cases[] = {
        {"missing", nullptr},
        {"not json", "{ \"format\": "},
        {"other format", R"({"format": "other", "version": 1, "sounds": []})"},
        {"format not a text", R"({"format": 5, "version": 1, "sounds": []})"},
        {"no format", R"({"version": 1, "sounds": []})"},
        {"other version", R"({"format": "shopgame-sounds", "version": 2, "sounds": []})"},
        {"no list", R"({"format": "shopgame-sounds", "version": 1, "sounds": {}})"},
        {"not an object", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audiotest::ScratchDir dir;
        // With no text the folder stays empty, which is the case of the missing index.
        if (c.text) dir.write("sounds.json", c.text);
        audiotest::LogCatcher log;
        EXPECT_FALSE(rt::SoundLibrary::load(dir.path()));
        // Exactly one line, so a failure is neither silent nor reported twice.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("[RUNTIME]: sound index ", 0), 0u) << log.lines[0];
    }
}

// Something other than a small regular file in the index's place: a clear line, no library, and
// never a wait on a FIFO's writer or a read without end.
TEST(SoundLibrary, AnIndexThatIsNoSmallRegularFileIsRefusedWithALine) {
    // Each case plants its own obstacle under the index's name. The lambdas capture nothing and so
    // fit a plain function pointer.
    struct Case {
        const char* what;
        void (*plant)(const std::filesystem::path& index);
        const char* because;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& index) { ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0); },
         "a FIFO, not a regular file"},
        {"a folder", [](const std::filesystem::path& index) { std::filesystem::create_directory(index); },
         "a folder, not a regular file"},
        {"over the cap",
         [](const std::filesystem::path& index) {
             // A valid index padded past 1 MiB: read whole, it would load.
             std::ofstream out(index);
             // 2 << 20 is 2 MiB of spaces, which JSON allows between tokens, so size is the only
             // reason to refuse this file.
             out << R"({"format": "shopgame-sounds", "version": 1, "sounds": [)" << std::string(2 << 20, ' ')
                 << "]}";
         },
         "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audiotest::ScratchDir dir;
        // Planted before the log catcher exists, so the one line counted below comes from the
        // load.
        c.plant(dir.path() / "sounds.json");
        audiotest::LogCatcher log;
        EXPECT_FALSE(rt::SoundLibrary::load(dir.path()));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("cannot be read: it is "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.because), std::string::npos) << log.lines[0];
    }
}

TEST(SoundLibrary, TheMixerStartsEvenWithoutAnIndex) {
    audiotest::ScratchDir dir;
    audiotest::LogCatcher log;
    // False reports the missing library; the mixer is up all the same, and a play is then recorded
    // as an unknown name.
    EXPECT_FALSE(rt::Audio::start({.soundFolder = dir.path()}));
    EXPECT_TRUE(rt::Audio::isStarted());
    EXPECT_FALSE(rt::Audio::play("pop_sound"));
    EXPECT_EQ(rt::Audio::recorder().count(rt::AudioEventKind::Missing, "pop_sound"), 1);
    rt::Audio::shutdown();
}

} // namespace
