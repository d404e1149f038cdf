/*
 * Exercises the sound helpers against a started audio runtime and judges them by the events its
 * recorder collected. Each test begins with a reset shell, a reset clock and an emptied main
 * queue, and moves time forward with step(). The helpers share static state (the sound switch, the
 * master volume and a busy mark for repeated sounds), so the order of calls within a test decides
 * what a later request does. Log lines are checked too, because a request for an unknown sound
 * shows up there and not among the plays.
 */
#include "ShellFixture.h"
#include "cls/sound/MusicSound.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

using cls::data::Repository;
using cls::sound::MusicSound;
using rt::AudioEventKind;

namespace {

class MusicSoundTest : public ::testing::Test {
  protected:
    // Audio starts last, on a clock already reset and a queue already emptied. If the assertion
    // fails, googletest skips the test body.
    void SetUp() override {
        shelltest::resetShellState();
        rt::Clock::reset();
        rt::MainQueue::drain();
        ASSERT_TRUE(rt::Audio::start());
    }
    // Audio shuts down before the queue is drained, so work left queued by the shutdown runs here
    // and not in the next test.
    void TearDown() override {
        rt::Audio::shutdown();
        rt::MainQueue::drain();
        shelltest::resetShellState();
    }
    static rt::AudioRecorder& rec() { return rt::Audio::recorder(); }
    // The clock moves first because the audio update needs the new time to notice that a playback
    // has ended. Draining last runs what the update queued before the test looks at the results.
    static void step(double ms) {
        rt::Clock::advance(ms);
        rt::Audio::update();
        rt::MainQueue::drain();
    }
    // The name must be in the library, since the result of find() is dereferenced straight away.
    static double durationOf(const std::string& name) { return rt::Audio::find(name)->durationMs; }

    shelltest::LogCatcher log;
};

} // namespace

