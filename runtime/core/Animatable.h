#pragma once
// Anything whose numeric properties the tweening library can animate. Display objects are
// Animatable; so is any small custom object a caller wants to tween (a nested child's x, a counter).
// Held by std::shared_ptr; tweens keep only a weak_ptr, so an object that goes away is never touched.
#include <memory>
#include <optional>
#include <string_view>

namespace rt {

class Animatable : public std::enable_shared_from_this<Animatable> {
  public:
    virtual ~Animatable() = default;
    // The value of a property by name ("x", "y", "scaleX", "scaleY", "scale", "alpha", "rotation",
    // or an object's own names); nullopt for a name it does not have.
    virtual std::optional<double> getNumber(std::string_view name) const = 0;
    // Returns false for a name it does not have.
    virtual bool setNumber(std::string_view name, double value) = 0;
};

} // namespace rt
