// soundgen <outdir>: synthesises every library sound of the game into <outdir>/<name>.wav
// (16-bit PCM, mono, 44100 Hz) and writes <outdir>/sounds.json, the index the runtime reads:
//     { "format": "shopgame-sounds", "version": 1,
//       "sounds": [ { "name": "pop_sound", "file": "pop_sound.wav", "durationMs": 120 }, ... ] }
//
// A sound is a recipe: a length and a table of parts mixed together. A part is one source (a
// waveform with a pitch glide, or white noise) shaped by an envelope, an optional tremolo, an
// optional sweeping filter and optional vowel formants. Every sound is normalised to its peak
// level, so nothing clips; one-shot sounds get a short fade at both ends so they never click;
// looping sounds are mixed on a ring, so a tail that runs past the end comes back in at the start
// and the loop has no seam. Noise is seeded per sound, so builds are reproducible.
//
// Lengths are whole multiples of 10 ms, so every duration in the index is an exact sample count.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

// 10 ms is exactly 441 samples at this rate.
constexpr int kRate = 44100;
constexpr double kPi = std::numbers::pi;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Filter { None, LowPass, HighPass, BandPass };

// Times in ms from the start of the part. The level rises linearly to 1 over attack, falls
// exponentially towards sustain over decay (reaching it at the end of decay), holds, and falls
// linearly to 0 over the last release ms of the part.
struct Envelope {
    // Recipes fill these four by position, so {8, 120, 0.6, 40} means attack 8, decay 120, sustain
    // 0.6, release 40. Reordering the fields would change the sounds without a compile error.
    double attack = 5;
    double decay = 0;
    double sustain = 1;
    double release = 20;
};

// Recipes name the fields they set, and C++ wants such initialisers in declaration order, so
// moving a field here can break the tables below.
struct Part {
    double at = 0;     // ms from the start of the sound
    double length = 0; // ms
    Wave wave = Wave::Sine;
    double fromHz = 440; // pitch glides exponentially from fromHz to toHz over the part
    double toHz = 0;     // 0: no glide
    double gain = 1;
    Envelope env{};
    Filter filter = Filter::None;
    double cutFromHz = 1000; // the cutoff glides exponentially as the pitch does
    double cutToHz = 0;      // 0: fixed cutoff
    // Read only when a filter is chosen, and must not be 0 because the filter divides by it. For
    // BandPass it is also the gain at the centre frequency, so a higher q is louder as well as
    // narrower.
    double q = 0.7;
    double tremoloHz = 0; // amplitude LFO
    // 0 to 1: the level swings between full and 1 minus this, so 0.9 dips to a tenth.
    double tremoloDepth = 0;
    double vibratoHz = 0; // pitch LFO; depth as a fraction of the pitch
    double vibratoDepth = 0;
    // This one switches both resonances on; formant2 has no effect while it is 0.
    double formant1 = 0; // two band-pass resonances, for vowels; 0: none
    double formant2 = 0;
};

// Most recipes give name, length, loop, peak and parts by position, so the order of the fields
// matters here too.
struct Recipe {
    std::string name;
    double length = 0; // ms, a multiple of 10
    bool loop = false;
    double peak = 0.8; // of full scale, after normalising
    // Parts are mixed by adding, but their order still counts: noise parts draw from one shared
    // generator in turn.
    std::vector<Part> parts{};
};

// Topology-preserving state-variable filter: stable while the cutoff moves every sample.
class Svf {
  public:
    double process(double in, double cutoffHz, double q, Filter kind) {
        // The upper limit is 19845 Hz. The tangent below grows without bound as the cutoff nears
        // half the sample rate, 22050 Hz, so the cutoff has to stay under it.
        cutoffHz = std::clamp(cutoffHz, 20.0, kRate * 0.45);
        double g = std::tan(kPi * cutoffHz / kRate);
        // Damping: a higher q means less of it and a sharper peak at the cutoff.
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        // Solves for the band-pass output v1 and the low-pass output v2 of this same sample, from
        // the input and the two stored integrator states.
        double v3 = in - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The states advance whichever output is asked for. One object must therefore see one
        // signal, sample by sample; sharing it between parts would mix their histories.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
        case Filter::LowPass:
            return v2;
        case Filter::HighPass:
            // The high-pass is what remains of the input after the damped band and the low part
            // are taken away.
            return in - k * v1 - v2;
        case Filter::BandPass:
            return v1;
        case Filter::None:
            break;
        }
        return in;
    }

  private:
    double ic1_ = 0;
    double ic2_ = 0;
};

