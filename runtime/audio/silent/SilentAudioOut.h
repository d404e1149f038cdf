#pragma once
// An output that plays nothing: the fall-back when no sound device opens, so the game and its
// end notices (timed by the clock) go on. A sound "loads" when its file exists.
#include "runtime/audio/AudioOut.h"

namespace rt {

class SilentAudioOut final : public AudioOut {
  public:
    std::string driverName() const override { return {}; }
    std::optional<int> loadSound(const std::filesystem::path& file) override;
    bool setChannelCount(int count) override;
    int channelCount() const override { return channelCount_; }
    bool play(int channel, int sound, int repeats, std::uint64_t token, double fromMs) override;
    void halt(int) override {}
    void setVolume(int, double) override {}
    void setFinishedListener(FinishedListener) override {}

  private:
    int sounds_ = 0;
    int channelCount_ = 0;
};

} // namespace rt
