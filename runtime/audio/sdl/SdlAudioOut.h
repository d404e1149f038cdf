#pragma once
// Sound output through SDL_mixer: 44.1 kHz stereo, 16-bit, one SDL_mixer channel per mixer
// channel. Sounds are decoded into memory when loaded (WAV; converted to the device format).
//
// SDL_mixer is process-wide, so at most one SdlAudioOut is open at a time. The end of a playback
// is reported from SDL_mixer's channel-finished hook, which runs on the audio thread (natural
// end) or inside halt()/play() (a halted playback).
#include "runtime/audio/AudioOut.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace rt {

struct SdlAudioOptions {
    // The SDL audio driver to force ("dummy" for headless runs); empty lets SDL choose (it honours
    // SDL_AUDIODRIVER).
    std::string driver{};
};

class SdlAudioOut final : public AudioOut {
  public:
    // nullptr, with the reason in `error` (nothing logged), when the audio subsystem or the device
    // cannot be opened, or another SdlAudioOut is open.
    static std::unique_ptr<SdlAudioOut> open(const SdlAudioOptions& options, std::string& error);
    // Halts everything, frees the sounds, closes the device.
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    std::string driverName() const override { return driver_; }
    std::optional<int> loadSound(const std::filesystem::path& file) override;
    bool setChannelCount(int count) override;
    int channelCount() const override;
    bool play(int channel, int sound, int repeats, std::uint64_t token, double fromMs) override;
    void halt(int channel) override;
    void setVolume(int channel, double volume) override;
    void setFinishedListener(FinishedListener listener) override;

  private:
    SdlAudioOut(std::string driver, bool forcedDriver);
    static void channelFinished(int channel);
    // `whole` from `fromMs` on, held for `channel`, whose previous tail goes (it must be halted).
    Mix_Chunk* tail(int channel, Mix_Chunk& whole, double fromMs);

    std::string driver_;
    bool forcedDriver_;
    std::vector<Mix_Chunk*> chunks_; // owned; freed in the destructor
    // Per channel, the tail of a sound played from past its start: a chunk over the sound's own
    // samples (it frees none), replaced only after its channel was halted.
    std::vector<std::unique_ptr<Mix_Chunk>> tails_;
    int channelCount_ = 0;

    // Shared with the audio thread: the token of each channel's current playback and the listener.
    // Lock order: SDL_mixer's own lock (held around the hook), then this one.
    std::mutex mutex_;
    std::vector<std::uint64_t> tokens_;
    FinishedListener listener_;
};

} // namespace rt
