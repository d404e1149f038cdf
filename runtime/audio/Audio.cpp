/*
 * Runs the sound mixer of the current runtime: start() builds a Mixer, play() claims a slot in it,
 * and release() frees that slot when the playback ends or is stopped. Slot i stands for channel i
 * of the output, so the two counts must match. Ends arrive by one of two routes, fixed in start():
 * under device timing the output's notice passes through the main queue to deviceFinished(), while
 * under clock timing update() compares endMs with the clock. Handles and queued notices carry
 * numbers instead of pointers and are matched against the current mixer and slot before use.
 */
#include "runtime/audio/Audio.h"

#include "runtime/app/Runtime.h"
#include "runtime/audio/detail/AudioState.h"
#include "runtime/audio/sdl/SdlAudioOut.h"
#include "runtime/audio/silent/SilentAudioOut.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/detail/MainQueueState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace rt {
namespace {

using detail::AudioSlot;
using detail::AudioTiming;
using detail::kNeverEnds;
using detail::LoadedSound;
using detail::Mixer;

// Process-wide, never reset: a handle from an earlier start, or from another runtime, stays stale.
std::uint64_t lastPlayback = 0;
// Numbers each Mixer that start() builds, so work queued for an earlier mixer can be told apart
// from work for the present one.
std::uint64_t lastSession = 0;

detail::AudioState& state() { return Runtime::current().audio(); }
std::unique_ptr<Mixer>& theMixer() { return state().mixer; }

AudioRecorder& theRecorder() { return state().recorder; }

// Stamps the time itself, so callers leave atMs unset. Without a mixer, or with recording off, the
// event is dropped.
void record(AudioEvent event) {
    auto& mixer = theMixer();
    if (!mixer || !mixer->recording) return;
    event.atMs = Clock::nowMs();
    theRecorder().add(std::move(event));
}

// NaN needs its own test because std::clamp would hand it back unchanged. Otherwise -0.5 becomes 0
// and 1.7 becomes 1.
double clampVolume(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Resolves a handle to its slot, or null once that playback is over. The range check comes first
// because a restart may have left fewer slots than the handle's channel number. Comparing playback
// numbers catches reuse: a handle for playback 7 on channel 2 fails once playback 9 holds that
// channel.
AudioSlot* live(const SoundChannel& handle) {
    auto& mixer = theMixer();
    if (!mixer || handle.channel() < 0 || handle.channel() >= static_cast<int>(mixer->slots.size()))
        return nullptr;
    AudioSlot& slot = mixer->slots[static_cast<std::size_t>(handle.channel())];
    return slot.playing && slot.playback == handle.playback() ? &slot : nullptr;
}

// Frees the channel; the caller decides what happens to the end handler it returns.
std::function<void()> release(int channel) {
    auto& mixer = theMixer();
    AudioSlot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    slot.playing = false;
    slot.endMs = kNeverEnds;
    slot.laterPlays = 0;
    // Moving the handler out leaves the slot empty, so it can't fire a second time or pass to the
    // channel's next playback.
    return std::exchange(slot.onEnd, nullptr);
}

// Runs on the main thread, from the queue. A notice for a playback that was stopped, or whose
// channel has since been reused, no longer matches and is ignored.
void deviceFinished(std::uint64_t session, int channel, std::uint64_t playback) {
    auto& mixer = theMixer();
    if (!mixer || mixer->session != session || channel < 0 ||
        channel >= static_cast<int>(mixer->slots.size()))
        return;
    AudioSlot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    if (!slot.playing || slot.playback != playback) return;
    // Only set by play() under device timing, for a start past the beginning with more plays to
    // come. With 2 later plays the channel restarts with 1 repeat; -1 restarts it to loop until
    // halted. The same playback number is passed on, so existing handles stay valid. If the
    // restart fails, the playback counts as ended here.
    if (slot.laterPlays != 0) {
        // The first play began past the start; the rest of the playback plays the whole sound.
        const int repeats = slot.laterPlays < 0 ? -1 : slot.laterPlays - 1;
        slot.laterPlays = 0;
        auto sound = mixer->sounds.find(slot.sound);
        if (sound != mixer->sounds.end() &&
            mixer->out->play(channel, sound->second.outId, repeats, playback, 0))
            return;
    }
    record({.kind = AudioEventKind::End, .sound = slot.sound, .channel = channel});
    // The slot is freed before the handler runs, so the handler may start a new sound on this very
    // channel. Nothing of the mixer is touched after the call, since the handler may also stop or
    // restart it.
    auto handler = release(channel);
    if (handler) handler();
}

// Returns the lowest idle channel, growing the mixer when all are busy, or -1 when it can't grow.
// Growth may move the slots, so a slot reference taken before this call must not be used after it.
int freeChannel() {
    auto& mixer = theMixer();
    for (std::size_t i = 0; i < mixer->slots.size(); ++i)
        if (!mixer->slots[i].playing) return static_cast<int>(i);
    const int have = static_cast<int>(mixer->slots.size());
    if (have >= Audio::kMaxChannels) return -1;
    // Doubles up to the limit: 16 becomes 32, and 600 becomes 1024 instead of 1200. The inner max
    // lets a count of 0 grow to 1.
    mixer->out->setChannelCount(std::min(std::max(have * 2, 1), Audio::kMaxChannels));
    // The output may grant a different count than requested, so the slots follow what it reports.
    // The first new channel has the old count as its index.
    const int now = mixer->out->channelCount();
    if (now <= have) return -1;
    mixer->slots.resize(static_cast<std::size_t>(now));
    return have;
}

} // namespace

// The new mixer is built aside in m and installed only at the end. A false result therefore still
// leaves a running mixer.
bool Audio::start(const AudioSettings& settings) {
    Runtime& runtime = Runtime::current();
    shutdown();
    theRecorder().clear();
    theRecorder().setLimit(settings.recordLimit);
    auto m = std::make_unique<Mixer>();
    const bool headless = runtime.headless();
    m->recording = settings.record.value_or(headless);
    m->session = ++lastSession;
    bool ok = true;

    std::string why;
    m->out = SdlAudioOut::open({.driver = headless ? "dummy" : ""}, why);
    if (m->out) {
        m->timing = headless ? AudioTiming::Clock : AudioTiming::Device;
    } else {
        Log::error("audio: no sound device (" + why + "); the game goes on silently");
        m->out = std::make_unique<SilentAudioOut>();
        m->timing = AudioTiming::Clock;
        ok = false;
    }
    // Under clock timing no listener is set, so update() is the sole source of ends.
    if (m->timing == AudioTiming::Device) {
        // From the audio thread: only hand the news to this runtime's queue, which outlives the
        // output (the runtime stops the mixer before it drops its queue).
        m->out->setFinishedListener(
            [session = m->session, queue = &runtime.mainQueue()](int channel, std::uint64_t playback) {
                queue->post([session, channel, playback] { deviceFinished(session, channel, playback); });
            });
    }

    const auto& folder = settings.soundFolder.empty() ? runtime.options().soundFolder : settings.soundFolder;
    if (auto library = SoundLibrary::load(folder)) {
        for (const auto& name : library->names()) {
            const SoundInfo& info = *library->find(name);
            // A sound that fails to load is left out of the map, so find() returns nullopt for it
            // and play() records it as Missing.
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
    theMixer() = std::move(m);
    return ok;
}

void Audio::shutdown() {
    auto& mixer = theMixer();
    if (!mixer) return;
    // The listener goes first, so closing the output sends no more notices. Those already queued
    // fail the mixer or session test in deviceFinished(), and handlers still held in slots are
    // destroyed uncalled.
    mixer->out->setFinishedListener({});
    mixer.reset();
}

bool Audio::isStarted() { return theMixer() != nullptr; }

std::optional<SoundInfo> Audio::find(std::string_view name) {
    auto& mixer = theMixer();
    if (!mixer) return std::nullopt;
    auto it = mixer->sounds.find(name);
    if (it == mixer->sounds.end()) return std::nullopt;
    return it->second.info;
}

std::vector<std::string> Audio::soundNames() {
    auto& mixer = theMixer();
    std::vector<std::string> names;
    if (mixer)
        for (const auto& [name, sound] : mixer->sounds) names.push_back(name);
    return names;
}

std::optional<SoundChannel> Audio::play(std::string_view name, const PlayOptions& options) {
    auto& mixer = theMixer();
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
    // Loop counts of 0 and below become one play. For kLoopForever this number is not used, as
    // each later use tests forever first.
    const int plays = std::max(options.loops, 1);
    const double durationMs = it->second.info.durationMs;
    const double fromMs = std::isnan(options.startMs) ? 0.0 : std::clamp(options.startMs, 0.0, durationMs);
    // Under clock timing the device copy repeats until update() halts it at the virtual end.
    int repeats = forever || mixer->timing == AudioTiming::Clock ? -1 : plays - 1;
    int laterPlays = 0;
    // The output's repeats would replay only the part after fromMs, so the first play runs alone
    // and deviceFinished() starts the rest. For 3 plays from 200 ms: repeats is 0 and laterPlays
    // is 2.
    if (fromMs > 0 && mixer->timing == AudioTiming::Device && (forever || plays > 1)) {
        laterPlays = forever ? -1 : plays - 1;
        repeats = 0;
    }
    const std::uint64_t playback = ++lastPlayback;
    // Set before play() so that the sound doesn't begin at the volume left by the channel's
    // previous playback.
    mixer->out->setVolume(channel, volume);
    if (!mixer->out->play(channel, it->second.outId, repeats, playback, fromMs)) return std::nullopt;

    // The slot is filled only after the output accepted the sound, so a failed play leaves the
    // channel free. A finish notice can't overtake this, because it waits in the main queue.
    AudioSlot& slot = mixer->slots[static_cast<std::size_t>(channel)];
    slot.playing = true;
    slot.playback = playback;
    slot.sound = it->first;
    slot.volume = volume;
    // Three plays of a 500 ms sound from 200 ms end 1300 ms from now: 3 * 500 - 200.
    slot.endMs = forever ? kNeverEnds : Clock::nowMs() + plays * durationMs - fromMs;
    slot.laterPlays = laterPlays;
    slot.onEnd = nullptr;
    record({.kind = AudioEventKind::Play,
            .sound = slot.sound,
            .loops = options.loops,
            .volume = volume,
            .channel = channel,
            .startMs = fromMs});
    return SoundChannel(channel, playback);
}

void Audio::stopAll() {
    auto& mixer = theMixer();
    if (!mixer) return;
    for (std::size_t i = 0; i < mixer->slots.size(); ++i) {
        if (!mixer->slots[i].playing) continue;
        // Discards the returned end handler. Freeing the slot before halting means a notice caused
        // by the halt finds nothing playing.
        release(static_cast<int>(i));
        mixer->out->halt(static_cast<int>(i));
    }
    record({.kind = AudioEventKind::StopAll});
}

void Audio::update() {
    auto& mixer = theMixer();
    if (!mixer || mixer->timing != AudioTiming::Clock) return;
    const double now = Clock::nowMs();
    // Collected first and ended afterwards, so the ends can be handled in time order instead of
    // channel order.
    std::vector<int> due;
    for (std::size_t i = 0; i < mixer->slots.size(); ++i)
        if (mixer->slots[i].playing && mixer->slots[i].endMs <= now) due.push_back(static_cast<int>(i));
    // Earliest end first; playbacks ending together in the order they started.
    std::sort(due.begin(), due.end(), [&mixer](int a, int b) {
        const AudioSlot& x = mixer->slots[static_cast<std::size_t>(a)];
        const AudioSlot& y = mixer->slots[static_cast<std::size_t>(b)];
        return x.endMs != y.endMs ? x.endMs < y.endMs : x.playback < y.playback;
    });
    for (int channel : due) {
        mixer->out->halt(channel);
        record({.kind = AudioEventKind::End,
                .sound = mixer->slots[static_cast<std::size_t>(channel)].sound,
                .channel = channel});
        if (auto handler = release(channel))
            MainQueue::post([session = mixer->session, handler = std::move(handler)] {
                if (auto& live = theMixer(); live && live->session == session) handler();
            });
    }
}

AudioRecorder& Audio::recorder() { return theRecorder(); }
std::string Audio::driverName() {
    auto& mixer = theMixer();
    return mixer ? mixer->out->driverName() : std::string();
}
int Audio::channelCount() {
    auto& mixer = theMixer();
    return mixer ? static_cast<int>(mixer->slots.size()) : 0;
}

// A playback past its end still counts until update() or deviceFinished() has released it.
int Audio::playingCount() {
    auto& mixer = theMixer();
    if (!mixer) return 0;
    return static_cast<int>(std::count_if(mixer->slots.begin(), mixer->slots.end(),
                                          [](const AudioSlot& s) { return s.playing; }));
}

bool Audio::isPlaying(const SoundChannel& handle) { return live(handle) != nullptr; }

bool Audio::stop(const SoundChannel& handle) {
    auto& mixer = theMixer();
    AudioSlot* slot = live(handle);
    if (!slot) return false;
    record({.kind = AudioEventKind::Stop, .sound = slot->sound, .channel = handle.channel()});
    // The end handler is dropped here: a stop is not an end.
    release(handle.channel());
    mixer->out->halt(handle.channel());
    return true;
}

bool Audio::setVolume(const SoundChannel& handle, double volume) {
    auto& mixer = theMixer();
    AudioSlot* slot = live(handle);
    if (!slot) return false;
    slot->volume = clampVolume(volume);
    mixer->out->setVolume(handle.channel(), slot->volume);
    record({.kind = AudioEventKind::Volume,
            .sound = slot->sound,
            .volume = slot->volume,
            .channel = handle.channel()});
    return true;
}

// Answers from the slot, so it gives the clamped value last set, not the one requested.
std::optional<double> Audio::volume(const SoundChannel& handle) {
    AudioSlot* slot = live(handle);
    return slot ? std::optional<double>(slot->volume) : std::nullopt;
}

// Replaces any earlier handler. False means the playback is already over and the handler will not
// be called.
bool Audio::setEndHandler(const SoundChannel& handle, std::function<void()> handler) {
    AudioSlot* slot = live(handle);
    if (!slot) return false;
    slot->onEnd = std::move(handler);
    return true;
}

} // namespace rt
