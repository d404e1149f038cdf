/*
 * Plays library sounds by name through a static table of tracks, each holding the channel of its
 * latest start. PlaySound creates the track, checks the library and starts the sound unless the
 * track is busy; SetVolume keeps one master volume for all tracks. Effects pass through effect,
 * which drops them while the sound switch is off, and the switch handler itself works through the
 * volume alone.
 */
#include "cls/sound/MusicSound.h"

#include "cls/data/Repository.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "runtime/audio/Audio.h"
#include "runtime/display/MovieClip.h"

namespace cls::sound {

using data::Repository;
using utils::Tracer;

void MusicSound::SetVolume(double value) {
    if (value > 1 || value < 0) {
        // The inner call stores 0.5 and passes it to the channels before the throw, so a caller
        // that catches the error still has a valid volume: 1.5 ends as 0.5.
        SetVolume(0.5);
        throw VolumeError();
    }
    volume_ = value;
    // Before the first play the value just waits in volume_, and PlaySound hands it to the new
    // channel.
    if (!started_) return;
    for (auto& [name, track] : tracks_) track.channel.setVolume(volume_);
}

void MusicSound::PlaySound(std::string_view soundName, int nrOfRepeats) {
    if (soundName == kMusic) nrOfRepeats = kMusicRepeats;
    // From the first play on, volume changes reach the channels.
    started_ = true;
    auto it = tracks_.find(soundName);
    // The track is made before the library check, so an unknown name also leaves an entry, with an
    // empty channel.
    if (it == tracks_.end()) it = tracks_.emplace(std::string(soundName), Track{}).first;
    Track& track = it->second;
    track.channel.setVolume(volume_);

    if (!cache_.contains(soundName)) {
        if (!rt::Audio::find(soundName)) {
            Tracer::log("[SOUND]:", " Nu exista sunetul >", soundName, "< in librarie!");
            return;
        }
        cache_.emplace(std::string(soundName), true);
    }
    // A second addMusic finds the flag set by the first and leaves the running channel alone.
    if (!track.busy) {
        // A failed start leaves a stale handle: the sound simply is not heard.
        track.channel = rt::Audio::play(soundName, {.loops = nrOfRepeats, .volume = volume_})
                            .value_or(rt::SoundChannel{});
    }
    if (nrOfRepeats > 1) {
        track.repeats = nrOfRepeats;
        track.busy = true;
    }
    // Names stay in the map for the whole run, so the handler can look its track up again.
    track.channel.setEndHandler([name = std::string(soundName)] {
        auto found = tracks_.find(name);
        if (found != tracks_.end()) found->second.busy = false;
    });
}

void MusicSound::StopSound(std::string_view soundName) {
    if (soundName.empty()) {
        rt::Audio::stopAll();
        return;
    }
    auto it = tracks_.find(soundName);
    if (it == tracks_.end()) return;
    it->second.channel.stop();
    // Only counts above 1 set busy, and clearing it here lets the next PlaySound start the sound
    // again.
    if (it->second.repeats > 1) {
        it->second.repeats = 0;
        it->second.busy = false;
    }
}

void MusicSound::changeSoundState(rt::Event& event) {
    auto* button = event.currentTargetAs<rt::MovieClip>();
    if (Repository::soundStatus) {
        Tracer::log("[SOUND]:", " Sound OFF!");
        if (button) button->gotoAndStop(2);
        Repository::soundStatus = false;
        utils::Cookie::write("soundStatus", Repository::soundStatus, utils::Cookie::save);
        SetVolume(0);
    } else {
        Tracer::log("[SOUND]:", " Sound ON!");
        if (button) button->gotoAndStop(1);
        Repository::soundStatus = true;
        utils::Cookie::write("soundStatus", Repository::soundStatus, utils::Cookie::save);
        // The volume from before the mute is not remembered: a game muted at 0.8 comes back at
        // 0.3.
        SetVolume(0.3);
    }
}

void MusicSound::effect(std::string_view soundName, int repeats) {
    if (Repository::soundStatus) PlaySound(soundName, repeats);
}

bool MusicSound::isBusy(std::string_view soundName) {
    auto it = tracks_.find(soundName);
    return it != tracks_.end() && it->second.busy;
}

rt::SoundChannel MusicSound::channelOf(std::string_view soundName) {
    auto it = tracks_.find(soundName);
    return it == tracks_.end() ? rt::SoundChannel{} : it->second.channel;
}

void MusicSound::reset() {
    volume_ = Repository::MUSIC_VOLUME;
    started_ = false;
    tracks_.clear();
    cache_.clear();
}

} // namespace cls::sound
