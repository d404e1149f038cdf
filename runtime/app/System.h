#pragma once
// Requests the game makes of the application as a whole: exit, keep the screen awake, stay in
// landscape. Main thread only.
//
// System keeps the state in the current runtime (the frame loop reads exitRequested() after each
// frame and ends the run); the installed backend carries each request to the platform: the window
// backend switches the screen saver and sets the orientation hint, the headless one records and
// logs (see Runtime.h).
// Without a backend the state is kept and nothing else happens.
#include <memory>

namespace rt {

class SystemBackend {
  public:
    virtual ~SystemBackend() = default;
    virtual void exitRequested() = 0;
    // true: the screen must not dim or sleep while the game runs; false: the device's own rule.
    virtual void setKeepAwake(bool on) = 0;
    virtual void lockLandscape() = 0;
};

class System {
  public:
    // Asks the loop to end after the current frame. Asking again changes nothing but the record.
    static void requestExit();
    static bool exitRequested();

    // Off at start-up, as the device would have it.
    static void setKeepAwake(bool on);
    static bool keepAwake();

    // Both landscape orientations, never portrait. Calling it again is harmless.
    static void lockLandscape();
    static bool landscapeLocked();

    // The backend is shared so that a recorder can be read by whoever installed it; null removes it.
    static void setBackend(std::shared_ptr<SystemBackend> backend);
    static SystemBackend* backend();

    // Forgets the requests (not the backend): a new run in the same process, as tests make.
    static void resetState();
};

} // namespace rt
