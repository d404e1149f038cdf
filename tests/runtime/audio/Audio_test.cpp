/*
 * Drives the mixer through its static interface and checks what comes back through channel
 * handles, end handlers and the recorder. In the headless tests time moves in three stages: the
 * clock advances, update() sees which playbacks are over and queues their notices, and drain()
 * runs the handlers. Most tests do all three with step(); those about the gap between them make
 * the calls one by one. The fixture resets the clock and empties the queue before starting the
 * mixer, so no test inherits time or notices. The SDL tests build a window runtime instead and
 * wait in real time for the device.
 */
#include "AudioTestSupport.h"

#include <cstdlib>
#include <set>
#include <thread>

using audiotest::HeadlessAudio;
using rt::Audio;
using rt::AudioEventKind;
using rt::PlayOptions;
using rt::SoundChannel;

namespace {

using Headless = HeadlessAudio;

TEST_F(Headless, RunsOnTheDummyDriverAndFindsLibrarySoundsByName) {
    EXPECT_EQ(Audio::driverName(), "dummy");
    auto pop = Audio::find("pop_sound");
    ASSERT_TRUE(pop);
    EXPECT_GT(pop->durationMs, 0);
    EXPECT_TRUE(std::filesystem::exists(pop->file));
    EXPECT_FALSE(Audio::find("nosuch_sound"));
    // An empty name is looked up like an unknown one and finds nothing.
    EXPECT_FALSE(Audio::find(""));
}

TEST_F(Headless, AMissingNameReturnsNothingLogsNothingAndIsRecorded) {
    audiotest::LogCatcher log;
    EXPECT_FALSE(Audio::play("nosuch_sound", {.loops = 2, .volume = 0.5}));
    EXPECT_TRUE(log.lines.empty());
    // The recorder is the one trace a miss leaves. It is filed as Missing, not as Play, and takes
    // up no channel.
    ASSERT_EQ(Audio::recorder().count(AudioEventKind::Missing, "nosuch_sound"), 1);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Play), 0);
    EXPECT_EQ(Audio::playingCount(), 0);
}

// Ends follow the virtual clock: one play lasts the sound's length, n plays n times that.
TEST_F(Headless, LoopCountDecidesWhenThePlaybackEnds) {
    // Expected times are built from the library's own length, so they still hold when the sound is
    // generated anew with another one.
    const double d = durationOf("ding_sound");
    // Loops counts whole plays, not extra repeats: 2 lasts 2 * d. 0 and a negative count such as
    // -3 still play once, just like 1.
    struct Case {
        int loops;
        double plays; // 0: never ends
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {-3, 1}, {Audio::kLoopForever, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("loops=" + std::to_string(c.loops));
        rt::Clock::advance(1000); // not starting at 0
        int ended = 0;
        auto channel = Audio::play("ding_sound", {.loops = c.loops});
        ASSERT_TRUE(channel);
        channel->setEndHandler([&] { ++ended; });
        if (c.plays == 0) {
            // 1e9 ms is more than eleven days of virtual time, far past the end any finite count
            // here would give.
            step(1e9);
            EXPECT_TRUE(channel->isPlaying());
            EXPECT_EQ(ended, 0);
            // Stopped by hand, this playback adds a Stop and no End, which is why the totals below
            // differ by one.
            channel->stop();
            continue;
        }
        // The end falls exactly on the computed millisecond. With d at 400 and two plays, the
        // sound still runs at 799 and is over at 800.
        step(c.plays * d - 1);
        EXPECT_TRUE(channel->isPlaying());
        EXPECT_EQ(ended, 0);
        step(1);
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_EQ(ended, 1);
        // Ten more lengths pass to show that the handler runs once and is then done with.
        step(10 * d);
        EXPECT_EQ(ended, 1);
    }
    // Six cases make six plays, but five ends, since the endless one was stopped.
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Play, "ding_sound"), 6);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::End, "ding_sound"), 5);
    // Index 3 is the fourth case, loops 5: the record keeps the count that was asked for.
    EXPECT_EQ(Audio::recorder().of(AudioEventKind::Play)[3].loops, 5);
}

