#pragma once
// The window backend's side of System: keep-awake is SDL's screen-saver switch (it needs the video
// subsystem; before SDL_Init it does nothing), the landscape lock is SDL's orientation hint, which
// phones apply to the window when it is created or resized, so lock before the window exists where
// possible. Exit needs nothing here: the loop reads System::exitRequested().
#include "runtime/app/System.h"

namespace rt {

class SdlSystemBackend final : public SystemBackend {
  public:
    void exitRequested() override {}
    void setKeepAwake(bool on) override;
    void lockLandscape() override;
};

} // namespace rt
