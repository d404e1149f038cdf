#pragma once
// The framework's stage core: a root clip that knows the base (design) size of the content and
// the real size of the stage, and publishes their ratios for ratio-driven clips. It initialises
// once, from its first added-to-stage event; invalidate() then tells every registered clip to
// place itself again.
//
// The real size is the stage's size in stage coordinates. The window letterboxes the whole stage,
// so, seen from inside the display tree, the stage is never scaled and its corner is at (0, 0):
// scaleMode and align say so by default. When the stage changes size the core takes the new size,
// computes its ratios again and invalidates.
#include "omrik/wit/animations/Animator.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Connection.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace omrik::wit {

namespace sound {
class SoundManager;
}

class Core : public rt::MovieClip {
  public:
    static constexpr std::string_view EVENT_RENDER = "event_invalidate";

    // How the stage maps onto the screen, as the core corrects for it.
    enum class ScaleMode { NoScale, ShowAll, Other };
    enum class Align { TopLeft, Centred, Other };

    // The framework's clip kinds, as Structure makes them (Pillar names them).
    using CoreClipClass = std::function<std::shared_ptr<rt::MovieClip>()>;
    using BaseClipClass = std::function<std::shared_ptr<rt::MovieClip>(const std::shared_ptr<Core>&)>;

    Core(int width, int height, std::function<void()> finished_init_function = {});

    void init(int bw, int bh);
    // Every PillarClip registered on the core places itself again.
    void invalidate();
    // Not called by the framework itself; for a stage that is scaled or centred.
    void correctStageScaleMode();
    // Writes "----- STRACK TRACE >" and the call stack; returns the stack.
    static std::string printStackTrace();

    std::string version = "2.1";
    int baseGameWidth = 0, baseGameHeight = 0;
    int gameWidth = 0, gameHeight = 0;
    int maxGameWidth = 0, maxGameHeight = 0;
    double ratioX = std::numeric_limits<double>::quiet_NaN();
    double ratioY = std::numeric_limits<double>::quiet_NaN();
    double minRatio = std::numeric_limits<double>::quiet_NaN();
    double inverse_minRatio = std::numeric_limits<double>::quiet_NaN();
    bool isInitiated = false;
    std::function<void()> onRescale;
    CoreClipClass coreclip;
    BaseClipClass baseclip;
    rt::Point zeroPoint;
    ScaleMode scaleMode = ScaleMode::NoScale;
    Align align = Align::TopLeft;
    // The sound manager of the structure this core stands in, if any (the structure owns it).
    std::weak_ptr<sound::SoundManager> soundManager;

  private:
    void computeRatios();
    void correctAlignment(int sw, int sh);
    void followStage(rt::Stage* stage);
    void stageResized();

    int pendingWidth_, pendingHeight_;
    // The resize listener on the stage the core is on; it captures the core, so it goes when the
    // core leaves the stage or dies.
    rt::ScopedConnection followed_;
};

using CorePtr = std::shared_ptr<Core>;

} // namespace omrik::wit