TEST_F(Headless, APlaybackStartedPastTheBeginningEndsThatMuchEarlier) {
    const double d = durationOf("ding_sound");
    // The offset shortens the first round only: three loops from d / 4 last 3 * d - d / 4, or 2.75
    // lengths. A negative start counts as 0. A start past the end is pulled back to d, which
    // leaves nothing to play, yet play() still returns a channel.
    struct Case {
        double startMs;
        int loops;
        double endsAfter; // ms after the start
        double recorded;  // where the record says it began
    } cases[] = {
        {d / 2, 0, d / 2, d / 2}, {d / 4, 3, 3 * d - d / 4, d / 4}, {-5, 0, d, 0}, {10 * d, 0, 0, d}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.startMs) + " loops=" + std::to_string(c.loops));
        // Cleared in each round so that at(0) below is this case's own play.
        Audio::recorder().clear();
        rt::Clock::advance(1000);
        auto channel = Audio::play("ding_sound", {.loops = c.loops, .startMs = c.startMs});
        ASSERT_TRUE(channel);
        EXPECT_DOUBLE_EQ(Audio::recorder().of(AudioEventKind::Play).at(0).startMs, c.recorded);
        // When nothing is left to play, endsAfter is 0 and this step would turn the clock back, so
        // only the single millisecond below is taken.
        if (c.endsAfter > 1) {
            step(c.endsAfter - 1);
            EXPECT_TRUE(channel->isPlaying());
        }
        step(1);
        EXPECT_FALSE(channel->isPlaying());
    }
    // The last case's record is still there, because clearing happens at the top of the loop. Its
    // start is not 0, so the text form mentions it.
    EXPECT_NE(toString(Audio::recorder().of(AudioEventKind::Play).at(0)).find(" from="), std::string::npos);
}

TEST_F(Headless, TheEndNoticeWaitsForTheMainQueue) {
    int ended = 0;
    auto channel = Audio::play("pop_sound");
    channel->setEndHandler([&] { ++ended; });
    // The parts of step() are called separately here to look at the state between update() and
    // drain().
    rt::Clock::advance(durationOf("pop_sound"));
    Audio::update();
    EXPECT_FALSE(channel->isPlaying()); // over as soon as update saw it...
    EXPECT_EQ(ended, 0);                // ...but the game hears of it between frames
    rt::MainQueue::drain();
    EXPECT_EQ(ended, 1);
    auto ends = Audio::recorder().of(AudioEventKind::End, "pop_sound");
    ASSERT_EQ(ends.size(), 1u);
    // SetUp put the clock at 0 and the sound began there, so its end time equals its length.
    EXPECT_EQ(ends[0].atMs, durationOf("pop_sound"));
}

TEST_F(Headless, PlaybacksEndingInOneFrameAreNoticedInEndOrder) {
    std::vector<std::string> order;
    // Started in an order that differs from their lengths. The one long step below passes all
    // three ends, so a single update has to queue them by end time rather than by start order. The
    // handler copies the name because the loop variable is gone when it runs.
    for (auto name : {"done_sound", "pop_sound", "ding_sound"})
        Audio::play(name)->setEndHandler([&order, name] { order.push_back(name); });
    step(10000);
    EXPECT_EQ(order, (std::vector<std::string>{"pop_sound", "ding_sound", "done_sound"}));
}

TEST_F(Headless, AnEndHandlerCanPlayAgain) {
    int plays = 0;
    // The function captures itself by reference, so it has to outlive the handlers that were set
    // from it.
    std::function<void()> again = [&] {
        // The first and second end each start another play and the third sees plays at 3 and
        // stops, which makes three plays with the one started below.
        if (++plays < 3) Audio::play("pop_sound")->setEndHandler(again);
    };
    Audio::play("pop_sound")->setEndHandler(again);
    // A replay begins during the drain, at the current clock, so the next step of one length ends
    // it. Three steps are enough; the other seven show that nothing starts again.
    for (int i = 0; i < 10; ++i) step(durationOf("pop_sound"));
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Play, "pop_sound"), 3);
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(Headless, StopEndsAtOnceWithoutAnEndNotice) {
    int ended = 0;
    auto channel = Audio::play("music_sound", {.loops = Audio::kLoopForever});
    channel->setEndHandler([&] { ++ended; });
    step(500);
    EXPECT_TRUE(channel->stop());
    EXPECT_FALSE(channel->isPlaying());
    // The handle went dead with the first stop, so a second one reports false and adds no record.
    EXPECT_FALSE(channel->stop());
    // Runs far past the stop to catch a notice that was merely delayed.
    step(1e6);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Stop, "music_sound"), 1);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::End), 0);
}

