#pragma once
// The game's sound mixer: library sounds by name (SoundLibrary), played on numbered mixing
// channels, each playback reached through a SoundChannel handle. The mixer belongs to the current
// runtime. Main thread only.
//
// Backends, as the runtime's backend (RuntimeOptions::backend) has it:
//   Window    SDL_mixer on the device SDL picks (SDL_AUDIODRIVER is honoured). A playback ends
//             when the device has played it; SDL_mixer reports that on its audio thread and the
//             notice is posted to the runtime's main queue.
//   Headless  SDL_mixer forced onto SDL's dummy driver, and a recorder of every request. Ends
//             follow the virtual clock rt::Clock: a playback started at t with a sound of d ms
//             and n plays ends at the first update() at or after t + n*d. The device copy loops
//             until then, so it never ends on its own.
// When no device opens, either backend logs one error line and goes on silently with ends timed
// by rt::Clock, so the game behaves the same without sound.
//
// Each frame, in this order: advance rt::Clock, call Audio::update(), then rt::MainQueue::drain().
// End handlers run inside drain (Window: the frame after the device finished; Headless: the frame
// whose update saw the end).
//
// A playback that starts at startMs > 0 ends that much earlier.
// Loop counts: 0 and 1 play once, n > 1 plays n times in a row, kLoopForever (the largest int)
// repeats until stopped; a negative count plays once.
// Channels: starts with AudioSettings::channels and doubles whenever all are busy, up to
// kMaxChannels. A channel is free again once its playback has ended (its notice delivered) or
// been stopped.
#include "runtime/audio/AudioRecorder.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/audio/SoundLibrary.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct AudioSettings {
    // Empty: the runtime's sound folder (RuntimeOptions::soundFolder).
    std::filesystem::path soundFolder{};
    int channels = 16; // mixing channels to start with
    // Keep the recorder's log. nullopt: on for a headless runtime, off for a window.
    std::optional<bool> record{};
    // How many of the most recent events the recorder keeps; a test that reads more asks for more.
    std::size_t recordLimit = AudioRecorder::kDefaultLimit;
};

struct PlayOptions {
    int loops = 0;
    double volume = 1.0; // 0..1, clamped
    // Where the first play begins, in ms into the sound (clamped to its length); later plays of
    // the same playback start from the beginning. Under device timing those follow on the frame
    // after the first one ends.
    double startMs = 0;
};

class Audio {
  public:
    static constexpr int kLoopForever = INT_MAX;
    static constexpr int kMaxChannels = 1024;

    // Opens the output and loads every sound of the library. Restarts when already started.
    // False, with an error line per problem, when the library or a sound could not be loaded or
    // the device did not open; the mixer is running anyway (with what loaded, or silently).
    static bool start(const AudioSettings& settings = {});
    // Stops everything and closes the output; pending end notices are dropped.
    static void shutdown();
    static bool isStarted();

    // nullopt when the library has no such (playable) sound, or the mixer is not started.
    static std::optional<SoundInfo> find(std::string_view name);
    static std::vector<std::string> soundNames();

    // Starts the sound (from options.startMs) on a free channel. nullopt when the name is unknown
    // (recorded as Missing; the caller logs) or no channel can be had (with an error line).
    static std::optional<SoundChannel> play(std::string_view name, const PlayOptions& options = {});
    // Stops every playback; their end handlers are dropped.
    static void stopAll();
    // Once per frame; see the order above.
    static void update();

    // Kept across restarts; start() clears it.
    static AudioRecorder& recorder();
    // The SDL driver in use ("dummy" when headless); empty when running silently.
    static std::string driverName();
    static int channelCount();
    static int playingCount();

  private:
    friend class SoundChannel;
    static bool isPlaying(const SoundChannel& handle);
    static bool stop(const SoundChannel& handle);
    static bool setVolume(const SoundChannel& handle, double volume);
    static std::optional<double> volume(const SoundChannel& handle);
    static bool setEndHandler(const SoundChannel& handle, std::function<void()> handler);
};

} // namespace rt
