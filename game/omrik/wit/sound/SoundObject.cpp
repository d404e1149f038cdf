#include "omrik/wit/sound/SoundObject.h"

#include "runtime/audio/Audio.h"

namespace omrik::wit::sound {

void SoundObject::addSound(std::string sound) { soundList_.push_back(std::move(sound)); }

void SoundObject::play(SoundManager& manager) {
    soundManager_ = manager.weak_from_this();
    // Already playing: what was added follows when the current sound ends.
    if (manager.isPlaying(this)) return;
    playNext();
}

void SoundObject::playNext() {
    auto manager = soundManager_.lock();
    if (!manager || soundList_.empty()) return;
    std::string sound = std::move(soundList_.front());
    soundList_.pop_front();
    auto channel = rt::Audio::play(sound, {.loops = 0, .volume = manager->volume()});
    if (!channel) {
        playNext(); // a sound the library lacks is left out
        return;
    }
    // The manager drops this notice when the queue stops it, so `this` is alive whenever it runs.
    manager->store(this, *channel, [this] { playNext(); });
}

void SoundObject::clear() {
    if (auto manager = soundManager_.lock()) manager->stop(this);
    soundList_.clear();
}

void SoundObject::clearAndAdd(std::string sound) {
    clear();
    addSound(std::move(sound));
}

void SoundObject::rebirth(SoundManager& soundManager, std::string sound) {
    clearAndAdd(std::move(sound));
    play(soundManager);
}

} // namespace omrik::wit::sound