TEST_F(MusicSoundTest, EachHelperPlaysItsLibrarySound) {
    struct Case {
        const char* sound;
        std::function<void()> play;
        // Loop count the recorded play must carry. Helpers that take no count give 0, except the
        // music.
        int loops;
    };
    const std::vector<Case> cases = {
        {"music_sound", [] { MusicSound::addMusic(); }, MusicSound::kMusicRepeats},
        {"gamebutton_sound", [] { MusicSound::btnClickSound(); }, 0},
        {"gamebutton2_sound", [] { MusicSound::btnClickSound2(); }, 0},
        {"done_sound", [] { MusicSound::doneSound(); }, 0},
        {"sters_sound", [] { MusicSound::stersSound(); }, 0},
        {"dus_sound", [] { MusicSound::dusSound(); }, 0},
        {"walking_sound", [] { MusicSound::walkingSound(3); }, 3},
        {"pop_sound", [] { MusicSound::popSound(); }, 0},
        {"hello_sound", [] { MusicSound::helloSound(); }, 0},
        {"doors_sound", [] { MusicSound::doorsSound(); }, 0},
        {"ding_sound", [] { MusicSound::dingSound(); }, 0},
        {"dong_sound", [] { MusicSound::dongSound(); }, 0},
        {"chitanta_sound", [] { MusicSound::chitantaSound(); }, 0},
        {"noneed_sound", [] { MusicSound::noneedSound(); }, 0},
        {"swipe_sound", [] { MusicSound::swipeSound(); }, 0},
        {"swoosh_sound", [] { MusicSound::swooshSound(); }, 0},
        {"crema_sound", [] { MusicSound::cremaSound(); }, 0},
        {"yey_sound", [] { MusicSound::yeySound(2); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        // Dropping earlier events makes the size check below speak for this helper alone. Repeated
        // sounds may still be busy here, but no two rows share a sound, so none blocks another.
        rec().clear();
        c.play();
        auto plays = rec().of(AudioEventKind::Play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].sound, c.sound);
        EXPECT_EQ(plays[0].loops, c.loops);
        EXPECT_DOUBLE_EQ(plays[0].volume, 1);
    }
    // An unknown sound name would have written a line, so an empty log confirms that all the names
    // were found.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MusicSoundTest, EffectsFollowTheSwitchWhileADirectPlayDoesNot) {
    Repository::soundStatus = false;
    MusicSound::btnClickSound();
    MusicSound::dingSound();
    MusicSound::addMusic(); // the music helper plays whatever the switch says
    MusicSound::PlaySound("pop_sound");
    auto plays = rec().of(AudioEventKind::Play);
    // Four requests leave two plays: the switch drops both effects, and the other two keep their
    // order.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].sound, "music_sound");
    EXPECT_EQ(plays[1].sound, "pop_sound");
    EXPECT_DOUBLE_EQ(plays[1].volume, 1);
}

TEST_F(MusicSoundTest, RepeatedSoundsAreBusyUntilTheyEndOrStop) {
    // Counts of 0 or 1 overlap.
    MusicSound::btnClickSound2();
    MusicSound::btnClickSound2();
    EXPECT_EQ(rec().count(AudioEventKind::Play, "gamebutton2_sound"), 2);
    EXPECT_FALSE(MusicSound::isBusy("gamebutton2_sound"));

    // A count above 1 starts once per walk.
    MusicSound::walkingSound(3);
    MusicSound::walkingSound(3);
    // The second request is ignored, not queued: the count stays at 1 while the first walk is
    // busy.
    EXPECT_EQ(rec().count(AudioEventKind::Play, "walking_sound"), 1);
    EXPECT_TRUE(MusicSound::isBusy("walking_sound"));
    MusicSound::stopWalkingSound();
    EXPECT_FALSE(MusicSound::isBusy("walking_sound"));
    MusicSound::walkingSound(3);
    EXPECT_EQ(rec().count(AudioEventKind::Play, "walking_sound"), 2);

    // The end of the playback frees it too.
    step(3 * durationOf("walking_sound") + 1);
    // One End covers the whole playback, not one per loop, and the walk that was stopped earlier
    // added none.
    EXPECT_EQ(rec().count(AudioEventKind::End, "walking_sound"), 1);
    EXPECT_FALSE(MusicSound::isBusy("walking_sound"));
    MusicSound::walkingSound(3);
    // The recorder was not cleared, so this counts the first walk, the one after the stop and the
    // one after the end.
    EXPECT_EQ(rec().count(AudioEventKind::Play, "walking_sound"), 3);
}

TEST_F(MusicSoundTest, TheMusicIsForcedEndlessAndNeverDoubles) {
    MusicSound::PlaySound("music_sound", 0);
    MusicSound::addMusic();
    MusicSound::addMusic();
    auto plays = rec().of(AudioEventKind::Play, "music_sound");
    ASSERT_EQ(plays.size(), 1u);
    // The 0 passed to PlaySound was replaced by the largest 32-bit signed integer. That count is
    // above 1, so the sound is busy and both addMusic() calls do nothing.
    EXPECT_EQ(plays[0].loops, 2147483647);
    step(60'000);
    EXPECT_TRUE(MusicSound::channelOf("music_sound").isPlaying());
    // Stopping everything leaves the busy flag: the music is not started again.
    MusicSound::StopSound();
    EXPECT_EQ(rec().count(AudioEventKind::StopAll), 1);
    MusicSound::addMusic();
    EXPECT_EQ(rec().count(AudioEventKind::Play, "music_sound"), 1);
}

TEST_F(MusicSoundTest, AMissingSoundIsReportedOnEveryRequest) {
    MusicSound::PlaySound("nope_sound");
    MusicSound::PlaySound("nope_sound", 3);
    EXPECT_EQ(log.lines, std::vector<std::string>(2, "[SOUND]: Nu exista sunetul >nope_sound< in librarie!"));
    EXPECT_EQ(rec().count(AudioEventKind::Play), 0);
    // A count of 3 would normally mark the sound busy, but the mark must not be set when nothing
    // started.
    EXPECT_FALSE(MusicSound::isBusy("nope_sound"));
    // Stopping a name that was never played must simply return; the test passes if nothing is
    // thrown.
    MusicSound::StopSound("never_played_sound");
}

TEST_F(MusicSoundTest, TheMasterVolumeReachesEveryChannel) {
    MusicSound::addMusic();
    MusicSound::walkingSound(5);
    MusicSound::SetVolume(0.3);
    auto changes = rec().of(AudioEventKind::Volume);
    // One change for each of the two playing channels.
    ASSERT_EQ(changes.size(), 2u);
    for (const auto& c : changes) EXPECT_DOUBLE_EQ(c.volume, 0.3);
    EXPECT_DOUBLE_EQ(*MusicSound::channelOf("music_sound").volume(), 0.3);
    // New sounds start at the master volume.
    MusicSound::popSound();
    EXPECT_DOUBLE_EQ(rec().of(AudioEventKind::Play, "pop_sound").at(0).volume, 0.3);
}

TEST_F(MusicSoundTest, AVolumeOutsideZeroToOneIsSetToHalfAndRaised) {
    MusicSound::addMusic();
    for (double bad : {1.5, -0.1}) {
        SCOPED_TRACE(bad);
        // Going back to 1 first proves that the 0.5 below comes from this round and was not left
        // by the previous one.
        MusicSound::SetVolume(1);
        try {
            MusicSound::SetVolume(bad);
            ADD_FAILURE() << "no error raised";
        } catch (const cls::sound::VolumeError& e) {
            EXPECT_STREQ(e.what(), "Volume Value Should be Between 0 and 1 : Volume set to 0.5");
        }
        // The error does not leave the old volume in place: both the master value and the playing
        // channel are already at 0.5 when the caller catches it.
        EXPECT_DOUBLE_EQ(MusicSound::volume(), 0.5);
        EXPECT_DOUBLE_EQ(*MusicSound::channelOf("music_sound").volume(), 0.5);
    }
    // The bounds themselves are in range, and reach the playing channel as they are.
    for (double edge : {0.0, 1.0}) {
        SCOPED_TRACE(edge);
        EXPECT_NO_THROW(MusicSound::SetVolume(edge));
        EXPECT_DOUBLE_EQ(MusicSound::volume(), edge);
        EXPECT_DOUBLE_EQ(*MusicSound::channelOf("music_sound").volume(), edge);
    }
}

TEST_F(MusicSoundTest, TheSoundSwitchChangesVolumeAndStoreButNoSound) {
    shelltest::ScratchDir dir;
    rt::Store::setFolder(dir.path());
    // The store name is this ID without its dots, so the checks below expect "airabc".
    cls::utils::AppInfo::GameID = "air.a.b.c";
    auto stage = rt::make<rt::Stage>();
    stage->addChild(rt::make<cls::utils::Cookie>());
    MusicSound::addMusic();

    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 2;
    // With no automatic playback, the frame changes only when the click handler moves it: frame 2
    // for off, frame 1 for on.
    timeline->autoPlay = false;
    auto button = rt::make<rt::MovieClip>(timeline);
    button->addEventListener(rt::EventType::Click, MusicSound::changeSoundState);
    stage->addChild(button);
    // Forgets the play made by addMusic(), so the zero counts at the end cover the two clicks
    // alone.
    rec().clear();
    log.lines.clear();

    rt::MouseEvent off(std::string(rt::EventType::Click), 0, 0);
    button->dispatchEvent(off);
    EXPECT_FALSE(Repository::soundStatus);
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(MusicSound::volume(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[SOUND]: Sound OFF!",
                                                   "[COOKIE]: WRITE value *soundStatus* status: false",
                                                   "[COOKIE]: SAVE all cookies: *airabc"}));
    EXPECT_EQ(rt::Store::open("airabc")->getBool("soundStatus"), false);

    rt::MouseEvent on(std::string(rt::EventType::Click), 0, 0);
    button->dispatchEvent(on);
    EXPECT_TRUE(Repository::soundStatus);
    EXPECT_EQ(button->currentFrame(), 1);
    // Switching on sets 0.3, not the full volume of 1 that plays have by default.
    EXPECT_DOUBLE_EQ(MusicSound::volume(), 0.3);
    EXPECT_EQ(rt::Store::open("airabc")->getBool("soundStatus"), true);

    // The switch silences by volume alone. The music keeps its channel through both clicks, so it
    // is still playing when the volume returns.
    EXPECT_EQ(rec().count(AudioEventKind::Play), 0);
    EXPECT_EQ(rec().count(AudioEventKind::Stop), 0);
    EXPECT_EQ(rec().count(AudioEventKind::StopAll), 0);
    EXPECT_TRUE(MusicSound::channelOf("music_sound").isPlaying());
}
