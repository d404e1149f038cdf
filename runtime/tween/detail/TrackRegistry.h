#pragma once
// Who animates what: for every (target pointer, property name), the tween cores that currently hold
// it. Overwrite goes through here and nowhere else.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {
class Animatable;
}

namespace rt::detail {

class TweenCore;

class TrackRegistry {
  public:
    // Registers `core` as a holder of each of its properties. With takeOver, every other holder that
    // belongs to another entry loses the property first; a core left with none is reported to its
    // entry (Entry::onCoreEmptied), which dies without its completion. Cores of one timeline never
    // take properties from each other.
    void hold(TweenCore& core, bool takeOver);
    // Forgets `core` for all of its properties, or for one.
    void release(TweenCore& core);
    void release(TweenCore& core, std::string_view name);
    bool empty() const { return holders_.empty(); }

  private:
    using Key = std::pair<const Animatable*, std::string>;
    using KeyView = std::pair<const Animatable*, std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.first, k.second}; }
        static KeyView view(const KeyView& k) { return k; }
        bool operator()(const auto& a, const auto& b) const { return view(a) < view(b); }
    };
    std::map<Key, std::vector<TweenCore*>, KeyLess> holders_;
};

} // namespace rt::detail
