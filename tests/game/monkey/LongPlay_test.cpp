// A long play in one process: five hundred of the exerciser's trips home (400 random events each).
// What the headless run keeps of it (the sounds recorded, the script runner's lines, the log
// overlay's entries, the platform's requests) stays bounded, and the resident size after the 500th
// trip is within 1 MiB of the 50th. Sanitized builds run fewer trips (they are several times
// slower) and skip the resident size, which their own bookkeeping inflates; the bounds they check.
#include "ExerciserGuide.h"
#include "Main.h"
#include "cls/utils/Tracer.h"
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/store/Store.h"
#include "runtime/testing/ScriptRunner.h"
#include "support/GameFixture.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kEventsPerTrip = 400;

// Resident bytes, as the kernel counts them now, once the allocator has handed back what it holds
// free (else the size says where the heap once peaked, not what is in use).
long residentBytes() {
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

TEST(LongPlay, FiveHundredTripsHoldTheirMemory) {
    const int firstTrips = kSanitized ? 10 : 50;
    const int allTrips = kSanitized ? 30 : 500;
    testsupport::resetGameState();
    testsupport::ScratchDir store{"long-play"};
    rt::Store::setFolder(store.path());
    rt::Log::setEchoToStdout(false);
    rt::Engine engine;
    engine.setDrawEveryFrame(false);
    rt::Audio::start();
    auto game = rt::make<Main>();
    engine.stage().addChild(game);
    rt::ScriptRunner runner(engine);
    runner.setScopeProvider([&game] { return game->screenManager()->scopes(); });
    runner.setMonkeyGuide(exerciserGuide(game->screenManager()));

    auto bounded = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_LE(rt::Audio::recorder().events().size(), rt::Audio::recorder().limit());
        EXPECT_LE(runner.loggedLines().size(), rt::ScriptRunner::kKeptLines);
        EXPECT_LE(cls::utils::Tracer::entries().size(), cls::utils::Tracer::kKeptEntries);
        EXPECT_LE(rt::Runtime::current().recorder()->entries().size(), rt::headless::Recorder::kMaxEntries);
    };
    ASSERT_TRUE(runner.runText("monkey 7 " + std::to_string(firstTrips * kEventsPerTrip)))
        << runner.loggedLines().back();
    bounded("first trips");
    const long first = residentBytes();
    ASSERT_TRUE(runner.runText("monkey 8 " + std::to_string((allTrips - firstTrips) * kEventsPerTrip)))
        << runner.loggedLines().back();
    bounded("all trips");
    EXPECT_TRUE(runner.loggedLines().back().ends_with(" trips home, no fault"))
        << runner.loggedLines().back();
    const long all = residentBytes();
    std::printf("resident after %d trips: %ld KiB, after %d: %ld KiB; sounds recorded %zu, lines %zu, "
                "overlay entries %zu, requests %zu\n",
                firstTrips, first / 1024, allTrips, all / 1024, rt::Audio::recorder().events().size(),
                runner.loggedLines().size(), cls::utils::Tracer::entries().size(),
                rt::Runtime::current().recorder()->entries().size());
    if (!kSanitized) {
        EXPECT_LT(all - first, 1L << 20) << "the resident size grew";
    }

    engine.stage().removeChildren();
    game.reset();
    testsupport::resetGameState();
}

} // namespace
