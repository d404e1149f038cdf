#include "runtime/audio/Audio.h"

#include "runtime/audio/sdl/SdlAudioOut.h"
#include "runtime/audio/silent/SilentAudioOut.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace rt {
namespace {

// Who decides that a playback has ended.
enum class Timing {
    Device, // the output's finished notices
    Clock,  // rt::Clock, checked by update()
};

constexpr double kNever = std::numeric_limits<double>::infinity();

struct Slot {
    bool playing = false;
    std::uint64_t playback = 0; // which playback holds the channel; see SoundChannel
    std::string sound;
    double volume = 1;
    double endMs = kNever; // Clock timing only
    std::function<void()> onEnd;
};

struct LoadedSound {
    SoundInfo info{};
    int outId = -1;
};

struct Mixer {
    AudioBackend backend = AudioBackend::Sdl;
    Timing timing = Timing::Clock;
    bool recording = false;
    std::uint64_t session = 0; // tells notices posted before a restart from current ones
    std::unique_ptr<AudioOut> out;
    std::map<std::string, LoadedSound, std::less<>> sounds;
    std::vector<Slot> slots; // index = mixing channel; grows, never shrinks
};

std::unique_ptr<Mixer> mixer;
std::uint64_t lastPlayback = 0; // never reset, so handles from an earlier start stay stale
std::uint64_t lastSession = 0;

AudioRecorder& theRecorder() {
    static AudioRecorder instance;
    return instance;
}

void record(AudioEvent event) {
    if (!mixer || !mixer->recording) return;
    event.atMs = Clock::nowMs();
    theRecorder().add(std::move(event));
}

double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

Slot* live(const SoundChannel& handle) {
    if (!mixer || handle.channel() < 0 || handle.channel() >= static_cast<int>(mixer->slots.size()))
        return nullptr;
    Slot& slot = mixer->slots[static_cast<std::size_t>(handle.channel())];
    return slot.playing && slot.playback == handle.playback() ? &slot : nullptr;
}

// Frees the channel; the caller decides what happens to the end handler it returns.
std::function<void()> release(int channel) {
    Slot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    slot.playing = false;
    slot.endMs = kNever;
    return std::exchange(slot.onEnd, nullptr);
}

// Runs on the main thread, from the queue. A notice for a playback that was stopped, or whose
// channel has since been reused, no longer matches and is ignored.
void deviceFinished(std::uint64_t session, int channel, std::uint64_t playback) {
    if (!mixer || mixer->session != session || channel < 0 ||
        channel >= static_cast<int>(mixer->slots.size()))
        return;
    Slot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    if (!slot.playing || slot.playback != playback) return;
    record({.kind = AudioEventKind::End, .sound = slot.sound, .channel = channel});
    auto handler = release(channel);
    if (handler) handler();
}

int freeChannel() {
    for (std::size_t i = 0; i < mixer->slots.size(); ++i)
        if (!mixer->slots[i].playing) return static_cast<int>(i);
    const int have = static_cast<int>(mixer->slots.size());
    if (have >= Audio::kMaxChannels) return -1;
    mixer->out->setChannelCount(std::min(std::max(have * 2, 1), Audio::kMaxChannels));
    const int now = mixer->out->channelCount();
    if (now <= have) return -1;
    mixer->slots.resize(static_cast<std::size_t>(now));
    return have;
}

} // namespace

std::optional<AudioBackend> audioBackendFromName(std::string_view name) {
    if (name == "sdl") return AudioBackend::Sdl;
    if (name == "headless") return AudioBackend::Headless;
    return std::nullopt;
}

std::string_view audioBackendName(AudioBackend backend) {
    return backend == AudioBackend::Headless ? "headless" : "sdl";
}

bool Audio::start(const AudioSettings& settings) {
    shutdown();
    theRecorder().clear();
    auto m = std::make_unique<Mixer>();
    m->backend = settings.backend;
    m->recording = settings.record.value_or(settings.backend == AudioBackend::Headless);
    m->session = ++lastSession;
    bool ok = true;

    const bool headless = settings.backend == AudioBackend::Headless;
    std::string why;
    m->out = SdlAudioOut::open({.driver = headless ? "dummy" : ""}, why);
    if (m->out) {
        m->timing = headless ? Timing::Clock : Timing::Device;
    } else {
        Log::error("audio: no sound device (" + why + "); the game goes on silently");
        m->out = std::make_unique<SilentAudioOut>();
        m->timing = Timing::Clock;
        ok = false;
    }
    if (m->timing == Timing::Device) {
        // From the audio thread: only hand the news to the main thread.
        m->out->setFinishedListener([session = m->session](int channel, std::uint64_t playback) {
            MainQueue::post([session, channel, playback] { deviceFinished(session, channel, playback); });
        });
    }

    if (auto library = SoundLibrary::load(settings.soundFolder)) {
        for (const auto& name : library->names()) {
            const SoundInfo& info = *library->find(name);
            if (auto id = m->out->loadSound(info.file))
                m->sounds.emplace(name, LoadedSound{.info = info, .outId = *id});
            else
                ok = false;
        }
    } else {
        ok = false;
    }

    m->out->setChannelCount(std::clamp(settings.channels, 1, kMaxChannels));
    m->slots.resize(static_cast<std::size_t>(m->out->channelCount()));
    mixer = std::move(m);
    return ok;
}