// Stopping between the frame that saw the end and the queue drain: the end already happened.
TEST_F(Headless, StopAfterTheEndWasSeenDoesNotSwallowTheNotice) {
    int ended = 0;
    auto channel = Audio::play("pop_sound");
    channel->setEndHandler([&] { ++ended; });
    rt::Clock::advance(durationOf("pop_sound"));
    Audio::update();
    // update() has already ended the playback, so there is nothing left to stop. The false result
    // goes with a notice that stays in the queue and still runs.
    EXPECT_FALSE(channel->stop());
    rt::MainQueue::drain();
    EXPECT_EQ(ended, 1);
}

TEST_F(Headless, VolumeChangesWhilePlayingAndIsClamped) {
    auto channel = Audio::play("music_sound", {.loops = Audio::kLoopForever, .volume = 0.3});
    EXPECT_EQ(channel->volume(), 0.3);
    // Values are held to 0..1: 1.7 becomes 1 and -2 becomes 0, and the call still returns true.
    struct Case {
        double set, expect;
    } cases[] = {{0.5, 0.5}, {0, 0}, {1.7, 1}, {-2, 0}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_TRUE(channel->setVolume(c.set));
        EXPECT_EQ(channel->volume(), c.expect) << c.set;
    }
    auto changes = Audio::recorder().of(AudioEventKind::Volume, "music_sound");
    ASSERT_EQ(changes.size(), 5u);
    // The third change asked for 1.7, and the record holds the volume that was applied.
    EXPECT_EQ(changes[2].volume, 1);
    // Later changes leave the volume in the Play record as it was at the start.
    EXPECT_EQ(Audio::recorder().of(AudioEventKind::Play)[0].volume, 0.3);
    channel->stop();
    // Once stopped, the handle refuses a new volume and has none to report, and the refused call
    // is not recorded.
    EXPECT_FALSE(channel->setVolume(0.5));
    EXPECT_FALSE(channel->volume());
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Volume), 5);
}

TEST_F(Headless, StopAllStopsEveryPlaybackWithoutNotices) {
    int ended = 0;
    std::vector<SoundChannel> channels;
    for (auto name : {"music_sound", "walking_sound", "pop_sound"}) {
        // Three loops each, so all of them would have ended by themselves within the long step
        // below and called the handler.
        channels.push_back(*Audio::play(name, {.loops = 3}));
        channels.back().setEndHandler([&] { ++ended; });
    }
    EXPECT_EQ(Audio::playingCount(), 3);
    Audio::stopAll();
    EXPECT_EQ(Audio::playingCount(), 0);
    for (auto& c : channels) EXPECT_FALSE(c.isPlaying());
    step(1e6);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::StopAll), 1);
    EXPECT_TRUE(Audio::play("pop_sound")); // and the mixer goes on
}

TEST_F(Headless, AHandleToAFinishedPlaybackLeavesTheNextOneOnItsChannelAlone) {
    auto old = *Audio::play("pop_sound");
    step(durationOf("pop_sound"));
    auto fresh = *Audio::play("music_sound", {.loops = Audio::kLoopForever, .volume = 0.4});
    // The rest depends on this: on different channels the old handle could not reach the new
    // playback anyway.
    ASSERT_EQ(fresh.channel(), old.channel()); // the lowest free channel is reused
    // Handles compare by more than the channel number, which is the same for both.
    EXPECT_NE(fresh, old);
    bool oldHandlerRan = false;
    EXPECT_FALSE(old.isPlaying());
    // The handler is refused, not passed on to the playback that now holds the channel.
    EXPECT_FALSE(old.setEndHandler([&] { oldHandlerRan = true; }));
    EXPECT_FALSE(old.setVolume(1));
    EXPECT_FALSE(old.stop());
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_EQ(fresh.volume(), 0.4);
    // Calls through the dead handle were turned away before they could be recorded.
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::Stop) + Audio::recorder().count(AudioEventKind::Volume),
              0);
    fresh.stop();
    step(1e6);
    EXPECT_FALSE(oldHandlerRan);
    // A handle made without a playback answers like a finished one.
    EXPECT_FALSE(SoundChannel().isPlaying());
}

// SetUp calls settings() virtually, so this override is enough to start the same fixture's mixer
// with two channels.
class FewChannels : public HeadlessAudio {
    rt::AudioSettings settings() override {
        return {.soundFolder = audiotest::generatedSounds(), .channels = 2};
    }
};

