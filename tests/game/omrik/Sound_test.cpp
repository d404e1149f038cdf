// The framework's sound manager on the headless mixer: the music and its rounds, mute and unmute,
// effects that play once and are not doubled, stops that report what was played, volumes, and the
// per-clip queues that play one sound after another.
#include "OmrikFixture.h"

#include "omrik/will/Structure.h"
#include "omrik/wit/sound/SoundManager.h"
#include "omrik/wit/sound/SoundObject.h"

#include "runtime/audio/Audio.h"
#include "runtime/core/MainQueue.h"

#include <cmath>
#include <filesystem>

namespace omriktest {
namespace {

using omrik::wit::sound::SoundManager;
using omrik::wit::sound::SoundObject;
using Kind = rt::AudioEventKind;

class SoundTest : public FrameTest {
  protected:
    // The queue is drained before the mixer starts, so that nothing left waiting by an earlier
    // test runs in this one. If the start fails, the fatal assertion keeps the test body from
    // running.
    void SetUp() override {
        FrameTest::SetUp();
        rt::MainQueue::drain();
        ASSERT_TRUE(rt::Audio::start({.soundFolder = std::filesystem::path(SHOP_GENERATED_DIR) / "sounds"}));
    }
    void TearDown() override {
        // The manager goes first, while the mixer is still up. The drain then clears what the
        // shutdown left in the queue, and FrameTest's check for running tweens and timers comes
        // last.
        manager.reset();
        rt::Audio::shutdown();
        rt::MainQueue::drain();
        FrameTest::TearDown();
    }
    // One frame of the loop as the engine runs it: clock, sound ends, then the frame.
    static void step(double ms) {
        // The update notices sounds that have ended on the new clock time and the drain delivers
        // the news, so both have to come after the clock has moved. A sound's end is thus handled
        // before the frame goes out.
        rt::Clock::advance(ms);
        rt::Audio::update();
        rt::MainQueue::drain();
        rt::EventDispatcher::broadcastEnterFrame();
    }
    static void steps(double totalMs) {
        // Moves in whole steps of 50 ms, so a total that is no multiple of 50 is overshot by less
        // than one step.
        for (double t = 0; t < totalMs; t += 50) step(50);
    }
    static int plays(std::string_view sound) { return rt::Audio::recorder().count(Kind::Play, sound); }
    static int stops(std::string_view sound) { return rt::Audio::recorder().count(Kind::Stop, sound); }

