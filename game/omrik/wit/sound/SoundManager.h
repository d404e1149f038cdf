#pragma once
// The framework's sounds: one looping music with a resume position, effects at one volume, mute,
// and the per-clip sound queues (SoundObject). Sounds are library sounds by name.
//
// Positions are what the clock says has been played since a sound started. A stop (and a mute)
// keeps where the music was in musicPosition(); the next playMusic (and the unmute) plays it on
// from there, and each later round from the top. A sound the library lacks plays nothing and is
// not kept.
//
// Ownership: the manager lives in a shared_ptr (Structure holds it). Its end notices hold it
// weakly, and it stops what it still plays when it goes, so no notice outlives it.
#include "runtime/audio/SoundChannel.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace omrik::wit::sound {

class SoundObject;

class SoundManager : public std::enable_shared_from_this<SoundManager> {
  public:
    // A playback is recorded under its sound, or under the queue that played it.
    using Key = std::variant<std::string, const SoundObject*>;

    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void addMusic(std::string sound);
    void playMusic();
    void stopMusic();
    // Once from the start at `volume`; nothing while muted, nor (without overwritte) while the
    // sound already plays. Overwriting stops the playback it replaces.
    void play(std::string_view sound, bool overwritte = false);
    void play(SoundObject& queue);
    // Milliseconds played, or NaN when the sound had no playback.
    double stop(const Key& sound);
    // Keeps the playback until it ends (then `onEnd` runs) or is stopped; a stale one is not kept.
    void store(Key sound, rt::SoundChannel channel, std::function<void()> onEnd = {});
    void stopAllSFX();
    bool isPlaying(const Key& sound) const { return playingSounds_.contains(sound); }
    std::size_t playingCount() const { return playingSounds_.size(); }

    double volume() const { return volume_; }
    void setVolume(double v);
    double musicVolume() const { return musicVolume_; }
    void setMusicVolume(double v);
    bool mute() const { return mute_; }
    // Setting it to what it is changes nothing.
    void setMute(bool on);

    const std::string& music() const { return music_; }
    const rt::SoundChannel& musicChannel() const { return musicChannel_.channel; }
    double musicPosition() const { return musicPosition_; }

  private:
    struct Playing {
        rt::SoundChannel channel{};
        std::string sound{};
        double startedMs = 0;
        double positionMs() const;
    };
    static Playing start(std::string_view sound, double volume, double fromMs = 0);
    std::weak_ptr<SoundManager> weak() { return weak_from_this(); }

    bool mute_ = false;
    std::string music_;
    Playing musicChannel_;
    std::map<Key, Playing> playingSounds_;
    double volumeBeforeMute_ = 1;
    double volume_ = 1;
    double musicVolume_ = 1;
    double musicPosition_ = 0;
};

using SoundManagerPtr = std::shared_ptr<SoundManager>;

} // namespace omrik::wit::sound
