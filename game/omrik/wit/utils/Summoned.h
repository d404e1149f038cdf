#pragma once
// The framework's engines: one per runtime, made by the first summon() under it and gone with it
// (rt::PerRuntime), so a tween or timer that one runtime left listed never holds up the next.
// T befriends Summoned<T> and keeps its constructor protected.
#include "runtime/app/PerRuntime.h"

#include <memory>

namespace omrik::wit::utils {

template <class T> class Summoned {
  public:
    static T& summon() {
        return rt::PerRuntime<T>::get([] { return std::shared_ptr<T>(new T()); });
    }
    // Null until summoned under the current runtime.
    static T* main() { return rt::PerRuntime<T>::find(); }
};

} // namespace omrik::wit::utils
