#pragma once
// A handle to one playback, returned by Audio::play. Copyable and cheap; it does not own the
// playback. Once that playback has ended or been stopped the handle is stale: every call on it
// does nothing and reports false, even when its mixing channel now plays something newer.
#include <cstdint>
#include <functional>
#include <optional>

namespace rt {

class SoundChannel {
  public:
    // A handle to nothing (always stale).
    SoundChannel() = default;

    bool isPlaying() const;
    // Stops the playback at once; its end handler is dropped, not called. False when stale.
    bool stop();
    // 0..1 (clamped), heard at once. False when stale.
    bool setVolume(double volume);
    std::optional<double> volume() const;
    // Called once, on the main thread between frames, when the playback finishes by itself
    // (after its last loop); never after stop or stopAll. Replaces an earlier handler. The
    // handler may play, stop or restart sounds. False when stale.
    bool setEndHandler(std::function<void()> handler);

    // The mixing channel, and the playback's number: unique for the whole run, so two handles
    // are equal exactly when they name the same playback.
    int channel() const { return channel_; }
    std::uint64_t playback() const { return playback_; }
    friend bool operator==(const SoundChannel&, const SoundChannel&) = default;

  private:
    friend class Audio;
    SoundChannel(int channel, std::uint64_t playback) : channel_(channel), playback_(playback) {}

    int channel_ = -1;
    std::uint64_t playback_ = 0;
};

} // namespace rt
