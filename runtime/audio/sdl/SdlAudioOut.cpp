#include "runtime/audio/sdl/SdlAudioOut.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace rt {
namespace {

// The open output, for SDL_mixer's hook, which takes a plain function. Set before the hook is
// installed and cleared after it is removed (SDL_mixer swaps hooks under its audio lock).
std::atomic<SdlAudioOut*> active{nullptr};

// The system sound library prints its own diagnostics on stderr while SDL probes for a device
// (eight lines where there is no sound card). Our one line says the same, so they are held back
// while the device opens; SDL's error text still reaches that line.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

void sdlError(std::string_view what) { Log::error(std::string(what) + ": " + SDL_GetError()); }

} // namespace

SdlAudioOut::SdlAudioOut(std::string driver, bool forcedDriver)
    : driver_(std::move(driver)), forcedDriver_(forcedDriver) {}

std::unique_ptr<SdlAudioOut> SdlAudioOut::open(const SdlAudioOptions& options, std::string& error) {
    if (active.load() != nullptr) {
        error = "an SDL sound output is already open";
        return nullptr;
    }
    const bool forced = !options.driver.empty();
    if (forced) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    auto undoHint = [forced] {
        if (forced) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    };
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio cannot start: ") + SDL_GetError();
        undoHint();
        return nullptr;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    std::string driver = current ? current : "";
    // Audio may have been started earlier by someone else, on another driver.
    if (forced && driver != options.driver) {
        error = "SDL audio runs on driver '" + driver + "', not '" + options.driver + "'";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        undoHint();
        return nullptr;
    }
    // SDL lets a closing device drain for two buffers' time: 46 ms at the exit of every headless
    // run with a buffer of 1024. Nobody hears the dummy driver, so it gets a small buffer.
    const int samples = driver == "dummy" ? 256 : 1024;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, samples) != 0) {
        error = std::string("the sound device cannot open: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        undoHint();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOut> out(new SdlAudioOut(driver, forced));
    out->channelCount_ = Mix_AllocateChannels(0);
    out->tokens_.assign(static_cast<std::size_t>(std::max(out->channelCount_, 0)), 0);
    active.store(out.get());
    Mix_ChannelFinished(&SdlAudioOut::channelFinished);
    return out;
}

SdlAudioOut::~SdlAudioOut() {
    Mix_ChannelFinished(nullptr);
    active.store(nullptr);
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (forcedDriver_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void SdlAudioOut::channelFinished(int channel) {
    SdlAudioOut* out = active.load();
    if (!out) return;
    std::lock_guard lock(out->mutex_);
    if (!out->listener_ || channel < 0 || static_cast<std::size_t>(channel) >= out->tokens_.size()) return;
    out->listener_(channel, out->tokens_[static_cast<std::size_t>(channel)]);
}

std::optional<int> SdlAudioOut::loadSound(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::error("audio: cannot load " + file.string() + ": no such file");
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        sdlError("audio: cannot load " + file.string());
        return std::nullopt;
    }
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size()) - 1;
}

bool SdlAudioOut::setChannelCount(int count) {
    if (count <= channelCount_) return true;
    {
        // Grown first, so a hook for a new channel always finds its token.
        std::lock_guard lock(mutex_);
        tokens_.resize(static_cast<std::size_t>(count), 0);
    }
    const int got = Mix_AllocateChannels(count);
    if (got < count) {
        Log::error("audio: only " + std::to_string(got) + " of " + std::to_string(count) +
                   " sound channels could be allocated");
        channelCount_ = std::max(channelCount_, got);
        return false;
    }
    channelCount_ = got;
    return true;
}

int SdlAudioOut::channelCount() const { return channelCount_; }

bool SdlAudioOut::play(int channel, int sound, int repeats, std::uint64_t token, double fromMs) {
    if (channel < 0 || channel >= channelCount_ || sound < 0 || sound >= static_cast<int>(chunks_.size()))
        return false;
    // Whatever still plays there ends under its own token before the new one takes the channel.
    Mix_HaltChannel(channel);
    {
        std::lock_guard lock(mutex_);
        tokens_[static_cast<std::size_t>(channel)] = token;
    }
    Mix_Chunk* chunk = chunks_[static_cast<std::size_t>(sound)];
    if (fromMs > 0) chunk = tail(channel, *chunk, fromMs);
    if (Mix_PlayChannel(channel, chunk, repeats < 0 ? -1 : repeats) < 0) {
        sdlError("audio: cannot start a sound");
        return false;
    }
    return true;
}

Mix_Chunk* SdlAudioOut::tail(int channel, Mix_Chunk& whole, double fromMs) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return &whole;
    const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    const Uint32 frames = whole.alen / frameBytes;
    if (frames == 0) return &whole;
    // At least the last frame is left, so the tail is a sound SDL_mixer can play.
    const auto skip = std::min(static_cast<Uint32>(fromMs * frequency / 1000), frames - 1);
    if (tails_.size() < static_cast<std::size_t>(channelCount_))
        tails_.resize(static_cast<std::size_t>(channelCount_));
    auto& part = tails_[static_cast<std::size_t>(channel)];
    part = std::make_unique<Mix_Chunk>();
    part->allocated = 0;
    part->abuf = whole.abuf + skip * frameBytes;
    part->alen = whole.alen - skip * frameBytes;
    part->volume = whole.volume;
    return part.get();
}

void SdlAudioOut::halt(int channel) {
    if (channel >= 0 && channel < channelCount_) Mix_HaltChannel(channel);
}

void SdlAudioOut::setVolume(int channel, double volume) {
    if (channel < 0 || channel >= channelCount_) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void SdlAudioOut::setFinishedListener(FinishedListener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

} // namespace rt
