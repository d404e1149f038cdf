#pragma once
// What the mixer (Audio) asks of a sound output: numbered channels that play loaded sounds.
// Implementations: sdl/SdlAudioOut (SDL_mixer on a real device or SDL's dummy driver) and
// silent/SilentAudioOut (plays nothing; the fall-back when no device opens).
// Main thread only, except the finished listener (see there).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rt {

class AudioOut {
  public:
    // A playback on `channel` ended, by itself or through halt(); `token` is what play() got.
    // May run on the output's own thread, or inside halt() or play() on the caller's thread:
    // it must only hand the news on (post it), never call back into the output.
    using FinishedListener = std::function<void(int channel, std::uint64_t token)>;

    virtual ~AudioOut() = default;

    // The driver in use ("pulseaudio", "dummy"); empty for an output that plays nothing.
    virtual std::string driverName() const = 0;
    // An id for play(), or nullopt with one error line when the file cannot be used.
    virtual std::optional<int> loadSound(const std::filesystem::path& file) = 0;
    // Channels are numbered 0..count-1. Only grows; false (with an error line) when it cannot.
    virtual bool setChannelCount(int count) = 0;
    virtual int channelCount() const = 0;
    // Starts `sound` `fromMs` into it (0: its beginning) on `channel`, first halting whatever
    // plays there. `repeats` is the number of extra plays after the first, each of the same part;
    // -1 repeats until halted.
    virtual bool play(int channel, int sound, int repeats, std::uint64_t token, double fromMs) = 0;
    // Does nothing on a channel that is not playing.
    virtual void halt(int channel) = 0;
    // 0..1, kept by the channel across plays.
    virtual void setVolume(int channel, double volume) = 0;
    // Replaces the listener; an empty one stops the notices.
    virtual void setFinishedListener(FinishedListener listener) = 0;
};

} // namespace rt
