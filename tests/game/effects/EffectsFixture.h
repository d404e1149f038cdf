#pragma once
// The shell's effects without starting the whole game: the game tests' shared setup, drawing, with
// the stage in Repository as the game's start-up puts it there and the game's asset library at hand.
#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "runtime/app/Engine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/tween/TweenEngine.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace effects_test {

class EffectsTest : public testsupport::GameTest {
  protected:
    EffectsTest() : GameTest({.draw = true, .alone = true, .seed = 20270101}) {}

    rt::Library& library() { return cls::utils::AssetLibrary::get(); }
};

} // namespace effects_test