void Audio::shutdown() {
    if (!mixer) return;
    mixer->out->setFinishedListener({});
    mixer.reset();
}

bool Audio::isStarted() { return mixer != nullptr; }

std::optional<SoundInfo> Audio::find(std::string_view name) {
    if (!mixer) return std::nullopt;
    auto it = mixer->sounds.find(name);
    if (it == mixer->sounds.end()) return std::nullopt;
    return it->second.info;
}

std::vector<std::string> Audio::soundNames() {
    std::vector<std::string> names;
    if (mixer)
        for (const auto& [name, sound] : mixer->sounds) names.push_back(name);
    return names;
}

std::optional<SoundChannel> Audio::play(std::string_view name, const PlayOptions& options) {
    if (!mixer) return std::nullopt;
    const double volume = clampVolume(options.volume);
    auto it = mixer->sounds.find(name);
    if (it == mixer->sounds.end()) {
        record({.kind = AudioEventKind::Missing,
                .sound = std::string(name),
                .loops = options.loops,
                .volume = volume});
        return std::nullopt;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        Log::error("audio: all " + std::to_string(mixer->slots.size()) + " sound channels are busy");
        return std::nullopt;
    }
    const bool forever = options.loops == kLoopForever;
    const int plays = std::max(options.loops, 1);
    // Under clock timing the device copy repeats until update() halts it at the virtual end.
    const int repeats = forever || mixer->timing == Timing::Clock ? -1 : plays - 1;
    const std::uint64_t playback = ++lastPlayback;
    mixer->out->setVolume(channel, volume);
    if (!mixer->out->play(channel, it->second.outId, repeats, playback)) return std::nullopt;

    Slot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    slot.playing = true;
    slot.playback = playback;
    slot.sound = it->first;
    slot.volume = volume;
    slot.endMs = forever ? kNever : Clock::nowMs() + plays * it->second.info.durationMs;
    slot.onEnd = nullptr;
    record({.kind = AudioEventKind::Play,
            .sound = slot.sound,
            .loops = options.loops,
            .volume = volume,
            .channel = channel});
    return SoundChannel(channel, playback);
}

void Audio::stopAll() {
    if (!mixer) return;
    for (std::size_t i = 0; i < mixer->slots.size(); ++i) {
        if (!mixer->slots[i].playing) continue;
        release(static_cast<int>(i));
        mixer->out->halt(static_cast<int>(i));
    }
    record({.kind = AudioEventKind::StopAll});
}

void Audio::update() {
    if (!mixer || mixer->timing != Timing::Clock) return;
    const double now = Clock::nowMs();
    std::vector<int> due;
    for (std::size_t i = 0; i < mixer->slots.size(); ++i)
        if (mixer->slots[i].playing && mixer->slots[i].endMs <= now) due.push_back(static_cast<int>(i));
    // Earliest end first; playbacks ending together in the order they started.
    std::sort(due.begin(), due.end(), [](int a, int b) {
        const Slot& x = mixer->slots[static_cast<std::size_t>(a)];
        const Slot& y = mixer->slots[static_cast<std::size_t>(b)];
        return x.endMs != y.endMs ? x.endMs < y.endMs : x.playback < y.playback;
    });
    for (int channel : due) {
        mixer->out->halt(channel);
        record({.kind = AudioEventKind::End,
                .sound = mixer->slots[static_cast<std::size_t>(channel)].sound,
                .channel = channel});
        if (auto handler = release(channel))
            MainQueue::post([session = mixer->session, handler = std::move(handler)] {
                if (mixer && mixer->session == session) handler();
            });
    }
}

AudioRecorder& Audio::recorder() { return theRecorder(); }
AudioBackend Audio::backend() { return mixer ? mixer->backend : AudioBackend::Sdl; }
std::string Audio::driverName() { return mixer ? mixer->out->driverName() : std::string(); }
int Audio::channelCount() { return mixer ? static_cast<int>(mixer->slots.size()) : 0; }

int Audio::playingCount() {
    if (!mixer) return 0;
    return static_cast<int>(
        std::count_if(mixer->slots.begin(), mixer->slots.end(), [](const Slot& s) { return s.playing; }));
}

bool Audio::isPlaying(const SoundChannel& handle) { return live(handle) != nullptr; }

bool Audio::stop(const SoundChannel& handle) {
    Slot* slot = live(handle);
    if (!slot) return false;
    record({.kind = AudioEventKind::Stop, .sound = slot->sound, .channel = handle.channel()});
    release(handle.channel());
    mixer->out->halt(handle.channel());
    return true;
}

bool Audio::setVolume(const SoundChannel& handle, double volume) {
    Slot* slot = live(handle);
    if (!slot) return false;
    slot->volume = clampVolume(volume);
    mixer->out->setVolume(handle.channel(), slot->volume);
    record({.kind = AudioEventKind::Volume,
            .sound = slot->sound,
            .volume = slot->volume,
            .channel = handle.channel()});
    return true;
}

std::optional<double> Audio::volume(const SoundChannel& handle) {
    Slot* slot = live(handle);
    return slot ? std::optional<double>(slot->volume) : std::nullopt;
}

bool Audio::setEndHandler(const SoundChannel& handle, std::function<void()> handler) {
    Slot* slot = live(handle);
    if (!slot) return false;
    slot->onEnd = std::move(handler);
    return true;
}

} // namespace rt
