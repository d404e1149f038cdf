#pragma once
// A busy indicator on the stage, above everything else: the library clip "loadingHolder". At most
// one is shown; it goes after its time (a delayed call of the tween engine, so a screen's stop-all
// cancels that and leaves it until the next show or destroy), on destroy, or when replaced.
#include "runtime/display/MovieClip.h"
#include "runtime/tween/TweenHandle.h"

namespace cls::utils {

class Loading {
  public:
    Loading() = delete;

    static constexpr const char* kSymbol = "loadingHolder";

    static void show(double seconds = 5);
    // With nothing shown it only logs.
    static void destroy();
    // Forgets the indicator as a fresh launch has it, without removing or logging (see GameStatics).
    static void reset();

    // The indicator shown now, or null.
    static const rt::MovieClipPtr& indicator() { return indicator_; }

  private:
    inline static rt::MovieClipPtr indicator_;
    inline static rt::TweenHandle autoRemove_;
};

} // namespace cls::utils
