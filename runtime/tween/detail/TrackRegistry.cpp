#include "runtime/tween/detail/TrackRegistry.h"

#include "runtime/tween/detail/Entry.h"
#include "runtime/tween/detail/TweenCore.h"

#include <algorithm>

namespace rt::detail {

void TrackRegistry::hold(TweenCore& core, bool takeOver) {
    for (const auto& name : core.trackNames()) {
        std::vector<TweenCore*> losers;
        {
            auto& cores = holders_[Key{core.key(), name}];
            if (takeOver) {
                for (TweenCore* other : cores)
                    if (&other->owner() != &core.owner()) losers.push_back(other);
                std::erase_if(cores, [&](TweenCore* c) {
                    return std::find(losers.begin(), losers.end(), c) != losers.end();
                });
            }
            if (std::find(cores.begin(), cores.end(), &core) == cores.end()) cores.push_back(&core);
        }
        // Reported after the map is consistent: a loser's entry dying releases its other properties.
        for (TweenCore* loser : losers) {
            loser->removeTrack(name);
            if (!loser->hasTracks()) loser->owner().onCoreEmptied(*loser);
        }
    }
}

void TrackRegistry::release(TweenCore& core) {
    // Releasing touches only the map, so the names need no copy (an ending tween allocates nothing).
    core.forEachTrackName([&](const std::string& name) { release(core, name); });
}

void TrackRegistry::release(TweenCore& core, std::string_view name) {
    auto it = holders_.find(KeyView{core.key(), name});
    if (it == holders_.end()) return;
    std::erase(it->second, &core);
    if (it->second.empty()) holders_.erase(it);
}

} // namespace rt::detail
