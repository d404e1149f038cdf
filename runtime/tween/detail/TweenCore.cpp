/*
 * Turns the properties asked of one tween into numeric tracks and writes their interpolated values
 * to the target. The constructor only records the request; resolve() later reads the target's
 * current numbers and fixes each track's start and end. It must run before any render call, which
 * would otherwise write the tracks' initial zeros. renderAt() maps local time to a leg and a
 * fraction of it, and apply() eases that fraction and sets the values.
 */
#include "runtime/tween/detail/TweenCore.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt::detail {
namespace {

// A name listed twice on one side keeps the later value, and FromTo gathers both sides in one
// track. The parameter is auto because Track is private to TweenCore.
void addTrackValue(auto& tracks, const TweenProperty& prop, bool isTo) {
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](const auto& t) { return t.name == prop.name; });
    if (it == tracks.end()) {
        tracks.push_back({.name = prop.name});
        it = std::prev(tracks.end());
    }
    (isTo ? it->to : it->from) = prop.value;
}

// A side not given falls back to the current value. Relative values on both sides count from that
// same reading: at 10, from +5 and to +20 give 15 and 30.
double resolveValue(const std::optional<TweenValue>& given, double current) {
    if (!given) return current;
    return given->relative ? current + given->value : given->value;
}

} // namespace

TweenCore::TweenCore(Entry& owner, const std::shared_ptr<Animatable>& target, double duration, Mode mode,
                     const TweenProps& to, const TweenProps& from, TweenOptions options)
    : owner_(&owner), target_(target), key_(target.get()), duration_(std::max(0.0, duration)), mode_(mode),
      options_(std::move(options)) {
    options_.delay = std::max(0.0, options_.delay);
    // Not below 0, so the cycle renderAt() divides by stays positive.
    options_.repeatDelay = std::max(0.0, options_.repeatDelay);
    if (mode_ != Mode::From)
        for (const auto& p : to) addTrackValue(tracks_, p, true);
    if (mode_ != Mode::To)
        for (const auto& p : from) addTrackValue(tracks_, p, false);
}

bool TweenCore::repeatsForever() const { return options_.repeat < 0 && duration_ > 0.0; }

double TweenCore::totalDuration() const {
    if (duration_ <= 0.0) return 0.0;
    if (options_.repeat < 0) return std::numeric_limits<double>::infinity();
    return duration_ * (options_.repeat + 1) + options_.repeatDelay * options_.repeat;
}

bool TweenCore::animates(std::string_view name) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.name == name; });
}

std::vector<std::string> TweenCore::trackNames() const {
    std::vector<std::string> names;
    names.reserve(tracks_.size());
    for (const auto& t : tracks_) names.push_back(t.name);
    return names;
}

bool TweenCore::removeTrack(std::string_view name) {
    return std::erase_if(tracks_, [&](const Track& t) { return t.name == name; }) > 0;
}

bool TweenCore::resolve() {
    if (resolved_) return true;
    auto target = target_.lock();
    if (!target) return false;
    // True only says the target was alive: if every name is dropped below, the core is resolved
    // with no tracks.
    resolved_ = true;
    std::erase_if(tracks_, [&](Track& t) {
        auto current = target->getNumber(t.name);
        if (!current) {
            Log::error("tween: the object has no number property \"" + t.name + "\"");
            return true;
        }
        t.start = resolveValue(t.from, *current);
        t.end = resolveValue(t.to, *current);
        return false;
    });
    return true;
}

void TweenCore::apply(Animatable& target, double t) const {
    const double eased = t <= 0.0 ? 0.0 : t >= 1.0 ? 1.0 : applyEase(options_.ease, t);
    for (const auto& track : tracks_) {
        // Exact ends, so a finished tween leaves exactly the values it was given.
        const double value = eased == 0.0   ? track.start
                             : eased == 1.0 ? track.end
                                            : track.start + (track.end - track.start) * eased;
        target.setNumber(track.name, value);
    }
}

void TweenCore::renderAt(Animatable& target, double local) const {
    if (duration_ <= 0.0) {
        apply(target, 1.0);
        return;
    }
    const double total = totalDuration();
    int leg = 0;
    double t = 1.0;
    if (local >= total - kTimeEpsilon) {
        leg = options_.repeat;
    } else {
        // With duration 1, repeat 2 and repeatDelay 0.5 the total is 4 and a cycle 1.5. Local 2.75
        // gives leg 1 and within 1.25, past the duration, so t stays 1 through the rest.
        const double cycle = duration_ + options_.repeatDelay;
        leg = static_cast<int>(std::floor(local / cycle));
        const double within = local - leg * cycle;
        t = within >= duration_ - kTimeEpsilon ? 1.0 : std::max(0.0, within / duration_);
    }
    // Reversed before easing, so a backward leg retraces the forward curve and its rest holds the
    // start values. An odd repeat count ends the tween there too.
    if (options_.yoyo && leg % 2 == 1) t = 1.0 - t;
    apply(target, t);
}

void TweenCore::renderEnd(Animatable& target) const {
    if (repeatsForever()) {
        apply(target, 1.0);
        return;
    }
    renderAt(target, totalDuration());
}

void TweenCore::renderStart(Animatable& target) const { apply(target, 0.0); }

} // namespace rt::detail
