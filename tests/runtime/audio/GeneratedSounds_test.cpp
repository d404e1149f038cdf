// The sounds the build synthesises: every name the game plays is there, audible, unclipped, free
// of clicks, and no two are alike.
#include "AudioTestSupport.h"

#include "runtime/audio/SoundLibrary.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Both tests below walk this list, so a name added here is checked for quality and against all the
// others.
const char* const kGameSounds[] = {
    "music_sound",    "gamebutton_sound", "gamebutton2_sound", "done_sound",   "sters_sound", "dus_sound",
    "walking_sound",  "pop_sound",        "hello_sound",       "doors_sound",  "ding_sound",  "dong_sound",
    "chitanta_sound", "noneed_sound",     "swipe_sound",       "swoosh_sound", "woosh_sound", "crema_sound",
    "yey_sound",      "beep_sound",       "stack_sound",
};

struct Samples {
    int rate = 0;
    std::vector<double> x; // -1..1
};

// Through SDL's own reader, which is what the mixer will use.
std::optional<Samples> readWav(const std::filesystem::path& file) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On failure SDL hands over no buffer, so there is nothing to free on this way out.
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) return std::nullopt;
    std::optional<Samples> out;
    // Anything but 16-bit little-endian mono leaves the result empty and still goes on to free the
    // buffer below.
    if (spec.format == AUDIO_S16LSB && spec.channels == 1) {
        out.emplace();
        out->rate = spec.freq;
        out->x.resize(length / 2);
        for (std::size_t i = 0; i < out->x.size(); ++i) {
            std::int16_t s;
            // Copied byte by byte because the buffer holds raw bytes, with no promise that they
            // may be read as 16-bit numbers in place.
            std::memcpy(&s, buffer + 2 * i, 2);
            // Dividing by 32768 maps the lowest sample to exactly -1 and the highest, 32767, to
            // just under 1.
            out->x[i] = s / 32768.0;
        }
    }
    SDL_FreeWAV(buffer);
    return out;
}

