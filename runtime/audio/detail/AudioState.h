#pragma once
// The sound mixer of one runtime (see Audio.h): what plays on which channel, the loaded sounds, the
// output, and the recorder of requests.
#include "runtime/audio/AudioOut.h"
#include "runtime/audio/AudioRecorder.h"
#include "runtime/audio/SoundLibrary.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt::detail {

// Who decides that a playback has ended.
enum class AudioTiming {
    Device, // the output's finished notices
    Clock,  // rt::Clock, checked by update()
};

inline constexpr double kNeverEnds = std::numeric_limits<double>::infinity();

struct AudioSlot {
    bool playing = false;
    std::uint64_t playback = 0; // which playback holds the channel; see SoundChannel
    std::string sound;
    double volume = 1;
    double endMs = kNeverEnds; // Clock timing only
    // Device timing: plays still to come from the sound's start once a first play begun past it
    // ends (-1: until stopped).
    int laterPlays = 0;
    std::function<void()> onEnd;
};

struct LoadedSound {
    SoundInfo info{};
    int outId = -1;
};

struct Mixer {
    AudioTiming timing = AudioTiming::Clock;
    bool recording = false;
    std::uint64_t session = 0; // tells notices posted before a restart from current ones
    std::unique_ptr<AudioOut> out;
    std::map<std::string, LoadedSound, std::less<>> sounds;
    std::vector<AudioSlot> slots; // index = mixing channel; grows, never shrinks
};

struct AudioState {
    std::unique_ptr<Mixer> mixer; // null until started, and after shutdown
    AudioRecorder recorder;       // kept across restarts; start() clears it
};

} // namespace rt::detail
