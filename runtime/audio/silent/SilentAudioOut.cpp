/*
 * Keeps just two numbers, the sounds loaded and the channels available, and accepts or refuses a
 * play request by them.
 */
#include "runtime/audio/silent/SilentAudioOut.h"

#include "runtime/core/Log.h"

#include <system_error>

namespace rt {

std::optional<int> SilentAudioOut::loadSound(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::error("audio: cannot load " + file.string() + ": no such file");
        return std::nullopt;
    }
    // Ids count up from 0, so play can test one against sounds_ alone.
    return sounds_++;
}

bool SilentAudioOut::setChannelCount(int count) {
    if (count > channelCount_) channelCount_ = count;
    return true;
}

bool SilentAudioOut::play(int channel, int sound, int, std::uint64_t, double) {
    return channel >= 0 && channel < channelCount_ && sound >= 0 && sound < sounds_;
}

} // namespace rt
