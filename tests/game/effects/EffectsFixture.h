#pragma once
// A headless engine with the game's stage in Repository, the game's asset library, a seeded random
// source and the log captured: what the shell's effects need, without starting the whole game.
#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "runtime/app/Engine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects_test {

class EffectsTest : public ::testing::Test {
  protected:
    rt::Engine engine;
    std::vector<std::string> lines;

    void SetUp() override {
        ASSERT_EQ(engine.start(), "");
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view l) { lines.emplace_back(l); });
        cls::data::Repository::STAGE_REF = &engine.stage();
        cls::data::Repository::soundStatus = true;
        cls::sound::MusicSound::reset();
        rt::TweenEngine::main().killAll();
        rt::Random::seed(20270101);
        rt::Audio::recorder().clear();
    }

    void TearDown() override {
        rt::TweenEngine::main().killAll();
        engine.stage().removeChildren();
        cls::data::Repository::STAGE_REF = nullptr;
        rt::Log::removeTap(tap_);
    }

    rt::Stage& stage() { return engine.stage(); }
    rt::Library& library() { return cls::utils::AssetLibrary::get(); }

    // Frames of the stage's frame rate (30 a second unless a test changes it).
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(engine.frameMs());
    }
    void seconds(double s) { frames(int(s * stage().frameRate() + 0.5)); }

    // The captured lines that start with the prefix, in order.
    std::vector<std::string> linesStarting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }

    int soundRequests(std::string_view sound) const {
        return rt::Audio::recorder().count(rt::AudioEventKind::Play, sound) +
               rt::Audio::recorder().count(rt::AudioEventKind::Missing, sound);
    }

  private:
    int tap_ = -1;
};

} // namespace effects_test