    std::shared_ptr<SoundManager> manager = std::make_shared<SoundManager>();
};

TEST_F(SoundTest, TheMusicGoesRoundAgainFromItsStart) {
    manager->setMusicVolume(0.5);
    manager->addMusic("music_sound");
    ASSERT_EQ(plays("music_sound"), 1);
    EXPECT_DOUBLE_EQ(rt::Audio::recorder().of(Kind::Play, "music_sound")[0].volume, 0.5);
    // The mixer isn't asked to loop. Each further round is a Play event of its own, started by the
    // manager when the one before it ends.
    EXPECT_EQ(rt::Audio::recorder().of(Kind::Play, "music_sound")[0].loops, 0);
    steps(4000);
    EXPECT_EQ(plays("music_sound"), 2);
    manager->stopMusic();
    EXPECT_FALSE(manager->musicChannel().isPlaying());
    steps(5000);
    EXPECT_EQ(plays("music_sound"), 2);
}

TEST_F(SoundTest, MutingStopsTheMusicAndSilencesEffectsUntilUnmuted) {
    manager->setVolume(0.7);
    manager->addMusic("music_sound");
    steps(1500);
    manager->play("done_sound");
    // The music is stopped and its position kept, while the effect already running plays on at
    // volume 0.
    manager->setMute(true);
    EXPECT_EQ(stops("music_sound"), 1);
    EXPECT_NEAR(manager->musicPosition(), 1500, 1);
    EXPECT_EQ(manager->volume(), 0);
    EXPECT_DOUBLE_EQ(rt::Audio::recorder().of(Kind::Volume, "done_sound").at(0).volume, 0);
    manager->play("pop_sound");
    EXPECT_EQ(plays("pop_sound"), 0) << "nothing plays while muted";
    manager->setMute(true); // again: the volume to return to is still 0.7

    steps(1000); // muted time does not count
    manager->setMute(false);
    EXPECT_EQ(plays("music_sound"), 2);
    EXPECT_TRUE(manager->musicChannel().isPlaying());
    EXPECT_DOUBLE_EQ(manager->volume(), 0.7);
    manager->play("pop_sound");
    EXPECT_DOUBLE_EQ(rt::Audio::recorder().of(Kind::Play, "pop_sound").at(0).volume, 0.7);
}

TEST_F(SoundTest, UnmutingPlaysTheMusicOnFromWhereItStopped) {
    const double length = rt::Audio::find("music_sound")->durationMs;
    ASSERT_GT(length, 1500);
    manager->addMusic("music_sound");
    steps(1500);
    manager->setMute(true);
    steps(700);
    manager->setMute(false);
    auto resumed = rt::Audio::recorder().of(Kind::Play, "music_sound").at(1);
    EXPECT_NEAR(resumed.startMs, 1500, 1) << "on from the stored position, not from the top";
    // The stored position is used up by the resume. If it stayed at 1500, the next round would
    // skip its beginning as well.
    EXPECT_EQ(manager->musicPosition(), 0);
    EXPECT_TRUE(manager->musicChannel().isPlaying());

    // What is left of the round plays out, then the next round starts from the top.
    steps(length - 1500 - 100);
    EXPECT_EQ(plays("music_sound"), 2);
    steps(200);
    ASSERT_EQ(plays("music_sound"), 3);
    EXPECT_EQ(rt::Audio::recorder().of(Kind::Play, "music_sound").at(2).startMs, 0);

    // A stop and a play keep the place the same way.
    steps(400);
    manager->stopMusic();
    const double stoppedAt = manager->musicPosition();
    // The third round began somewhere inside those 200 ms, so the position is 400 ms plus an
    // unknown remainder and can't be checked for an exact value.
    EXPECT_GE(stoppedAt, 400);
    manager->playMusic();
    EXPECT_DOUBLE_EQ(rt::Audio::recorder().of(Kind::Play, "music_sound").at(3).startMs, stoppedAt);
}

TEST_F(SoundTest, AnEffectPlaysOnceAndIsNotDoubledUnlessOverwritten) {
    manager->play("done_sound");
    manager->play("done_sound");
    EXPECT_EQ(plays("done_sound"), 1);
    steps(400);
    manager->play("done_sound", true);
    EXPECT_EQ(plays("done_sound"), 2);
    EXPECT_EQ(stops("done_sound"), 1) << "the playback it replaces stops";
    steps(600);
    // Counted from the start of the replacement. From the first playback it would be 1000.
    EXPECT_NEAR(manager->stop(std::string("done_sound")), 600, 1);
    EXPECT_FALSE(manager->isPlaying(std::string("done_sound")));

    // NaN says there was nothing to stop, both for a sound already stopped and for one never
    // played. Neither call adds a Stop event: the two counted are the overwrite and the stop
    // above.
    EXPECT_TRUE(std::isnan(manager->stop(std::string("done_sound"))));
    EXPECT_TRUE(std::isnan(manager->stop(std::string("pop_sound"))));
    EXPECT_EQ(stops("done_sound"), 2);

    manager->play("pop_sound");
    steps(200);
    EXPECT_FALSE(manager->isPlaying(std::string("pop_sound"))) << "an ended sound leaves the record";
    manager->play("no_such_sound");
    EXPECT_EQ(manager->playingCount(), 0u);
}

TEST_F(SoundTest, VolumesReachWhatPlaysAndStopAllStopsEveryEffect) {
    manager->addMusic("music_sound");
    manager->play("done_sound");
    manager->play("dus_sound");
    manager->setVolume(0.3);
    // One for each of the two effects. The music has a volume of its own, and its first Volume
    // event comes only with setMusicVolume.
    EXPECT_EQ(rt::Audio::recorder().count(Kind::Volume), 2);
    manager->setMusicVolume(0.2);
    EXPECT_DOUBLE_EQ(rt::Audio::recorder().of(Kind::Volume, "music_sound").at(0).volume, 0.2);
    manager->stopAllSFX();
    EXPECT_EQ(stops("done_sound") + stops("dus_sound"), 2);
    EXPECT_EQ(manager->playingCount(), 0u);
    EXPECT_TRUE(manager->musicChannel().isPlaying()) << "the music is not an effect";
}

TEST_F(SoundTest, AQueuePlaysItsSoundsOneAfterAnother) {
    SoundObject queue;
    queue.addSound("pop_sound");
    queue.addSound("no_such_sound");
    queue.addSound("swipe_sound");
    manager->play(queue);
    EXPECT_EQ(plays("pop_sound"), 1);
    EXPECT_EQ(plays("swipe_sound"), 0);
    // Three steps of 50 ms, enough for pop_sound to end. The unknown name between the two neither
    // plays nor holds up the queue.
    steps(150);
    EXPECT_EQ(plays("swipe_sound"), 1) << "after the first ended, the missing one left out";
    queue.addSound("ding_sound");
    manager->play(queue); // already playing: the new one waits
    EXPECT_EQ(plays("ding_sound"), 0);
    steps(250);
    EXPECT_EQ(plays("ding_sound"), 1);
    // Stops the sound that is playing as well as emptying the list.
    queue.clear();
    EXPECT_EQ(stops("ding_sound"), 1);
    EXPECT_TRUE(queue.soundList().empty());

    queue.addSound("pop_sound");
    // The waiting pop_sound is dropped, not played after the beep.
    queue.rebirth(*manager, "beep_sound");
    EXPECT_EQ(plays("beep_sound"), 1);
    EXPECT_TRUE(queue.soundList().empty()) << "rebirth plays that sound alone";
}

TEST_F(SoundTest, AClipPlaysThroughItsStructuresManagerOnlyOnTheStage) {
    auto structure = rt::make<omrik::will::Structure>(800, 600);
    auto clip = structure->createGameClip();
    structure->pillar->addChild(clip);
    clip->playSound("pop_sound");
    EXPECT_EQ(plays("pop_sound"), 0) << "off the stage";
    stage->addChild(structure);
    clip->playSound("pop_sound");
    // One play, not two: the request made off the stage was dropped and not kept for later.
    EXPECT_EQ(plays("pop_sound"), 1);
    // Waits behind the pop_sound that playSound has just started, so the two calls share one queue
    // per clip.
    clip->stackSound("swipe_sound");
    EXPECT_EQ(plays("swipe_sound"), 0);
    steps(150);
    EXPECT_EQ(plays("swipe_sound"), 1);

    // A clip that goes takes its sound with it.
    clip->stackSound("done_sound");
    steps(250);
    ASSERT_EQ(plays("done_sound"), 1);
    // The parent and the test each hold the clip, so both references have to go before it is
    // destroyed and its sound stops.
    structure->pillar->removeChild(*clip);
    clip.reset();
    EXPECT_EQ(stops("done_sound"), 1);
    // Gives anything still waiting the time to run with the clip gone.
    steps(1500);
}

} // namespace
} // namespace omriktest
