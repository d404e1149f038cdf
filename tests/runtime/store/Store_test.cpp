#include "runtime/store/Store.h"

#include "runtime/core/Log.h"

#include "support/Scratch.h"
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Each test gets its own empty folder as the store folder, and the error lines it caused.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "shopstore-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "data";
        rt::Store::setFolder(dir_);
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view line) {
            if (line.starts_with("[RUNTIME]: ")) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        rt::Log::removeTap(tap_);
        rt::Log::setEchoToStdout(true);
        rt::Store::setFolder({});
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }

    rt::Store openOk(std::string_view name = "shop") {
        auto store = rt::Store::open(name);
        EXPECT_TRUE(store.has_value()) << name;
        return std::move(store).value(); // throws, failing the test, when it did not open
    }

    fs::path root_;
    fs::path dir_;
    std::vector<std::string> errors_;
    int tap_ = 0;
};

TEST_F(StoreTest, MissingStoreOpensEmptyAndValuesSurviveARestart) {
    {
        auto store = openOk();
        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(fs::exists(store.path())) << "opening alone writes nothing";
        EXPECT_EQ(store.path(), dir_ / "shop.json");

        EXPECT_TRUE(store.setBool("soundStatus", false));
        EXPECT_TRUE(store.setBool("privacyOneTimeClickedStatus", true));
        EXPECT_TRUE(store.setText("name", "Ana \"Zoë\" \\ 🍎\nline two"));
        EXPECT_TRUE(store.setText("empty", ""));
        EXPECT_TRUE(store.setText(std::string("nul\0inside", 10), std::string("a\0b", 3)));
        EXPECT_TRUE(store.flush());
        // Not flushed: a restart must not see it.
        store.setBool("unsaved", true);
    }
    auto store = openOk();
    EXPECT_EQ(store.getBool("soundStatus"), false);
    EXPECT_EQ(store.getBool("privacyOneTimeClickedStatus"), true);
    EXPECT_EQ(store.getText("name"), "Ana \"Zoë\" \\ 🍎\nline two");
    EXPECT_EQ(store.getText("empty"), "");
    EXPECT_EQ(store.getText(std::string("nul\0inside", 10)), std::string("a\0b", 3));
    EXPECT_FALSE(store.has("unsaved"));
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"empty", "name", std::string("nul\0inside", 10),
                                                      "privacyOneTimeClickedStatus", "soundStatus"}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, ReadsAreTyped) {
    auto store = openOk();
    store.setBool("flag", true);
    store.setText("text", "true");
    store.setBool("retyped", false);
    store.setText("retyped", "now text");

    struct Case {
        const char* key;
        bool has;
        std::optional<bool> asBool;
        std::optional<std::string> asText;
    };
    const Case cases[] = {
        {"flag", true, true, std::nullopt},
        {"text", true, std::nullopt, "true"},
        {"retyped", true, std::nullopt, "now text"},
        {"missing", false, std::nullopt, std::nullopt},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass ? " after reopen" : ""));
            EXPECT_EQ(store.has(c.key), c.has);
            EXPECT_EQ(store.getBool(c.key), c.asBool);
            EXPECT_EQ(store.getText(c.key), c.asText);
        }
        ASSERT_TRUE(store.flush());
        store = openOk();
    }
}

TEST_F(StoreTest, EraseAndClear) {
    auto store = openOk();
    store.setBool("a", true);
    store.setText("b", "x");
    EXPECT_TRUE(store.erase("a"));
    EXPECT_FALSE(store.erase("a"));
    EXPECT_FALSE(store.erase("never"));
    EXPECT_EQ(store.keys(), std::vector<std::string>{"b"});
    ASSERT_TRUE(store.flush());

    EXPECT_TRUE(store.clear());
    EXPECT_TRUE(store.keys().empty());
    // clear is on the device without a flush of its own.
    auto reopened = openOk();
    EXPECT_TRUE(reopened.keys().empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, InvalidUtf8IsRefusedNotWritten) {
    auto store = openOk();
    const std::string bad[] = {"\xff", "\xc0\xaf" /* overlong '/' */, "\xed\xa0\x80" /* surrogate */,
                               "\xf4\x90\x80\x80" /* above U+10FFFF */, "abc\xe2\x82" /* cut short */};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::PrintToString(b));
        errors_.clear();
        EXPECT_FALSE(store.setText("k", b));
        EXPECT_FALSE(store.setBool(b, true));
        EXPECT_EQ(errors_.size(), 2u);
    }
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(store.setText("k", "\xe2\x82\xac\xf0\x9f\x8d\x8e")); // euro sign, apple
    EXPECT_TRUE(store.flush());
}

