#pragma once
// The game's only sound player: library sounds by name (all end in "_sound"), one master volume for
// every channel, the endless music, the sound switch, and one helper per effect.
//
// Rules of PlaySound:
//   - "music_sound" always plays with kMusicRepeats, whatever was asked;
//   - a sound started with more than one repeat is busy until it ends or is stopped by name, and a
//     busy sound is not started again (so the music never doubles);
//   - a sound started with 0 or 1 repeats may start again while it plays: the playbacks overlap and
//     only the newest one is reachable by StopSound;
//   - a name the library lacks logs "[SOUND]: Nu exista sunetul >name< in librarie!" on every request.
// The effect helpers play only while Repository::soundStatus is on; PlaySound ignores the switch.
#include "runtime/audio/SoundChannel.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {
class Event;
}

namespace cls::sound {

// Raised by SetVolume for a value outside 0 to 1, after the volume was set to 0.5.
class VolumeError : public std::invalid_argument {
  public:
    VolumeError() : std::invalid_argument("Volume Value Should be Between 0 and 1 : Volume set to 0.5") {}
};

class MusicSound {
  public:
    MusicSound() = delete;

    static constexpr int kMusicRepeats = 2147483647;
    static constexpr const char* kMusic = "music_sound";

    // Sets the master volume for every sound, playing ones at once. Throws VolumeError (after
    // setting 0.5) for a value outside 0 to 1.
    static void SetVolume(double value);
    static double volume() { return volume_; }
    static void PlaySound(std::string_view soundName, int nrOfRepeats = 0);
    // Without a name every sound stops (busy flags stay as they are).
    static void StopSound(std::string_view soundName = {});
    // The click handler of every sound button: a clip showing sound on at frame 1, off at frame 2.
    // Changes the volume and the stored switch; never starts or stops a sound.
    static void changeSoundState(rt::Event& event);

    static void addMusic() { PlaySound(kMusic); }
    static void btnClickSound() { effect("gamebutton_sound", 0); }
    static void btnClickSound2() { effect("gamebutton2_sound", 0); }
    static void doneSound() { effect("done_sound", 0); }
    static void stersSound() { effect("sters_sound", 0); }
    static void dusSound() { effect("dus_sound", 0); }
    static void walkingSound(int repeats = 0) { effect("walking_sound", repeats); }
    static void popSound(int repeats = 0) { effect("pop_sound", repeats); }
    static void helloSound(int repeats = 0) { effect("hello_sound", repeats); }
    static void doorsSound(int repeats = 0) { effect("doors_sound", repeats); }
    static void dingSound(int repeats = 0) { effect("ding_sound", repeats); }
    static void dongSound(int repeats = 0) { effect("dong_sound", repeats); }
    static void chitantaSound(int repeats = 0) { effect("chitanta_sound", repeats); }
    static void noneedSound(int repeats = 0) { effect("noneed_sound", repeats); }
    static void swipeSound(int repeats = 0) { effect("swipe_sound", repeats); }
    static void swooshSound(int repeats = 0) { effect("swoosh_sound", repeats); }
    static void cremaSound(int repeats = 0) { effect("crema_sound", repeats); }
    static void yeySound(int repeats = 0) { effect("yey_sound", repeats); }

    static void stopWalkingSound() { StopSound("walking_sound"); }
    static void stopStersSound() { StopSound("sters_sound"); }
    static void stopDusSound() { StopSound("dus_sound"); }

    static void playMusic() { SetVolume(0.3); }
    static void silenceMusic() { SetVolume(0); }

    // For checks: whether the sound is marked busy, and the channel of its latest start.
    static bool isBusy(std::string_view soundName);
    static rt::SoundChannel channelOf(std::string_view soundName);

    // Forgets channels, flags and the volume: a new run in the same process, as tests make.
    static void reset();

  private:
    static void effect(std::string_view soundName, int repeats);

    struct Track {
        rt::SoundChannel channel;
        bool busy = false;
        int repeats = 0; // recorded only for counts above 1
    };

    inline static double volume_ = 1;
    // Created on the first play, like the shared volume transform that goes with it.
    inline static bool started_ = false;
    inline static std::map<std::string, Track, std::less<>> tracks_;
    // Names found in the library; a missing one is looked up again on every request.
    inline static std::map<std::string, bool, std::less<>> cache_;
};

} // namespace cls::sound