class Noise {
  public:
    // Zero would stay zero for ever under the shifts and exclusive-ors in next(), giving a
    // constant instead of noise, so it is replaced by 1.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() { // white, -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result stays strictly between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state_;
};

// Gives the level at t ms into a part of the given length. Attack, decay and sustain choose a
// level, then the release scales it, so a release may overlap the earlier stages.
double envelopeAt(const Envelope& e, double t, double length) {
    double level;
    // With an attack of 0 this branch is not taken, which also avoids dividing by zero.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        double x = (t - e.attack) / e.decay;                                           // 0..1
        // A plain exponential would stop at about 0.018; subtracting that and rescaling makes the
        // curve run exactly from 1 to 0. Halfway it is about 0.119, so with sustain 0.6 the level
        // there is about 0.648.
        double shape = (std::exp(-4.0 * x) - std::exp(-4.0)) / (1.0 - std::exp(-4.0)); // 1..0
        level = e.sustain + (1.0 - e.sustain) * shape;
    } else {
        // Without a decay the sustain value is ignored and the level holds at 1.
        level = e.decay > 0 ? e.sustain : 1.0;
    }
    double untilEnd = length - t;
    // With a release of 40, a sample 10 ms before the end is scaled by a quarter.
    if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
    return level;
}

// Equal steps of x multiply the frequency by equal ratios, which the ear hears as an even slide:
// 350 to 1400 passes 700 halfway, not 875.
double glide(double from, double to, double x) { return to > 0 ? from * std::pow(to / from, x) : from; }

// Only the sine starts from zero. Triangle and saw start at -1 and square at 1, so a part using
// them relies on its attack to hide the jump.
double oscillator(Wave wave, double phase) { // phase in cycles, 0..1
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * kPi * phase);
    case Wave::Triangle:
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * phase - 1.0;
    case Wave::Noise:
        // Noise has no phase; renderPart takes it from the generator and does not come here for
        // it.
        break;
    }
    return 0.0;
}

// Adds one part into the mix. Each sample passes from source through formants and filter to the
// envelope and tremolo, and is then summed onto what earlier parts left there.
void renderPart(const Part& p, std::vector<double>& out, bool loop, Noise& noise) {
    const long total = static_cast<long>(out.size());
    const long first = std::lround(p.at * kRate / 1000.0);
    const long count = std::lround(p.length * kRate / 1000.0);
    // Each part starts with silent filters of its own, and the two formants need separate ones
    // because both run on the same samples.
    Svf filter, formantA, formantB;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (loop) {
            // In a loop, a sample past the end lands at the start. In a one-shot sound the rest of
            // the part is cut off instead.
            at %= total;
        } else if (at >= total) {
            break;
        }
        double tMs = i * 1000.0 / kRate;
        // Runs from 0 to just under 1, so a glide ends a hair short of its target.
        double x = static_cast<double>(i) / count;
        double source;
        if (p.wave == Wave::Noise) {
            source = noise.next();
        } else {
            double hz = glide(p.fromHz, p.toHz, x);
            // A depth of 0.01 moves the pitch up and down by one percent.
            if (p.vibratoDepth > 0) hz *= 1.0 + p.vibratoDepth * std::sin(2 * kPi * p.vibratoHz * tMs / 1000);
            source = oscillator(p.wave, phase);
            // The phase is accumulated rather than computed from the time, so a changing pitch
            // bends the wave without a jump. At 440 Hz it moves by about 0.01 of a cycle per
            // sample.
            phase += hz / kRate;
            // Keeps the phase within the one cycle that oscillator expects.
            phase -= std::floor(phase);
        }
        if (p.formant1 > 0) {
            // A little of the raw source stays under the two resonances, which run side by side on
            // the same input. The second is mixed in more quietly.
            source = 0.15 * source + formantA.process(source, p.formant1, 6.0, Filter::BandPass) +
                     0.7 * formantB.process(source, p.formant2, 8.0, Filter::BandPass);
        }
        if (p.filter != Filter::None)
            source = filter.process(source, glide(p.cutFromHz, p.cutToHz, x), p.q, p.filter);
        double amp = p.gain * envelopeAt(p.env, tMs, p.length);
        if (p.tremoloDepth > 0)
            amp *= 1.0 - p.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * p.tremoloHz * tMs / 1000));
        // The sum may go well beyond 1 here; render scales it once the parts are in.
        out[at] += source * amp;
    }
}

