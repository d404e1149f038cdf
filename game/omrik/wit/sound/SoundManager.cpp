/*
 * Plays one looping music and a map of sound effects, each recorded with its channel and start
 * time. start() creates the records, positionMs() works out from the clock how far they have got,
 * and end handlers remove finished effects or restart the music. Effects started by name and those
 * handed over by a SoundObject both pass through store(), which attaches the handler. Muting stops
 * the music but leaves running effects going at volume 0.
 */
#include "omrik/wit/sound/SoundManager.h"

#include "omrik/wit/sound/SoundObject.h"
#include "omrik/wit/utils/FrameLoop.h"

#include "runtime/audio/Audio.h"

#include <algorithm>
#include <limits>

namespace omrik::wit::sound {

SoundManager::~SoundManager() {
    musicChannel_.channel.stop();
    for (auto& [key, playing] : playingSounds_) playing.channel.stop();
}

double SoundManager::Playing::positionMs() const {
    double played = utils::clockMs() - startedMs;
    // The clock runs on after a sound has ended, so the position is capped at the sound's length
    // when that is known.
    if (auto info = rt::Audio::find(sound)) played = std::min(played, info->durationMs);
    return std::max(played, 0.0);
}

SoundManager::Playing SoundManager::start(std::string_view sound, double volume, double fromMs) {
    Playing playing;
    playing.sound = std::string(sound);
    // Backdating the start makes positions count from the sound's beginning: resumed at 1200 when
    // the clock reads 5000, startedMs is 3800, and at 5500 the position is 1700.
    playing.startedMs = utils::clockMs() - fromMs;
    if (auto channel = rt::Audio::play(sound, {.loops = 0, .volume = volume, .startMs = fromMs}))
        playing.channel = *channel;
    return playing;
}

void SoundManager::addMusic(std::string sound) {
    music_ = std::move(sound);
    playMusic();
}

void SoundManager::playMusic() {
    if (music_.empty()) return;
    musicChannel_.channel.stop();
    musicChannel_ = start(music_, musicVolume_, musicPosition_);
    // Reset only after start() has used it, so that the next round begins at 0 and not at the
    // resume point.
    musicPosition_ = 0;
    musicChannel_.channel.setEndHandler([weak = weak()] {
        if (auto self = weak.lock()) self->playMusic(); // round again from the start
    });
}

void SoundManager::stopMusic() {
    // Stopping music that is already silent must not overwrite the position kept by the earlier
    // stop.
    if (musicChannel_.channel.isPlaying()) musicPosition_ = musicChannel_.positionMs();
    musicChannel_.channel.stop();
}

void SoundManager::play(std::string_view sound, bool overwritte) {
    if (mute_) return;
    Key key{std::string(sound)};
    if (!overwritte && playingSounds_.contains(key)) return;
    stop(key);
    Playing playing = start(sound, volume_);
    if (!playing.channel.isPlaying()) return; // a sound the library lacks: nothing to keep
    auto channel = playing.channel;
    // Recorded before store() is called, so store() finds the same channel, keeps the name and
    // start time, and just adds the end handler.
    playingSounds_[key] = std::move(playing);
    store(key, channel);
}

void SoundManager::play(SoundObject& queue) { queue.play(*this); }

double SoundManager::stop(const Key& sound) {
    auto it = playingSounds_.find(sound);
    if (it == playingSounds_.end()) return std::numeric_limits<double>::quiet_NaN();
    // Read before the erase, which destroys the record.
    double position = it->second.positionMs();
    it->second.channel.stop();
    playingSounds_.erase(it);
    return position;
}

void SoundManager::store(Key sound, rt::SoundChannel channel, std::function<void()> onEnd) {
    if (!channel.isPlaying()) return;
    auto& playing = playingSounds_[sound];
    // A playback not recorded yet, such as a queue's next sound, is timed from now.
    if (playing.channel != channel) {
        playing.channel = channel;
        playing.startedMs = utils::clockMs();
    }
    channel.setEndHandler([weak = weak(), sound, channel, onEnd = std::move(onEnd)] {
        auto self = weak.lock();
        if (!self) return;
        auto it = self->playingSounds_.find(sound);
        // The channel is compared because a newer playback may have taken this key, and a late end
        // notice must not remove it. The erase comes before onEnd, since a queue's onEnd stores
        // its next sound under the same key.
        if (it != self->playingSounds_.end() && it->second.channel == channel) self->playingSounds_.erase(it);
        if (onEnd) onEnd();
    });
}

void SoundManager::stopAllSFX() {
    // The map is emptied before any channel stops, so code run by a stop finds no entries left;
    // clear() is there because a moved-from map has no guaranteed content.
    auto playing = std::move(playingSounds_);
    playingSounds_.clear();
    for (auto& [key, p] : playing) p.channel.stop();
}

void SoundManager::setVolume(double v) {
    volume_ = v;
    for (auto& [key, p] : playingSounds_) p.channel.setVolume(v);
}

void SoundManager::setMusicVolume(double v) {
    musicVolume_ = v;
    musicChannel_.channel.setVolume(v);
}

void SoundManager::setMute(bool on) {
    // Muting twice would keep 0 as the volume to return to.
    if (on == mute_) return;
    mute_ = on;
    if (on) {
        stopMusic();
        // Saved before setVolume(0) overwrites it: a volume of 0.6 is kept here and put back on
        // unmuting, for running effects too.
        volumeBeforeMute_ = volume_;
        setVolume(0);
    } else {
        playMusic();
        setVolume(volumeBeforeMute_);
    }
}

} // namespace omrik::wit::sound
