#pragma once
// What the engine's one list holds: a lone tween, a timeline or a delayed call. Entries are owned by
// the engine (std::shared_ptr in its list; handles keep a weak_ptr). An entry that ends or is killed
// only marks itself dead; the engine frees it after the loop, so a callback may kill anything,
// itself included, without pulling the entry out from under the code that called it.
#include "runtime/core/WeakOwner.h"
#include "runtime/tween/detail/TrackRegistry.h"

#include <string>
#include <vector>

namespace rt {
class Animatable;
}

namespace rt::detail {

class TweenCore;

class Entry {
  public:
    Entry(TrackRegistry& registry, WeakOwner owner) : registry_(registry), owner_(std::move(owner)) {}
    virtual ~Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    bool isDead() const { return dead_; }
    // Moves on by dt seconds. Not called on a dead entry.
    virtual void advance(double dt) = 0;
    // Jumps to the end and runs what ending runs (start callbacks too, if it had not started).
    virtual void finish() = 0;
    // Dies without completion.
    void kill() { markDead(); }
    // An overwrite took the last property of one of this entry's cores.
    virtual void onCoreEmptied(TweenCore& core) = 0;
    // Every tween of the target (names empty) or only those properties of it.
    virtual void killTweensOf(const Animatable* /*key*/, const std::vector<std::string>& /*names*/) {}
    // Started (past its delay), alive, and animating the target.
    virtual bool isAnimating(const Animatable* /*key*/) const { return false; }
    // Dies without running anything once its owner has died; true when so. Checked before every
    // callback, so an owner that dies inside one callback gets no other.
    bool ownerLeft() {
        if (!owner_.gone()) return false;
        markDead();
        return true;
    }
    // Kills it when `owner` owns it (a timeline also drops the children `owner` owns).
    virtual void killOwnedBy(const std::weak_ptr<const void>& owner) {
        if (owner_.is(owner)) markDead();
    }

  protected:
    void markDead() {
        if (dead_) return;
        dead_ = true;
        releaseAll();
    }
    // Gives back every property held in the registry.
    virtual void releaseAll() {}

    TrackRegistry& registry_;
    WeakOwner owner_;
    bool dead_ = false;
};

} // namespace rt::detail
