#pragma once
// A log of the sound requests and playback ends, for tests and the headless runner: the most recent
// `limit()` of them (AudioSettings::recordLimit), so a long run keeps a bounded record.
// Times are rt::Clock milliseconds at the moment the mixer saw the request or the end.
#include "runtime/core/RecentList.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class AudioEventKind {
    Play,    // a playback started: sound, loops, volume, channel, startMs
    Missing, // a play request for a name the library does not have: sound, loops, volume
    Stop,    // one playback stopped through its handle: sound, channel
    StopAll, // every playback stopped (also when none was playing)
    Volume,  // a playing channel took a new volume: sound, volume, channel
    End,     // a playback finished by itself: sound, channel
};

std::string_view audioEventKindName(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    double atMs = 0;
    std::string sound{}; // empty for StopAll
    int loops = 0;       // Play and Missing: as requested
    double volume = 0;   // Play, Missing and Volume
    int channel = -1;    // the mixing channel; -1 for Missing and StopAll
    double startMs = 0;  // Play: where in the sound it began
};

// "play pop_sound loops=3 volume=0.5 channel=2 at=1200" (and " from=MS" for a play that began past
// the sound's start), for messages and golden logs.
std::string toString(const AudioEvent& event);

class AudioRecorder {
  public:
    static constexpr std::size_t kDefaultLimit = 4096;

    // Oldest first.
    const std::deque<AudioEvent>& events() const { return events_.items(); }
    void clear() { events_.clear(); }
    std::size_t limit() const { return events_.limit(); }
    // At least 1; the oldest events beyond it go at once.
    void setLimit(std::size_t limit) { events_.setLimit(limit); }
    // Events of one kind, optionally only those of one sound.
    std::vector<AudioEvent> of(AudioEventKind kind, std::string_view sound = {}) const;
    int count(AudioEventKind kind, std::string_view sound = {}) const;

    void add(AudioEvent event) { events_.add(std::move(event)); }

  private:
    RecentList<AudioEvent> events_{kDefaultLimit};
};

} // namespace rt
