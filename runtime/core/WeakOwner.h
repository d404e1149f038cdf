#pragma once
// What a callback serves, held weakly: a callback whose owner has died must not run. Owners are
// compared by the object they share ownership of, so a shared_ptr to a screen and one to its base
// class name one owner. An empty weak_ptr is no owner: such callbacks always run.
#include <memory>

namespace rt {

class WeakOwner {
  public:
    WeakOwner() = default;
    explicit WeakOwner(std::weak_ptr<const void> owner) : owner_(std::move(owner)), set_(isSet(owner_)) {}

    // An owner was given and has died since (or was already dead when given).
    bool gone() const { return set_ && owner_.expired(); }
    bool is(const std::weak_ptr<const void>& other) const {
        return set_ && !owner_.owner_before(other) && !other.owner_before(owner_);
    }

  private:
    static bool isSet(const std::weak_ptr<const void>& p) {
        const std::weak_ptr<const void> none;
        return p.owner_before(none) || none.owner_before(p);
    }

    std::weak_ptr<const void> owner_;
    bool set_ = false;
};

} // namespace rt
