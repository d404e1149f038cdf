#pragma once
// A timed loading screen on the facade's framework structure: a dimming overlay and a busy
// indicator at the centre of the game area for `time` seconds, then the end function.
#include "omrik/force/elements/Overlay.h"
#include "omrik/wit/Core.h"
#include "omrik/wit/utils/TimerObject.h"

#include "runtime/display/MovieClip.h"

#include <functional>

namespace more_games {

class CrossPromotion;

class FakeLoader {
  public:
    explicit FakeLoader(CrossPromotion* crossPromo);
    ~FakeLoader();

    void start(std::function<void()> end_function, double time = 4);
    bool isRunning() const { return timer_ != nullptr; }

    CrossPromotion* crossPromo; // non-owning: the facade owns the loader
    omrik::wit::CorePtr pillar;
    void* manager = nullptr; // the structure's screen manager, held and not used
    omrik::force::elements::OverlayPtr overlay;
    rt::MovieClipPtr loader_class;

  private:
    void end();
    std::function<void()> endFunction_;
    omrik::wit::utils::TimerPtr timer_;
};

} // namespace more_games