TEST_F(FewChannels, MoreChannelsAreAddedWhenAllAreBusy) {
    EXPECT_EQ(Audio::channelCount(), 2);
    int ended = 0;
    std::vector<SoundChannel> channels;
    // A set, so two playbacks sharing a channel number would leave it short of 150.
    std::set<int> numbers;
    for (int i = 0; i < 150; ++i) {
        // The two sounds alternate and the loops run through 1, 2 and 3, so the ends are spread
        // over several times.
        auto c = Audio::play(i % 2 ? "pop_sound" : "ding_sound", {.loops = 1 + i % 3});
        ASSERT_TRUE(c) << i;
        c->setEndHandler([&] { ++ended; });
        channels.push_back(*c);
        numbers.insert(c->channel());
    }
    EXPECT_EQ(numbers.size(), 150u);
    EXPECT_GE(Audio::channelCount(), 150);
    EXPECT_EQ(Audio::playingCount(), 150);
    for (auto& c : channels) EXPECT_TRUE(c.isPlaying());
    // Three lengths of the longer sound cover the longest playback, so one frame has to deliver
    // all 150 notices.
    step(3 * durationOf("ding_sound"));
    EXPECT_EQ(ended, 150);
    EXPECT_EQ(Audio::playingCount(), 0);
}

TEST_F(Headless, RestartingDropsPendingNoticesAndOldHandles) {
    int ended = 0;
    auto old = *Audio::play("music_sound", {.loops = Audio::kLoopForever});
    Audio::play("pop_sound")->setEndHandler([&] { ++ended; });
    rt::Clock::advance(durationOf("pop_sound"));
    Audio::update(); // the notice is queued...
    // Started again without a shutdown in between, so start() itself has to retire the running
    // mixer.
    ASSERT_TRUE(Audio::start({.soundFolder = audiotest::generatedSounds()}));
    rt::MainQueue::drain(); // ...and belongs to a mixer that is gone
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Audio::playingCount(), 0);
    auto fresh = *Audio::play("music_sound", {.loops = Audio::kLoopForever});
    EXPECT_EQ(fresh.channel(), old.channel());
    // The new mixer hands out the same channel number, yet a handle from before the restart stays
    // dead.
    EXPECT_FALSE(old.stop());
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_TRUE(Audio::recorder().of(AudioEventKind::Stop).empty()); // start() cleared the log
}

TEST(AudioNotStarted, EverythingIsAQuietNoOp) {
    // Comes first so that the test holds whether or not a mixer was running.
    Audio::shutdown();
    EXPECT_FALSE(Audio::isStarted());
    EXPECT_FALSE(Audio::find("pop_sound"));
    EXPECT_FALSE(Audio::play("pop_sound"));
    Audio::stopAll();
    Audio::update();
    EXPECT_EQ(Audio::channelCount(), 0);
}

// The window's backend, on SDL's dummy driver (set by CTest): ends come from SDL_mixer's audio
// thread through the main queue, in wall-clock time.
class SdlBackend : public ::testing::Test {
  protected:
    // Starts with the default settings. A driver name that is not empty shows that a device was
    // opened, without which the tests below would not be about the device.
    void SetUp() override {
        ASSERT_TRUE(Audio::start());
        ASSERT_FALSE(Audio::driverName().empty());
    }

    // Built with the fixture, before SetUp runs, so the mixer is started on this window runtime
    // and not on the test's headless one.
    rt::Runtime window_{audiotest::windowRuntime()};
    // Drains the queue until `done`: the device plays in real time, as slowly as the machine lets it
    // (a notice that never comes leaves the test to ctest's time-out).
    static bool drainUntil(const std::function<bool()>& done) {
        while (!done()) {
            // The pause keeps the wait from spinning. Handlers run inside drain(), on the calling
            // thread, so `done` can read plain variables they set.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            rt::MainQueue::drain();
        }
        return true;
    }
};

