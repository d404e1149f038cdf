#pragma once
// Shared by the audio tests: a scratch folder, a log catcher, and a headless mixer per test (on the
// test's own runtime, which is headless).
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"

#include "support/Scratch.h"
#include "support/TestRuntime.h"
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace audiotest {

inline std::filesystem::path generatedSounds() {
    return std::filesystem::path(SHOP_GENERATED_DIR) / "sounds";
}

using testsupport::ScratchDir;

// The window backend's runtime (its mixer on the device SDL picks), built over the test's own.
inline rt::RuntimeOptions windowRuntime() {
    auto options = testsupport::testRuntimeOptions();
    options.backend = rt::BackendKind::Window;
    return options;
}

using testsupport::LogCatcher;

// The headless mixer on the generated sounds, at clock 0.
class HeadlessAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::reset();
        rt::MainQueue::drain();
        ASSERT_TRUE(rt::Audio::start(settings()));
    }
    void TearDown() override {
        rt::Audio::shutdown();
        rt::MainQueue::drain();
    }
    virtual rt::AudioSettings settings() { return {.soundFolder = generatedSounds()}; }

    // One frame of the loop: clock, audio, queue.
    static void step(double ms) {
        rt::Clock::advance(ms);
        rt::Audio::update();
        rt::MainQueue::drain();
    }
    static double durationOf(const std::string& name) {
        auto info = rt::Audio::find(name);
        return info ? info->durationMs : -1;
    }
};

} // namespace audiotest
