#pragma once
// One tween of one target: its properties with their start and end values, and the timing of its legs.
// A small state machine over local time (seconds since the tween started, after its delay); the
// entry that owns it (a lone tween or a timeline child) decides when it starts and ends.
#include "runtime/core/Animatable.h"
#include "runtime/core/WeakOwner.h"
#include "runtime/tween/TweenOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::detail {

class Entry;

// Below this, two times are the same: frame steps of 1/60 s summed up do not land exactly on 1.0.
inline constexpr double kTimeEpsilon = 1e-9;

class TweenCore {
  public:
    // To: from the values at start to the given ones. From: from the given values to those at
    // start. FromTo: both given (a name given on one side only uses the value at start on the other).
    enum class Mode { To, From, FromTo };

    TweenCore(Entry& owner, const std::shared_ptr<Animatable>& target, double duration, Mode mode,
              const TweenProps& to, const TweenProps& from, TweenOptions options);

    Entry& owner() const { return *owner_; }
    // The overwrite and kill key; compared, never dereferenced.
    const Animatable* key() const { return key_; }
    std::shared_ptr<Animatable> lockTarget() const { return target_.lock(); }
    bool isTargetAlive() const { return !target_.expired(); }
    Mode mode() const { return mode_; }

    // All legs and the rests between them; infinity when it repeats forever. A zero-length tween has
    // one leg of length 0 whatever its repeat count.
    double totalDuration() const;
    bool repeatsForever() const;

    bool animates(std::string_view name) const;
    bool hasTracks() const { return !tracks_.empty(); }
    std::vector<std::string> trackNames() const;
    // The same without a copy, for callers that leave the tracks as they are.
    template <class Fn> void forEachTrackName(Fn&& fn) const {
        for (const auto& t : tracks_) fn(t.name);
    }
    // Stops animating the property; true when it did animate it.
    bool removeTrack(std::string_view name);

    bool isResolved() const { return resolved_; }
    // Reads the start and end values from the target (once; later calls do nothing). A name the
    // target does not have is dropped with one error line. False when the target has gone.
    bool resolve();
    // Sets the values for `local` seconds after the start, clamped to the end of the last leg.
    void renderAt(Animatable& target, double local) const;
    // The end of the last leg. A tween repeating forever ends on its forward end values.
    void renderEnd(Animatable& target) const;
    // The start values, for a `from` tween shown before it starts.
    void renderStart(Animatable& target) const;

    TweenOptions& options() { return options_; }
    const TweenOptions& options() const { return options_; }
    // The callbacks' owner (options().owner) was given and has died.
    bool ownerGone() const { return WeakOwner(options_.owner).gone(); }
    bool isOwnedBy(const std::weak_ptr<const void>& owner) const {
        return WeakOwner(options_.owner).is(owner);
    }

  private:
    struct Track {
        std::string name{};
        std::optional<TweenValue> from{};
        std::optional<TweenValue> to{};
        double start = 0.0;
        double end = 0.0;
    };
    // t is the leg's normalised time, already reversed for a backward yoyo leg.
    void apply(Animatable& target, double t) const;

    Entry* owner_;
    std::weak_ptr<Animatable> target_;
    const Animatable* key_;
    double duration_;
    Mode mode_;
    std::vector<Track> tracks_;
    TweenOptions options_;
    bool resolved_ = false;
};

} // namespace rt::detail
