/*
 * Sends exit, keep-awake and landscape requests through System and checks both halves of the
 * result: the state System keeps itself and what its backend is told. The headless recorder serves
 * as backend for most tests and also as link opener, so links and system requests land in one
 * ordered record. The last fixture swaps in the SDL backend and reads the effect back from SDL.
 */
#include "runtime/app/System.h"

#include "LogCapture.h"
#include "runtime/app/Links.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/app/sdl/SdlLinkOpener.h"
#include "runtime/app/sdl/SdlSystemBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

using rt::System;
using Kind = rt::headless::Recorder::Kind;

namespace {

class SystemTest : public ::testing::Test {
  protected:
    void SetUp() override { recorder_ = rt::Runtime::current().recorder(); }

    LogCapture log_;
    rt::headless::Recorder* recorder_ = nullptr;
};

// Repeated requests are passed on each time, although the state they set is a plain yes or no: two
// locks and two exits give two entries each. The eight requests leave eight entries but six log
// lines, because a landscape lock is recorded without being logged.
TEST_F(SystemTest, HeadlessRecordsEachRequestInOrderAndLogsIt) {
    EXPECT_FALSE(System::exitRequested());
    EXPECT_FALSE(System::keepAwake());
    EXPECT_FALSE(System::landscapeLocked());

    System::lockLandscape();
    System::lockLandscape();
    System::setKeepAwake(true);
    System::setKeepAwake(false);
    System::setKeepAwake(true);
    ASSERT_FALSE(rt::Links::open("https://example.org/").has_value());
    System::requestExit();
    System::requestExit();

    EXPECT_TRUE(System::exitRequested());
    EXPECT_TRUE(System::keepAwake());
    EXPECT_TRUE(System::landscapeLocked());

    std::vector<Kind> kinds;
    for (const auto& e : recorder_->entries()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::LandscapeLock, Kind::LandscapeLock, Kind::KeepAwake, Kind::KeepAwake,
                                 Kind::KeepAwake, Kind::Link, Kind::Exit, Kind::Exit}));
    EXPECT_EQ(recorder_->keepAwakeChanges(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(recorder_->exitCount(), 2);
    EXPECT_EQ(recorder_->landscapeLockCount(), 2);
    EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                                "[HEADLESS]: keep awake on",
                                "[HEADLESS]: keep awake off",
                                "[HEADLESS]: keep awake on",
                                "[HEADLESS]: open link https://example.org/ in _blank",
                                "[HEADLESS]: exit requested",
                                "[HEADLESS]: exit requested",
                            }));

    recorder_->clear();
    EXPECT_TRUE(recorder_->entries().empty());
}

// A headless run that requests without end (a monkey pressing Back for hours) keeps a bounded
// record: the newest entries, in order.
TEST_F(SystemTest, TheHeadlessRecordStaysBounded) {
    const std::size_t requests = 3 * rt::headless::Recorder::kMaxEntries;
    // The value is true for the last request alone, so finding it at the back of the record shows
    // that the old entries were dropped and not the new ones.
    for (std::size_t i = 0; i < requests; ++i) System::setKeepAwake(i + 1 == requests);
    const auto& entries = recorder_->entries();
    EXPECT_LE(entries.size(), rt::headless::Recorder::kMaxEntries);
    // The lower bound leaves the recorder free to drop old entries in blocks. With a limit of 100,
    // for example, 300 requests could leave anything from 50 to 100 entries.
    EXPECT_GE(entries.size(), rt::headless::Recorder::kMaxEntries / 2);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.back().on) << "the newest request is the last one kept";
}

TEST_F(SystemTest, WithoutABackendTheStateIsStillKept) {
    // System holds the state, and a backend is only told about changes. The log stays empty
    // because the lines in the headless test come from the recorder.
    System::setBackend(nullptr);
    System::setKeepAwake(true);
    System::lockLandscape();
    System::requestExit();
    EXPECT_TRUE(System::keepAwake());
    EXPECT_TRUE(System::landscapeLocked());
    EXPECT_TRUE(System::exitRequested());
    EXPECT_TRUE(recorder_->entries().empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SystemTest, TheRuntimesBackendPicksTheServices) {
    EXPECT_EQ(rt::backendKindFromName("window"), rt::BackendKind::Window);
    EXPECT_EQ(rt::backendKindFromName("headless"), rt::BackendKind::Headless);
    // Names are matched with their exact case, and an unknown one gives an empty result instead of
    // a default.
    EXPECT_EQ(rt::backendKindFromName("Headless"), std::nullopt);
    EXPECT_EQ(rt::backendKindFromName(""), std::nullopt);
    for (auto kind : {rt::BackendKind::Window, rt::BackendKind::Headless})
        EXPECT_EQ(rt::backendKindFromName(rt::backendKindName(kind)), kind);

    ASSERT_NE(recorder_, nullptr);
    // The recorder is both opener and backend. The casts select the matching base, so each
    // comparison is between pointers of the same type.
    EXPECT_EQ(rt::Links::opener(), static_cast<rt::LinkOpener*>(recorder_));
    EXPECT_EQ(System::backend(), static_cast<rt::SystemBackend*>(recorder_));

    // Constructing this runtime makes it the current one, so the static calls below return its
    // services. It has no recorder, so code that uses recorder() must expect null with a window
    // backend.
    rt::Runtime window({.backend = rt::BackendKind::Window});
    EXPECT_EQ(window.recorder(), nullptr);
    EXPECT_NE(dynamic_cast<rt::SdlLinkOpener*>(rt::Links::opener()), nullptr);
    EXPECT_NE(dynamic_cast<rt::SdlSystemBackend*>(System::backend()), nullptr);
}

// The window backend's switches, on SDL's offscreen video driver.
class SdlSystemBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL keeps the screen saver switch in its video subsystem, so video has to be running
        // before the switch can be tested. SDL counts these calls, and TearDown makes the matching
        // one.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        System::setBackend(std::make_shared<rt::SdlSystemBackend>());
    }
    void TearDown() override {
        // Hints belong to the whole process, so the orientation set by one test would otherwise
        // still be there for the next.
        SDL_ResetHint(SDL_HINT_ORIENTATIONS);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(SdlSystemBackendTest, KeepAwakeIsTheScreenSaverSwitch) {
    // SDL turns the screen saver off when video starts, so this first call has real work to do. It
    // must reach the backend even though keep-awake is already false in a fresh System.
    System::setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    System::setKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    System::setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlSystemBackendTest, LandscapeLockSetsTheOrientationHint) {
    // Starts from an unset hint, so the value read below can only come from the lock.
    SDL_ResetHint(SDL_HINT_ORIENTATIONS);
    System::lockLandscape();
    const char* hint = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    ASSERT_NE(hint, nullptr);
    // Naming both sides lets the screen turn from one landscape position to the other while
    // portrait stays excluded.
    EXPECT_STREQ(hint, "LandscapeLeft LandscapeRight");
}

} // namespace
