#pragma once
// Shared by the audio tests: a scratch folder, a log catcher, and a headless mixer per test.
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"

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

// A fresh folder under the system's temp folder, removed with the object.
class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("shop-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
    }

  private:
    std::filesystem::path path_;
};

class LogCatcher {
  public:
    LogCatcher() : id_(rt::Log::addTap([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCatcher() { rt::Log::removeTap(id_); }
    std::vector<std::string> lines;

  private:
    int id_;
};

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
    virtual rt::AudioSettings settings() {
        return {.backend = rt::AudioBackend::Headless, .soundFolder = generatedSounds()};
    }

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
