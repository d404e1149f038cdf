#pragma once
// The framework's singletons: made by the first summon() and kept for the rest of the run.
// T befriends Summoned<T> and keeps its constructor protected.
#include <memory>

namespace omrik::wit::utils {

template <class T> class Summoned {
  public:
    static T& summon() {
        auto& one = slot();
        if (!one) one.reset(new T());
        return *one;
    }
    // Null until summoned.
    static T* main() { return slot().get(); }

  private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> one;
        return one;
    }
};

} // namespace omrik::wit::utils