TEST_F(SdlBackend, TheDeviceReportsTheEndOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    int ended = 0;
    std::thread::id endedOn;
    auto channel = Audio::play("pop_sound", {.loops = 2});
    ASSERT_TRUE(channel);
    // Notes the thread it runs on, to prove that the notice crossed over from the audio thread.
    channel->setEndHandler([&] {
        ++ended;
        endedOn = std::this_thread::get_id();
    });
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(drainUntil([&] { return ended > 0; }));
    const auto took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // A lower bound only, since a slow machine may take longer. The factor 0.8 allows for the
    // clock being read after play() and for early reports: a 120 ms sound played twice must take
    // 192 ms, which a single play could not.
    EXPECT_GE(took, 2 * Audio::find("pop_sound")->durationMs * 0.8); // both plays were played
    EXPECT_EQ(endedOn, mainThread);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(Audio::recorder().count(AudioEventKind::End), 0); // not recording unless asked
}

TEST_F(SdlBackend, APlaybackFromPastTheStartPlaysTheRestThenWholeRounds) {
    const double d = Audio::find("pop_sound")->durationMs;
    bool ended = false;
    auto channel = Audio::play("pop_sound", {.loops = 2, .startMs = d / 2});
    ASSERT_TRUE(channel);
    channel->setEndHandler([&] { ended = true; });
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(drainUntil([&] { return ended; }));
    const auto took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // For a 120 ms sound this asks for 144 ms, more than the half play or one whole play alone
    // would take.
    EXPECT_GE(took, 1.5 * d * 0.8) << "half a play, then a whole one";
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SdlBackend, AStoppedPlaybacksLateNoticeDoesNotEndTheNextOneOnItsChannel) {
    auto music = *Audio::play("music_sound", {.loops = Audio::kLoopForever});
    music.stop(); // SDL_mixer reports the halt; the notice is now in the queue
    bool doneEnded = false;
    auto done = *Audio::play("done_sound");
    // Without the shared channel the stale notice could not be mistaken for the new sound's.
    ASSERT_EQ(done.channel(), music.channel());
    done.setEndHandler([&] { doneEnded = true; });
    // Takes in the notice of the halted music, which must not mark the new playback as over.
    rt::MainQueue::drain();
    EXPECT_TRUE(done.isPlaying());
    EXPECT_FALSE(doneEnded);
    // The new sound's own notice must still get through after the stale one was dropped.
    EXPECT_TRUE(drainUntil([&] { return doneEnded; }));
}

TEST(AudioWithoutDevice, GoesOnSilentlyWithClockTimedEnds) {
    audiotest::LogCatcher log;
    rt::Runtime window(audiotest::windowRuntime());
    bool ok = false;
    {
        // The variable holds for this block only, so just start() sees the driver that does not
        // exist.
        testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
        ok = Audio::start();
    }
    // False says that the start was not a full success, but the mixer is up and takes plays.
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Audio::isStarted());
    EXPECT_EQ(Audio::driverName(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind from position 0 makes this a test of the line's beginning.
    EXPECT_EQ(log.lines[0].rfind("[RUNTIME]: audio: no sound device (", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("nosuchdriver"), std::string::npos) << log.lines[0];

    rt::Clock::reset();
    int ended = 0;
    auto channel = Audio::play("ding_sound", {.loops = 2});
    ASSERT_TRUE(channel);
    channel->setEndHandler([&] { ++ended; });
    // With no device to report the end, advancing the clock by two lengths is what makes it due.
    rt::Clock::advance(2 * Audio::find("ding_sound")->durationMs);
    Audio::update();
    rt::MainQueue::drain();
    EXPECT_EQ(ended, 1);
    Audio::shutdown();
}

TEST(AudioLibrary, ASoundWhoseFileIsMissingIsLeftOutAndTheRestLoad) {
    audiotest::ScratchDir dir;
    // Copied under another name, so the sound can be found only through the index's file entry.
    std::filesystem::copy_file(audiotest::generatedSounds() / "pop_sound.wav", dir.path() / "pop.wav");
    dir.write("sounds.json", R"({"format": "shopgame-sounds", "version": 1, "sounds": [
        {"name": "pop_sound", "file": "pop.wav", "durationMs": 120},
        {"name": "gone_sound", "file": "gone.wav", "durationMs": 100}]})");
    audiotest::LogCatcher log;
    // False because one sound was lost, although the mixer runs and plays the other.
    EXPECT_FALSE(Audio::start({.soundFolder = dir.path()}));
    EXPECT_EQ(Audio::soundNames(), std::vector<std::string>{"pop_sound"});
    EXPECT_FALSE(Audio::play("gone_sound"));
    EXPECT_TRUE(Audio::play("pop_sound"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("gone.wav"), std::string::npos) << log.lines[0];
    Audio::shutdown();
}

} // namespace