// Needs at least one sample, since the mean of none would be 0 / 0.
double rms(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

// What makes two sounds sound different, each roughly on a 0..1 scale.
struct Features {
    double durationMs = 0;
    double crossingsPerSecond = 0; // brightness
    double periodicity = 0;        // 1 for a steady tone, near 0 for noise
    std::vector<double> envelope;  // loudness over 16 slices, the loudest 1
};

Features featuresOf(const Samples& s) {
    Features f;
    const auto n = s.x.size();
    f.durationMs = 1000.0 * static_cast<double>(n) / s.rate;
    int crossings = 0;
    // Counts changes of sign, with 0 taken as positive. A pure 440 Hz tone gives about 880 a
    // second.
    for (std::size_t i = 1; i < n; ++i) crossings += (s.x[i - 1] < 0) != (s.x[i] < 0);
    f.crossingsPerSecond = crossings * 1000.0 / f.durationMs;
    // Rounded down, so up to 15 samples at the end are left out: 1000 samples make slices of 62
    // and leave 8. The sound needs at least 16 samples for a slice to hold any.
    const std::size_t slice = n / 16;
    for (std::size_t k = 0; k < 16; ++k)
        f.envelope.push_back(rms(std::vector<double>(s.x.begin() + static_cast<long>(k * slice),
                                                     s.x.begin() + static_cast<long>((k + 1) * slice))));
    // Scaling by the loudest slice leaves the shape of the envelope and takes out the overall
    // level. It needs a slice that is not silent.
    const double loudest = *std::max_element(f.envelope.begin(), f.envelope.end());
    for (double& e : f.envelope) e /= loudest;
    // Best normalised autocorrelation over pitches of 55 Hz to 2 kHz, in a window mid-sound.
    const std::size_t from = n / 2 > 1024 ? n / 2 - 1024 : 0;
    // At most 2048 samples around the middle: 10000 samples give 3976 to 6024, while a sound of
    // 1500 is used whole.
    const std::size_t to = std::min(n, from + 2048);
    double energy = 0;
    for (std::size_t i = from; i < to; ++i) energy += s.x[i] * s.x[i];
    // Lags are in samples: at 44.1 kHz, 22 is about 2 kHz and 800 about 55 Hz.
    for (std::size_t lag = 22; lag < 800; ++lag) {
        double sum = 0;
        for (std::size_t i = from; i + lag < to; ++i) sum += s.x[i] * s.x[i + lag];
        // Starting from 0, so a sound that only correlates negatively scores 0. Longer lags add up
        // fewer products against the same energy and so score a little lower.
        f.periodicity = std::max(f.periodicity, sum / energy);
    }
    return f;
}

// The largest of the feature differences.
double difference(const Features& a, const Features& b) {
    double envelope = 0;
    for (std::size_t k = 0; k < a.envelope.size(); ++k) envelope += std::abs(a.envelope[k] - b.envelope[k]);
    envelope /= static_cast<double>(a.envelope.size());
    // Logarithms of ratios make the order of the two sounds irrelevant: twice as long and half as
    // long both give 0.69. Taking the largest means that one clear difference is enough.
    return std::max({std::abs(std::log(a.durationMs / b.durationMs)),
                     std::abs(std::log(a.crossingsPerSecond / b.crossingsPerSecond)),
                     std::abs(a.periodicity - b.periodicity), envelope});
}

TEST(GeneratedSounds, EveryGameSoundIsListedAudibleUnclippedAndClickFree) {
    auto library = rt::SoundLibrary::load(audiotest::generatedSounds());
    ASSERT_TRUE(library);
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const auto* info = library->find(name);
        ASSERT_TRUE(info);
        auto wav = readWav(info->file);
        ASSERT_TRUE(wav) << "not a 16-bit mono WAV";
        const auto& x = wav->x;
        ASSERT_FALSE(x.empty());
        // The index must agree with the file to half a millisecond, because headless ends are
        // timed from the index's number.
        EXPECT_NEAR(info->durationMs, 1000.0 * static_cast<double>(x.size()) / wav->rate, 0.5);
        EXPECT_GT(rms(x), 0.03);
        double peak = 0;
        for (double v : x) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.95);
        // The music loops, so its two ends have to meet each other rather than silence.
        if (std::string_view(name) == "music_sound") {
            EXPECT_GE(info->durationMs, 2000);
            EXPECT_LE(info->durationMs, 10000);
            // Seamless: the step from the last sample back to the first is like any other step.
            double largestStep = 0;
            for (std::size_t i = 1; i < x.size(); ++i)
                largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
            EXPECT_LE(std::abs(x.front() - x.back()), largestStep);
            EXPECT_LT(std::abs(x.front() - x.back()), 0.05);
        } else {
            // A sound that starts or stops away from 0 jumps from or to silence, which is heard as
            // a click.
            EXPECT_LT(std::abs(x.front()), 0.01);
            EXPECT_LT(std::abs(x.back()), 0.01);
            EXPECT_LE(info->durationMs, 3000);
        }
    }
}

TEST(GeneratedSounds, NoTwoSoundsAreAlike) {
    auto library = rt::SoundLibrary::load(audiotest::generatedSounds());
    ASSERT_TRUE(library);
    std::vector<std::pair<std::string, Features>> all;
    for (const char* name : kGameSounds) {
        const auto* info = library->find(name);
        ASSERT_TRUE(info) << name;
        auto wav = readWav(info->file);
        ASSERT_TRUE(wav) << name;
        all.emplace_back(name, featuresOf(*wav));
    }
    // Each pair is compared once, 210 for the 21 names. The limit of 0.15 is passed, for example,
    // by a length about 1.17 times the other's.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GT(difference(all[i].second, all[j].second), 0.15)
                << all[i].first << " vs " << all[j].first;
}

} // namespace
