#pragma once
// The persistence store: the two settings that survive a restart (the sound switch and the
// acknowledgement of the first-run privacy notice), in one local store named after the application
// identifier without its dots ("air.a.b.c" -> "airabc").
//
// The operations are static. A display object only so that it starts from its own added-to-stage
// event, after AppInfo has read the identifier and before any screen exists: it opens the store,
// writes the defaults of missing keys or loads the stored values, and flushes once.
//
// Every operation logs its "[COOKIE]:" line through Tracer. A flush that fails is reported as an
// error line, never as a save. Before the store is open every operation only logs that it is not.
#include "runtime/display/Container.h"
#include "runtime/store/Store.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cls::utils {

class Cookie : public rt::Container {
  public:
    Cookie();

    // The open store (nullopt until the start, or when it could not be opened).
    inline static std::optional<rt::Store> cookie;

    // The stored value, or nothing when the key is missing; remembered as the last value read.
    static std::optional<bool> check(std::string_view objName);
    // The stored value, logged.
    static std::optional<bool> get(std::string_view objName);
    // Stores without flushing.
    static void set(std::string_view objName, bool obj);
    // Stores without flushing, logs, then runs `save` when given (Cookie::save makes it durable).
    static void write(std::string_view objName, bool obj, const std::function<void()>& save = {});
    // Flushes to the device; true when the data is there.
    static bool save();
    // Removes every key (in memory; the next save writes the empty store).
    static void clear();

    // The name the store is opened under, from AppInfo::GameID.
    static std::string storeName();
    static const std::string& name() { return name_; }

    // Forgets the store and the last value read: a new run in the same process, as tests make.
    static void reset();

  private:
    void start();
    static bool isOpen();

    inline static std::string name_;
    inline static std::optional<bool> lastRead_;
};

} // namespace cls::utils
