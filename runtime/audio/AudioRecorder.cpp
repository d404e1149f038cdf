/*
 * Turns recorded audio events into text lines and picks them out by kind and sound. The queries
 * read the bounded event list, so they see only events it still holds.
 */
#include "runtime/audio/AudioRecorder.h"

#include <algorithm>
#include <cstdio>

namespace rt {

std::string_view audioEventKindName(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::Play:
        return "play";
    case AudioEventKind::Missing:
        return "missing";
    case AudioEventKind::Stop:
        return "stop";
    case AudioEventKind::StopAll:
        return "stopAll";
    case AudioEventKind::Volume:
        return "volume";
    case AudioEventKind::End:
        return "end";
    }
    // Reached only by a value outside the enumerators, as could come from a cast.
    return "?";
}

std::string toString(const AudioEvent& e) {
    std::string text(audioEventKindName(e.kind));
    if (!e.sound.empty()) text += " " + e.sound;
    char buf[64];
    if (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::Missing) {
        text += " loops=" + std::to_string(e.loops);
    }
    if (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::Missing ||
        e.kind == AudioEventKind::Volume) {
        // %g keeps six significant digits, so 0.5 prints as 0.5 but a time of 1234567 prints as
        // 1.23457e+06.
        std::snprintf(buf, sizeof buf, " volume=%g", e.volume);
        text += buf;
    }
    // Events without a channel hold -1 and omit this field; channel 0 is valid and printed.
    if (e.channel >= 0) text += " channel=" + std::to_string(e.channel);
    if (e.kind == AudioEventKind::Play && e.startMs > 0) {
        std::snprintf(buf, sizeof buf, " from=%g", e.startMs);
        text += buf;
    }
    std::snprintf(buf, sizeof buf, " at=%g", e.atMs);
    return text + buf;
}

// Returns copies, oldest first, which stay valid when the log drops events. An empty sound matches
// every event of the kind.
std::vector<AudioEvent> AudioRecorder::of(AudioEventKind kind, std::string_view sound) const {
    std::vector<AudioEvent> found;
    for (const auto& e : events())
        if (e.kind == kind && (sound.empty() || e.sound == sound)) found.push_back(e);
    return found;
}

// Uses the same test as of() without copying the events.
int AudioRecorder::count(AudioEventKind kind, std::string_view sound) const {
    return static_cast<int>(std::count_if(events().begin(), events().end(), [&](const AudioEvent& e) {
        return e.kind == kind && (sound.empty() || e.sound == sound);
    }));
}

} // namespace rt