// Notes of the equal-tempered scale by name: "C4", "F#5", "Bb3".
double noteHz(std::string_view note) {
    // Indexed by letter from A, but counted from C, because octave numbers change at C. Only the
    // capitals A to G are valid.
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    int semitone = offsets[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') ++semitone, ++i;
    // Tested at the second character, so the capital B of a note is not mistaken for a flat: "Bb3"
    // is 11 - 1 = 10 semitones above C3.
    if (note[i] == 'b') --semitone, ++i;
    // The octave is a single digit and has to be present.
    int octave = note[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference. C4 gives 60, about 261.6 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A line of notes, one per step; "-" holds the previous note one more step, "." is a rest.
std::vector<Part> melody(std::string_view line, double stepMs, Part voice) {
    // Each note becomes a copy of the voice with its start, length and pitch replaced; envelope,
    // filter and gain carry over. With 250 ms steps, "A5 - F5" gives A5 at 0 for 500 ms and F5 at
    // 500 ms.
    std::vector<Part> parts{};
    double at = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        std::string_view token = line.substr(pos, end - pos);
        pos = end + 1;
        // Extra spaces take up no time.
        if (token.empty()) continue;
        if (token == "-") {
            // A hold lengthens the last part added. At the very start of a line there is none, so
            // the step passes in silence.
            if (!parts.empty()) parts.back().length += stepMs;
        } else if (token != ".") {
            Part p = voice;
            p.at = at;
            p.length = stepMs;
            p.fromHz = noteHz(token);
            parts.push_back(p);
        }
        // Notes, holds and rests alike take one step, which keeps lines of equal token count in
        // time with each other.
        at += stepMs;
    }
    return parts;
}

void append(std::vector<Part>& to, const std::vector<Part>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Copies of a part, one every `everyMs`.
std::vector<Part> repeated(Part p, int count, double everyMs) {
    std::vector<Part> parts{};
    // The part is a private copy, so its start can be moved along. A first start of 330 with 5
    // copies every 140 ms gives 330, 470, 610, 750 and 890.
    for (int i = 0; i < count; ++i, p.at += everyMs) parts.push_back(p);
    return parts;
}

Recipe music() {
    // Two bars at 120 bpm in C major (C F G C), eighth notes; the loop is exactly 4 s.
    constexpr double eighth = 250;
    // Each line below has 16 tokens, and 16 * 250 ms is 4000. A line with more would wrap onto the
    // start of the loop; as written, the last chord stab ends exactly at 4000.
    Recipe r{.name = "music_sound", .length = 4000, .loop = true, .peak = 0.7};
    append(r.parts, melody("E5 G5 C6 G5 A5 - F5 A5 B5 G5 D5 G5 E5 - C5 .", eighth,
                           Part{.wave = Wave::Triangle, .gain = 0.5, .env = {8, 120, 0.6, 40}}));
    // The bass plays on every second eighth, between the chord stabs.
    append(r.parts, melody("C3 . G3 . F3 . C4 . G3 . D4 . C3 . G3 .", eighth,
                           Part{.wave = Wave::Triangle, .gain = 0.5, .env = {6, 180, 0.3, 40}}));
    // Offbeat chord stabs, a filtered square for a soft organ colour.
    for (auto chord : {". E4 . E4 . A4 . A4 . B4 . B4 . G4 . G4", ". G4 . G4 . C5 . C5 . D5 . D5 . C5 . C5"})
        append(r.parts, melody(chord, eighth,
                               Part{.wave = Wave::Square,
                                    .gain = 0.12,
                                    .env = {4, 60, 0.4, 30},
                                    .filter = Filter::LowPass,
                                    .cutFromHz = 1800}));
    // A light shaker on every eighth.
    append(r.parts, repeated(Part{.length = 60,
                                  .wave = Wave::Noise,
                                  .gain = 0.12,
                                  .env = {1, 50, 0, 10},
                                  .filter = Filter::HighPass,
                                  .cutFromHz = 6000},
                             16, eighth));
    return r;
}

// The position in this list matters: main derives each sound's noise seed from it, so inserting or
// moving an entry changes the noise in those after it. Adding at the end leaves the existing
// sounds as they are.
std::vector<Recipe> recipes() {
    using W = Wave;
    using F = Filter;
    std::vector<Recipe> all;
    all.push_back(music());
    // A falling chirp with a much shorter noise click on top. The parts end at 40 ms and the rest
    // of the 60 is silence.
    all.push_back({"gamebutton_sound",
                   60,
                   false,
                   0.7,
                   {{.length = 40, .wave = W::Sine, .fromHz = 1800, .toHz = 1200, .env = {1, 30, 0, 8}},
                    {.length = 15,
                     .wave = W::Noise,
                     .gain = 0.5,
                     .env = {0.5, 10, 0, 4},
                     .filter = F::BandPass,
                     .cutFromHz = 4000,
                     .q = 2}}});
    // Two rising chirps, the second starting at 45 ms just as the first ends.
    all.push_back({"gamebutton2_sound",
                   100,
                   false,
                   0.7,
                   {{.length = 45, .wave = W::Triangle, .fromHz = 700, .toHz = 1000, .env = {2, 30, 0.3, 10}},
                    {.at = 45,
                     .length = 50,
                     .wave = W::Triangle,
                     .fromHz = 1050,
                     .toHz = 1400,
                     .env = {2, 35, 0.2, 12}}}});
    {
        Recipe done{"done_sound", 1300, false, 0.8, {}};
        append(done.parts, melody("C5 E5 G5 C6 - - - -", 110,
                                  Part{.wave = W::Square,
                                       .gain = 0.35,
                                       .env = {4, 80, 0.5, 60},
                                       .filter = F::LowPass,
                                       .cutFromHz = 3500}));
        // back() is the held C6, which starts at 330 ms and lasts five steps, 550 ms. These three
        // changes must come before the next append, or they would land on another note.
        done.parts.back().env.release = 400;
        done.parts.back().vibratoHz = 6;
        done.parts.back().vibratoDepth = 0.008;
        // Three rests put this note and the G5 below at 330 ms, together with the C6, so the run
        // ends in a chord.
        append(done.parts, melody(". . . E5 - - - -", 110,
                                  Part{.wave = W::Triangle, .gain = 0.3, .env = {4, 100, 0.6, 400}}));
        append(done.parts, melody(". . . G5 - - - -", 110,
                                  Part{.wave = W::Triangle, .gain = 0.3, .env = {4, 100, 0.6, 400}}));
        // Five short high pips over the held chord; the last one ends at 1010 ms.
        append(done.parts, repeated(Part{.at = 330,
                                         .length = 120,
                                         .wave = W::Sine,
                                         .fromHz = 3136,
                                         .gain = 0.12,
                                         .env = {1, 100, 0, 20}},
                                    5, 140));
        all.push_back(done);
    }
    // Seven swells a second over 800 ms make between five and six strokes, each dropping to a
    // tenth of the level.
    all.push_back({"sters_sound",
                   800,
                   false,
                   0.7,
                   {{.length = 800,
                     .wave = W::Noise,
                     .env = {20, 0, 1, 120},
                     .filter = F::BandPass,
                     .cutFromHz = 2500,
                     .cutToHz = 1800,
                     .q = 1.5,
                     .tremoloHz = 7,
                     .tremoloDepth = 0.9}}});
    // Both layers are noise, but they draw different stretches of the generator, so they do not
    // simply reinforce each other. The low peak keeps the steady hiss quieter than the other
    // sounds.
    all.push_back({"dus_sound",
                   2000,
                   false,
                   0.45,
                   {{.length = 2000,
                     .wave = W::Noise,
                     .env = {150, 0, 1, 400},
                     .filter = F::HighPass,
                     .cutFromHz = 2500,
                     .q = 0.6,
                     .tremoloHz = 3.3,
                     .tremoloDepth = 0.15},
                    {.length = 2000,
                     .wave = W::Noise,
                     .gain = 0.4,
                     .env = {150, 0, 1, 400},
                     .filter = F::BandPass,
                     .cutFromHz = 6500,
                     .q = 1.2}}});
    {
        // Two steps 300 ms apart in a 600 ms sound, so playing it back to back keeps an even pace.
        Recipe walk{"walking_sound", 600, false, 0.8, {}};
        for (double at : {0.0, 300.0}) {
            // Phone speakers drop what is under ~200 Hz, so the heel thump sits above it.
            walk.parts.push_back({.at = at,
                                  .length = 110,
                                  .wave = W::Sine,
                                  .fromHz = 240,
                                  .toHz = 110,
                                  .env = {2, 90, 0, 15}});
            // The scuff over the thump: its cutoff falls from 2500 to 800 Hz, so it dulls as it
            // fades.
            walk.parts.push_back({.at = at,
                                  .length = 90,
                                  .wave = W::Noise,
                                  .gain = 0.7,
                                  .env = {2, 60, 0, 15},
                                  .filter = F::LowPass,
                                  .cutFromHz = 2500,
                                  .cutToHz = 800});
        }
        all.push_back(walk);
    }
    // The pitch rises two octaves in 90 ms, and a 12 ms noise tick sharpens the start.
    all.push_back({"pop_sound",
                   120,
                   false,
                   0.8,
                   {{.length = 90, .wave = W::Sine, .fromHz = 350, .toHz = 1400, .env = {1, 70, 0, 15}},
                    {.length = 12,
                     .wave = W::Noise,
                     .gain = 0.3,
                     .env = {0.5, 8, 0, 3},
                     .filter = F::HighPass,
                     .cutFromHz = 3000}}});
    // "hel-lo": a voiced buzz through the formants of "e" then "o", the second syllable lower.
    all.push_back({"hello_sound",
                   620,
                   false,
                   0.8,
                   {{.length = 220,
                     .wave = W::Saw,
                     .fromHz = 300,
                     .toHz = 340,
                     .env = {25, 0, 1, 50},
                     .vibratoHz = 5.5,
                     .vibratoDepth = 0.01,
                     .formant1 = 530,
                     .formant2 = 1840},
                    {.at = 240,
                     .length = 370,
                     .wave = W::Saw,
                     .fromHz = 290,
                     .toHz = 235,
                     .env = {25, 0, 1, 160},
                     .vibratoHz = 5.5,
                     .vibratoDepth = 0.015,
                     .formant1 = 570,
                     .formant2 = 840}}});
    // The rumble brightens as its cutoff rises, over a low saw with the same envelope. The thud at
    // 780 ms comes in as both reach silence.
    all.push_back({"doors_sound",
                   900,
                   false,
                   0.75,
                   {{.length = 800,
                     .wave = W::Noise,
                     .env = {250, 0, 1, 250},
                     .filter = F::LowPass,
                     .cutFromHz = 500,
                     .cutToHz = 1500,
                     .q = 1.0},
                    {.length = 800,
                     .wave = W::Saw,
                     .fromHz = 55,
                     .gain = 0.25,
                     .env = {250, 0, 1, 250},
                     .filter = F::LowPass,
                     .cutFromHz = 300},
                    {.at = 780,
                     .length = 110,
                     .wave = W::Sine,
                     .fromHz = 140,
                     .toHz = 70,
                     .gain = 0.8,
                     .env = {1, 90, 0, 15}}}});
    // A fundamental with its second and third harmonics, 2638 and 3957 Hz. The higher ones are
    // quieter and shorter, so the tone grows purer as it rings.
    all.push_back({"ding_sound",
                   700,
                   false,
                   0.8,
                   {{.length = 700, .wave = W::Sine, .fromHz = 1319, .env = {2, 650, 0, 40}},
                    {.length = 500, .wave = W::Sine, .fromHz = 2638, .gain = 0.3, .env = {2, 400, 0, 40}},
                    {.length = 300, .wave = W::Sine, .fromHz = 3957, .gain = 0.12, .env = {1, 250, 0, 30}}}});
    // The second, lower note starts at 330 ms, while the first is still releasing until 380. The
    // sine under it is an octave down, 92.5 against 185 Hz.
    all.push_back(
        {"dong_sound",
         800,
         false,
         0.8,
         {{.length = 380, .wave = W::Triangle, .fromHz = 233, .toHz = 225, .env = {4, 200, 0.5, 60}},
          {.at = 330,
           .length = 470,
           .wave = W::Triangle,
           .fromHz = 185,
           .toHz = 170,
           .env = {4, 350, 0.3, 120}},
          {.at = 330,
           .length = 470,
           .wave = W::Sine,
           .fromHz = 92.5,
           .gain = 0.4,
           .env = {4, 350, 0.3, 120}}}});
    {
        // A receipt printer: a motor hum under fast needle ticks, then the tear.
        Recipe printer{"chitanta_sound", 900, false, 0.75, {}};
        printer.parts.push_back({.length = 700,
                                 .wave = W::Square,
                                 .fromHz = 95,
                                 .gain = 0.25,
                                 .env = {20, 0, 1, 40},
                                 .filter = F::LowPass,
                                 .cutFromHz = 700,
                                 .tremoloHz = 24,
                                 .tremoloDepth = 0.6});
        // The last of the 28 ticks starts at 675 ms and ends at 693, just before the hum stops at
        // 700.
        append(printer.parts, repeated(Part{.length = 18,
                                            .wave = W::Noise,
                                            .gain = 0.6,
                                            .env = {0.5, 14, 0, 3},
                                            .filter = F::BandPass,
                                            .cutFromHz = 3200,
                                            .q = 3},
                                       28, 25));
        // Starts after a 20 ms gap, and its rising band sets it apart from the steady ticks.
        printer.parts.push_back({.at = 720,
                                 .length = 170,
                                 .wave = W::Noise,
                                 .gain = 0.7,
                                 .env = {5, 0, 1, 60},
                                 .filter = F::BandPass,
                                 .cutFromHz = 1500,
                                 .cutToHz = 4500,
                                 .q = 1.2});
        all.push_back(printer);
    }
    // Two buzzes with 40 ms of silence between them, the second slightly lower and longer.
    all.push_back({"noneed_sound",
                   330,
                   false,
                   0.75,
                   {{.length = 130,
                     .wave = W::Saw,
                     .fromHz = 150,
                     .env = {3, 0, 1, 25},
                     .filter = F::LowPass,
                     .cutFromHz = 1600},
                    {.at = 170,
                     .length = 150,
                     .wave = W::Saw,
                     .fromHz = 140,
                     .env = {3, 0, 1, 40},
                     .filter = F::LowPass,
                     .cutFromHz = 1600}}});
    // The band sweeps upwards while the long release, 120 of 190 ms, fades it out.
    all.push_back({"swipe_sound",
                   200,
                   false,
                   0.7,
                   {{.length = 190,
                     .wave = W::Noise,
                     .env = {20, 0, 1, 120},
                     .filter = F::BandPass,
                     .cutFromHz = 2000,
                     .cutToHz = 7000,
                     .q = 2.0}}});
    // Here the band sweeps down instead. Attack and release fill 360 of the 390 ms, so the level
    // swells and sinks with only a short hold.
    all.push_back({"swoosh_sound",
                   400,
                   false,
                   0.7,
                   {{.length = 390,
                     .wave = W::Noise,
                     .env = {120, 0, 1, 240},
                     .filter = F::BandPass,
                     .cutFromHz = 3500,
                     .cutToHz = 700,
                     .q = 1.6}}});
    // Slower and darker: a low-pass on noise, loudest around the middle, since the attack takes
    // 300 ms and the release 330 of 640.
    all.push_back({"woosh_sound",
                   650,
                   false,
                   0.7,
                   {{.length = 640,
                     .wave = W::Noise,
                     .env = {300, 0, 1, 330},
                     .filter = F::LowPass,
                     .cutFromHz = 250,
                     .cutToHz = 1400,
                     .q = 1.8}}});
    // Noise and tone start together with the same 32 Hz tremolo, so they pulse in step. The
    // falling blip at 380 ms starts as the noise ends.
    all.push_back({"crema_sound",
                   450,
                   false,
                   0.75,
                   {{.length = 380,
                     .wave = W::Noise,
                     .env = {10, 0, 1, 150},
                     .filter = F::BandPass,
                     .cutFromHz = 900,
                     .cutToHz = 2600,
                     .q = 2.5,
                     .tremoloHz = 32,
                     .tremoloDepth = 0.7},
                    {.length = 300,
                     .wave = W::Sine,
                     .fromHz = 160,
                     .toHz = 420,
                     .gain = 0.5,
                     .env = {10, 0, 1, 120},
                     .tremoloHz = 32,
                     .tremoloDepth = 0.8},
                    {.at = 380,
                     .length = 60,
                     .wave = W::Sine,
                     .fromHz = 700,
                     .toHz = 300,
                     .gain = 0.4,
                     .env = {1, 40, 0, 10}}}});
    // "yey!": an upward vowel glide over a burst of cheering voices.
    all.push_back({"yey_sound",
                   750,
                   false,
                   0.8,
                   {{.length = 600,
                     .wave = W::Saw,
                     .fromHz = 330,
                     .toHz = 470,
                     .env = {30, 0, 1, 220},
                     .vibratoHz = 7,
                     .vibratoDepth = 0.02,
                     .formant1 = 700,
                     .formant2 = 1700},
                    {.at = 20,
                     .length = 580,
                     .wave = W::Saw,
                     .fromHz = 392,
                     .toHz = 560,
                     .gain = 0.5,
                     .env = {30, 0, 1, 220},
                     .vibratoHz = 6,
                     .vibratoDepth = 0.025,
                     .formant1 = 650,
                     .formant2 = 2200},
                    {.length = 740,
                     .wave = W::Noise,
                     .gain = 0.35,
                     .env = {60, 0, 1, 400},
                     .filter = F::BandPass,
                     .cutFromHz = 1200,
                     .q = 1.0,
                     .tremoloHz = 11,
                     .tremoloDepth = 0.5}}});
    // The cutoff lies between the 1850 Hz fundamental and its third harmonic at 5550, which takes
    // the edge off the square wave.
    all.push_back({"beep_sound",
                   160,
                   false,
                   0.55,
                   {{.length = 150,
                     .wave = W::Square,
                     .fromHz = 1850,
                     .env = {2, 0, 1, 10},
                     .filter = F::LowPass,
                     .cutFromHz = 4000}}});
    // A falling thump, a dull noise body and, 5 ms later, a narrow knock whose high q makes it
    // ring near 1100 Hz.
    all.push_back({"stack_sound",
                   260,
                   false,
                   0.85,
                   {{.length = 180, .wave = W::Sine, .fromHz = 220, .toHz = 95, .env = {1, 150, 0, 20}},
                    {.length = 120,
                     .wave = W::Noise,
                     .gain = 0.6,
                     .env = {1, 80, 0, 15},
                     .filter = F::LowPass,
                     .cutFromHz = 900},
                    {.at = 5,
                     .length = 40,
                     .wave = W::Noise,
                     .gain = 0.5,
                     .env = {0.5, 30, 0, 5},
                     .filter = F::BandPass,
                     .cutFromHz = 1100,
                     .q = 4}}});
    return all;
}

// Mixes the parts in floating point, fades the ends, and only then measures the peak and scales.
// The order matters: the peak has to be that of the faded mix for the result to reach the recipe's
// level.
std::vector<std::int16_t> render(const Recipe& r, std::uint32_t seed) {
    std::vector<double> mix(static_cast<std::size_t>(std::lround(r.length * kRate / 1000.0)), 0.0);
    // One generator serves the whole sound, so the same recipe and seed give the same samples.
    Noise noise(seed);
    for (const Part& p : r.parts) renderPart(p, mix, r.loop, noise);
    // A loop is left alone, because fading its ends would make a dip at each pass.
    if (!r.loop) {
        // 3 ms, which is 132 samples after the integer division.
        const std::size_t fade = kRate * 3 / 1000;
        for (std::size_t i = 0; i < fade && i < mix.size(); ++i) {
            double g = static_cast<double>(i) / fade;
            // The gain is 0 at i = 0, so the first and last samples become exactly zero.
            mix[i] *= g;
            mix[mix.size() - 1 - i] *= g;
        }
    }
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // A silent mix has a peak of 0 and stays silent instead of dividing by it.
    double scale = peak > 0 ? r.peak / peak : 0.0;
    std::vector<std::int16_t> pcm(mix.size());
    // With a peak of 0.8 the loudest sample becomes 26214 in size. A recipe's peak must not exceed
    // 1, or the value would no longer fit in 16 bits.
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale * 32767));
    return pcm;
}

// Writes the low byte first whatever the machine's own byte order: 44100 in four bytes goes out as
// 44 AC 00 00.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);        // fmt chunk size
    putLe(out, 1, 2);         // PCM
    putLe(out, 1, 2);         // mono
    putLe(out, kRate, 4);     // sample rate
    putLe(out, kRate * 2, 4); // byte rate
    putLe(out, 2, 2);         // block align
    putLe(out, 16, 2);        // bits per sample
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    // Negative samples go out in two's complement: -2 becomes FE FF.
    for (std::int16_t s : pcm) putLe(out, static_cast<std::uint16_t>(s), 2);
    // Flushing first brings out errors still waiting in the buffer. A failed open or an earlier
    // failed write also leaves the stream bad, so this one test covers them.
    return static_cast<bool>(out.flush());
}

} // namespace

