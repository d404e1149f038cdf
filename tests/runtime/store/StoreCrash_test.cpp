// A child process flushes changing contents and is killed at each point of a flush in turn (the
// store's flush hook stops it exactly there, so no kill depends on timing); after every kill the
// store must open cleanly and hold one whole state the child wrote: the one before that flush while
// the new file is not yet renamed over it, the new one from the rename on.
#include "runtime/store/Store.h"

#include "runtime/core/Log.h"
#include "support/Scratch.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sizes vary from 1 kB to about 60 kB so a cut-off write would show as a wrong length.
std::string payloadFor(long step) {
    return std::string(1000 + static_cast<std::size_t>(step * 7919 % 60000),
                       static_cast<char>('a' + step % 26));
}

void writeState(rt::Store& store, int round, long step) {
    store.setText("round", std::to_string(round));
    store.setText("step", std::to_string(step));
    store.setBool("odd", step % 2 == 1);
    store.setText("payload", payloadFor(step));
    if (step % 2 == 0)
        store.setBool("onEvenSteps", true);
    else
        store.erase("onEvenSteps");
}

// Flushes steps 0, 1, 2, ... and kills itself when flush number `killedFlush` reaches `at`.
[[noreturn]] void runChild(int round, long killedFlush, rt::Store::FlushStep at) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = rt::Store::open("crash");
    if (!store) ::_exit(2);
    long step = 0;
    rt::Store::setFlushStepHook([&step, killedFlush, at](rt::Store::FlushStep reached) {
        if (step == killedFlush && reached == at) ::kill(::getpid(), SIGKILL);
    });
    for (; step <= killedFlush; ++step) {
        writeState(*store, round, step);
        if (!store->flush()) ::_exit(3);
    }
    ::_exit(0);
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StoreCrash, KilledMidFlushLeavesOneWholeState) {
    std::string pattern = (fs::temp_directory_path() / "shopstore-crash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    rt::Store::setFolder(dir);
    // However the test ends: the next test in this program must not find our folder or tap.
    testsupport::OnExit cleanup([dir] {
        rt::Store::setFolder({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
    testsupport::QuietLog quiet;
    testsupport::LogCatcher log;

    using Step = rt::Store::FlushStep;
    const struct {
        Step at;
        const char* name;
        bool renamed; // the new file has replaced the old one
    } points[] = {
        {Step::TempOpened, "temporary file made", false},
        {Step::HalfWritten, "half written", false},
        {Step::Written, "written", false},
        {Step::Synced, "synced", false},
        {Step::Closed, "closed", false},
        {Step::Renamed, "renamed", true},
        {Step::FolderSynced, "folder synced", true},
    };
    int round = 0;
    for (const auto& point : points) {
        // The very first flush (no store file yet) and later ones (an older state on the disk).
        for (long killedFlush : {0L, 1L, 2L, 5L}) {
            ++round;
            SCOPED_TRACE(std::string(point.name) + ", flush " + std::to_string(killedFlush));
            // Each round starts with no store, as a first start does.
            fs::remove(dir / "crash.json");
            fs::remove(dir / "crash.json.tmp");
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) runChild(round, killedFlush, point.at);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the child was not stopped inside the flush, exit status " << status;

            // The kill did land inside the flush: before the rename the new text is still aside
            // (cut off at half), from the rename on it is gone.
            const fs::path tmp = dir / "crash.json.tmp";
            ASSERT_EQ(fs::exists(tmp), !point.renamed);
            if (point.at == Step::HalfWritten) {
                EXPECT_TRUE(nlohmann::json::parse(readAll(tmp), nullptr, false).is_discarded());
            }

            log.lines.clear();
            auto store = rt::Store::open("crash");
            ASSERT_TRUE(store);
            const auto errors = log.with("[RUNTIME]: ");
            ASSERT_TRUE(errors.empty()) << errors.front();

            // The state of one whole step of this round, every field from the same step; nothing
            // at all when the very first flush was cut short.
            const long expected = point.renamed ? killedFlush : killedFlush - 1;
            if (expected < 0) {
                EXPECT_TRUE(store->keys().empty());
                continue;
            }
            ASSERT_EQ(store->getText("round"), std::to_string(round));
            ASSERT_EQ(store->getText("step"), std::to_string(expected));
            EXPECT_EQ(store->getBool("odd"), expected % 2 == 1);
            EXPECT_EQ(store->getText("payload"), payloadFor(expected));
            EXPECT_EQ(store->has("onEvenSteps"), expected % 2 == 0);
            EXPECT_EQ(store->keys().size(), expected % 2 == 0 ? 5u : 4u);
            if (HasFailure()) return;
        }
    }
}

} // namespace
