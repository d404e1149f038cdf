#pragma once
// A service that code above the runtime keeps in it: one T per runtime, made on first use under the
// current runtime and gone with that runtime, as the runtime's own services are. The runtime knows
// no game; the game's engines and the program's random source live here instead of in statics, so
// nothing one runtime left running reaches the next.
//
//   auto& timer = rt::PerRuntime<FrameTimer>::get();   // made here the first time
//   if (auto* timer = rt::PerRuntime<FrameTimer>::find()) ...   // null until made
//
// Ownership: the runtime holds each service by a shared pointer; share() hands out one more, for
// a service that gives out weak references to itself. The services go at the runtime's teardown
// (see Runtime.h), newest first, with the runtime still current. A service being destroyed is
// already out of the runtime: find() answers null for it meanwhile, and get() would make a new
// one, which goes too.
#include <memory>

namespace rt {

namespace detail {
// The current runtime's service under `key`; null when it has none or no runtime is alive.
std::shared_ptr<void> findOwned(const void* key);
// Hands `service` to the current runtime under `key`, which it must not have yet.
void addOwned(const void* key, std::shared_ptr<void> service);
} // namespace detail

template <class T> class PerRuntime {
  public:
    // The current runtime's T; made with `make` (a function returning std::shared_ptr<T>) when it
    // has none. Needs a runtime.
    template <class Make> static T& get(Make&& make) {
        if (T* one = find()) return *one;
        std::shared_ptr<T> made = make();
        T& one = *made;
        detail::addOwned(&key, std::move(made));
        return one;
    }
    static T& get() {
        return get([] { return std::make_shared<T>(); });
    }
    // Null until made, or when no runtime is alive.
    static T* find() { return static_cast<T*>(detail::findOwned(&key).get()); }
    static std::shared_ptr<T> share() { return std::static_pointer_cast<T>(detail::findOwned(&key)); }

  private:
    // Its address names T's place in a runtime.
    static constexpr char key = 0;
};

} // namespace rt
