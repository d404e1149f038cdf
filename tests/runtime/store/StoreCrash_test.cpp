// A child process flushes changing contents in a loop and is killed at a random moment, many times
// over; after every kill the store must open cleanly and hold one whole state the child wrote.
#include "runtime/store/Store.h"

#include "runtime/core/Log.h"
#include "support/Scratch.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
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

// Flushes until killed; one byte on `ready` after the first flush.
[[noreturn]] void runChild(int round, int ready) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = rt::Store::open("crash");
    if (!store) ::_exit(2);
    for (long step = 0; step < 1'000'000; ++step) {
        writeState(*store, round, step);
        if (!store->flush()) ::_exit(3);
        if (step == 0 && ::write(ready, "r", 1) != 1) ::_exit(4);
    }
    ::_exit(0);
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

    constexpr int kRounds = 200;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int killedMidFlush = 0; // rounds that left a temporary file: the kill landed inside a flush
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(pipeFds[0]);
            runChild(round, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        ssize_t got = ::read(pipeFds[0], &byte, 1);
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_EQ(got, 1) << "the child's first flush failed, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, exit status " << status;

        if (fs::exists(dir / "crash.json.tmp")) ++killedMidFlush;
        log.lines.clear();
        auto store = rt::Store::open("crash");
        ASSERT_TRUE(store);
        const auto errors = log.with("[RUNTIME]: ");
        ASSERT_TRUE(errors.empty()) << errors.front();

        // The state of one step of this round, every field from the same step.
        ASSERT_EQ(store->getText("round"), std::to_string(round));
        auto stepText = store->getText("step");
        ASSERT_TRUE(stepText);
        long step = std::stol(*stepText);
        EXPECT_EQ(store->getBool("odd"), step % 2 == 1);
        EXPECT_EQ(store->getText("payload"), payloadFor(step));
        EXPECT_EQ(store->has("onEvenSteps"), step % 2 == 0);
        EXPECT_EQ(store->keys().size(), step % 2 == 0 ? 5u : 4u);
        if (HasFailure()) break;
    }

    EXPECT_GT(killedMidFlush, 0) << "no kill landed inside a flush; the test proves nothing";
    std::cout << "kills inside a flush: " << killedMidFlush << " of " << kRounds << ", "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                       started)
                     .count()
              << " ms\n";
}

} // namespace