TEST_F(StoreTest, NamesOutsideTheWhitelistAreRejected) {
    const std::string bad[] = {
        "",
        ".",
        "..",
        "../shop",
        "a/b",
        "/etc/passwd",
        "a\\b",
        "a.b",
        "shop.json",
        "a b",
        " shop",
        "sh\xc3\xb6p",
        std::string("a\0b", 3),
        "~",
        "$HOME",
        std::string(101, 'a'),
    };
    for (const auto& name : bad) {
        SCOPED_TRACE(testing::PrintToString(name));
        errors_.clear();
        EXPECT_FALSE(rt::Store::isValidName(name));
        EXPECT_FALSE(rt::Store::open(name).has_value());
        EXPECT_EQ(errors_.size(), 1u);
    }
    // Nothing was created anywhere: not in the folder, not beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator{}), 0);

    const std::string good[] = {"a", "airabc", "A-Z_az-09", "-", std::string(100, 'z')};
    for (const auto& name : good) {
        SCOPED_TRACE(name);
        auto store = rt::Store::open(name);
        ASSERT_TRUE(store.has_value());
        EXPECT_EQ(store->path(), dir_ / (name + ".json"));
        EXPECT_TRUE(store->flush());
        EXPECT_TRUE(fs::is_regular_file(dir_ / (name + ".json")));
    }
}

TEST_F(StoreTest, FolderComesFromOverrideThenEnvironmentThenPlatform) {
    testsupport::ScopedEnv env("SHOP_STORE_DIR", (root_ / "env").string());
    testsupport::ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    EXPECT_EQ(rt::Store::folder(), dir_);

    rt::Store::setFolder({});
    EXPECT_EQ(rt::Store::folder(), root_ / "env");
    auto store = rt::Store::open("viaenv");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->path(), root_ / "env" / "viaenv.json");
    EXPECT_TRUE(store->flush()) << "the folder is created on open";

    env.set(std::nullopt);
    auto platform = rt::Store::folder();
    ASSERT_TRUE(platform);
    EXPECT_TRUE(fs::equivalent(*platform, root_ / "xdg" / "shopgame" / "shopgame"));

    // Setting a folder after open does not move the open store.
    rt::Store::setFolder(root_ / "other");
    EXPECT_EQ(store->path(), root_ / "env" / "viaenv.json");
}

TEST_F(StoreTest, FileIsTheDocumentedJsonAndAHandWrittenOneLoads) {
    auto store = openOk();
    store.setBool("soundStatus", false);
    store.setText("who", "Ana");
    ASSERT_TRUE(store.flush());
    auto doc = nlohmann::json::parse(readAll(store.path()));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"format": "shopgame-store", "version": 1,
                                             "values": {"soundStatus": false, "who": "Ana"}})"));
    EXPECT_FALSE(fs::exists(dir_ / "shop.json.tmp"));

    writeFile(dir_ / "hand.json", R"({
      "version": 1, "format": "shopgame-store", "note": "written by hand",
      "values": { "privacyOneTimeClickedStatus": true, "greeting": "hi" }
    })");
    auto hand = openOk("hand");
    EXPECT_EQ(hand.getBool("privacyOneTimeClickedStatus"), true);
    EXPECT_EQ(hand.getText("greeting"), "hi");
    EXPECT_TRUE(errors_.empty());
}

// A valid store file of exactly `bytes` bytes, its one value padded out.
std::string storeOfSize(std::size_t bytes) {
    const std::string head = R"({"format": "shopgame-store", "version": 1, "values": {"a": ")",
                      tail = R"("}})";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

TEST_F(StoreTest, AFileOfExactlyTheSizeCapIsRead) {
    fs::create_directories(dir_);
    writeFile(dir_ / "shop.json", storeOfSize(rt::Store::kMaxFileBytes));
    auto store = openOk();
    EXPECT_EQ(store.getText("a").value_or("").size(), rt::Store::kMaxFileBytes - 63);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, BadFileOpensEmptyAndIsKeptAside) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"not JSON", "soundStatus=true"},
        {"cut short", R"({"format": "shopgame-store", "version": 1, "values": {"soundStatus": tr)"},
        {"binary", std::string("\0\xff\xfe{", 4)},
        {"an array", "[true]"},
        {"no format", R"({"version": 1, "values": {}})"},
        {"no version", R"({"format": "shopgame-store", "values": {}})"},
        {"newer version", R"({"format": "shopgame-store", "version": 2, "values": {}})"},
        {"version as text", R"({"format": "shopgame-store", "version": "1", "values": {}})"},
        {"values not an object", R"({"format": "shopgame-store", "version": 1, "values": []})"},
        {"a number value", R"({"format": "shopgame-store", "version": 1, "values": {"a": true, "n": 3}})"},
        {"a null value", R"({"format": "shopgame-store", "version": 1, "values": {"n": null}})"},
        {"invalid UTF-8", "{\"format\": \"shopgame-store\", \"version\": 1, \"values\": {\"a\": \"\xff\"}}"},
        // Valid, but past the cap: never read to its end.
        {"over the size cap", R"({"format": "shopgame-store", "version": 1, "values": {"a": ")" +
                                  std::string(rt::Store::kMaxFileBytes, 'x') + R"("}})"},
        {"one byte over the size cap", storeOfSize(rt::Store::kMaxFileBytes + 1)},
    };
    fs::create_directories(dir_);
    const fs::path file = dir_ / "shop.json";
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(file, content);
        errors_.clear();

        auto store = openOk();
        EXPECT_TRUE(store.keys().empty());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("kept aside as " + file.string() + ".corrupt-1"), std::string::npos)
            << errors_[0];
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readAll(dir_ / "shop.json.corrupt-1"), content);

        // The store goes on working, and a second bad file does not replace the first one kept.
        store.setBool("x", true);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(openOk().getBool("x"), true);
        writeFile(file, content);
        openOk();
        EXPECT_EQ(readAll(dir_ / "shop.json.corrupt-1"), content);
        EXPECT_EQ(readAll(dir_ / "shop.json.corrupt-2"), content);
    }
}