// Exits with 2 for wrong usage and 1 when something cannot be made. The index is written last, so
// a run that fails on a sound does not write a new one.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <outdir>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::string index = "{\n  \"format\": \"shopgame-sounds\",\n  \"version\": 1,\n  \"sounds\": [\n";
    std::uint32_t seed = 0x9e3779b9u;
    const auto all = recipes();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Recipe& r = all[i];
        // Checked before rendering, so an odd length stops the build at that sound. 60 ms passes
        // and gives exactly 2646 samples.
        if (std::fmod(r.length, 10.0) != 0.0) {
            std::fprintf(stderr, "soundgen: %s: length %.1f ms is not a multiple of 10 ms\n", r.name.c_str(),
                         r.length);
            return 1;
        }
        const std::string file = r.name + ".wav";
        // The seed moves on for each sound, with or without noise parts, and wraps around at 32
        // bits.
        if (!writeWav(dir / file, render(r, seed += 0x6d2b79f5u))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / file).c_str());
            return 1;
        }
        // The name goes into the JSON unescaped and also forms the file name, so it must hold no
        // quotes, backslashes or path separators. The loop key appears only for looping sounds,
        // and the last entry gets no comma.
        index += "    { \"name\": \"" + r.name + "\", \"file\": \"" + file +
                 "\", \"durationMs\": " + std::to_string(std::lround(r.length)) +
                 (r.loop ? ", \"loop\": true" : "") + " }" + (i + 1 < all.size() ? ",\n" : "\n");
    }
    index += "  ]\n}\n";
    std::ofstream out(dir / "sounds.json", std::ios::trunc);
    out << index;
    if (!out.flush()) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / "sounds.json").c_str());
        return 1;
    }
    return 0;
}
