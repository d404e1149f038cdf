/*
 * Forwards each handle call to the Audio function of the same name, passing the handle itself; no
 * playback state is looked up or kept here.
 */
#include "runtime/audio/SoundChannel.h"

#include "runtime/audio/Audio.h"

namespace rt {

bool SoundChannel::isPlaying() const { return Audio::isPlaying(*this); }
bool SoundChannel::stop() { return Audio::stop(*this); }
bool SoundChannel::setVolume(double volume) { return Audio::setVolume(*this, volume); }
std::optional<double> SoundChannel::volume() const { return Audio::volume(*this); }
bool SoundChannel::setEndHandler(std::function<void()> handler) {
    return Audio::setEndHandler(*this, std::move(handler));
}

} // namespace rt