TEST_F(StoreTest, AStoreFolderThatIsAFileIsNamedAsSuch) {
    fs::create_directories(dir_.parent_path());
    writeFile(dir_, "not a folder");
    auto store = openOk();
    EXPECT_TRUE(store.keys().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "[RUNTIME]: store shop: the store folder " + dir_.string() +
                              " is a file, not a folder; nothing "
                              "can be kept");
    store.setBool("x", true);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readAll(dir_), "not a folder");
}

TEST_F(StoreTest, UnreadableFileIsKeptAsideToo) {
    fs::create_directories(dir_ / "shop.json" / "inside");
    auto store = openOk();
    EXPECT_TRUE(store.keys().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("cannot be read (it is a folder, not a regular file)"), std::string::npos)
        << errors_[0];
    EXPECT_TRUE(fs::is_directory(dir_ / "shop.json.corrupt-1" / "inside"));
    store.setBool("x", true);
    EXPECT_TRUE(store.flush());
}

// A FIFO would block the open until something writes to it: start-up would hang.
TEST_F(StoreTest, AFifoInPlaceOfTheFileIsNotReadAndKeptAside) {
    fs::create_directories(dir_);
    ASSERT_EQ(::mkfifo((dir_ / "shop.json").c_str(), 0600), 0);
    auto store = openOk();
    EXPECT_TRUE(store.keys().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("cannot be read (it is a FIFO, not a regular file); kept aside as"),
              std::string::npos)
        << errors_[0];
    EXPECT_EQ(fs::status(dir_ / "shop.json.corrupt-1").type(), fs::file_type::fifo);
    store.setBool("x", true);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(openOk().getBool("x"), true);
}

TEST_F(StoreTest, FlushFailureIsReportedAndKeepsThePreviousFile) {
    struct Case {
        const char* what;
        void (*breakIt)(const fs::path& dir);
    };
    const Case cases[] = {
        {"folder removed", [](const fs::path& dir) { fs::remove_all(dir); }},
        {"a folder where the file goes",
         [](const fs::path& dir) {
             fs::remove(dir / "shop.json");
             fs::create_directories(dir / "shop.json" / "inside");
         }},
        {"a folder where the temporary file goes",
         [](const fs::path& dir) { fs::create_directories(dir / "shop.json.tmp" / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        auto store = openOk();
        store.setText("v", "old");
        ASSERT_TRUE(store.flush());
        const std::string before = readAll(store.path());

        c.breakIt(dir_);
        errors_.clear();
        store.setText("v", "new");
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("store shop: not flushed"), std::string::npos) << errors_[0];
        EXPECT_FALSE(store.clear());
        if (fs::is_regular_file(store.path())) {
            EXPECT_EQ(readAll(store.path()), before);
        }
        if (fs::is_directory(dir_ / "shop.json.tmp")) continue;
        EXPECT_FALSE(fs::exists(dir_ / "shop.json.tmp")) << "no temporary file left behind";
    }
}

// Runs `body` in a child process without write access to files it does not own (as an ordinary user
// when the tests run as root) and returns its exit code.
int runUnprivileged(int (*body)()) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int errorCount = 0;
std::string lastError;

TEST_F(StoreTest, ReadOnlyFolderFailsToFlushAndBlocksOverwritingABadFile) {
    fs::create_directories(dir_);
    writeFile(dir_ / "good.json", R"({"format": "shopgame-store", "version": 1, "values": {"a": true}})");
    writeFile(dir_ / "bad.json", "not a store");
    fs::permissions(root_, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    fs::permissions(dir_ / "bad.json", fs::perms::all);

    // Exit codes name the step that went wrong; 0 is all good.
    int code = runUnprivileged([] {
        errorCount = 0;
        rt::Log::addTap([](std::string_view line) {
            if (!line.starts_with("[RUNTIME]: ")) return;
            ++errorCount;
            lastError = line;
        });
        auto good = rt::Store::open("good");
        if (!good || good->getBool("a") != true || errorCount != 0) return 1;
        good->setBool("a", false);
        if (good->flush() || errorCount != 1) return 2;

        auto bad = rt::Store::open("bad");
        if (!bad || !bad->keys().empty() || errorCount != 2) return 3;
        bad->setBool("b", true);
        if (bad->flush() || errorCount != 3) return 4;
        if (lastError.find("could not be moved aside") == std::string::npos) return 5;
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(dir_ / "bad.json"), "not a store");
    EXPECT_EQ(openOk("good").getBool("a"), true);
}

} // namespace
