#pragma once
// A clip placed by ratio. When it first reaches the stage it engraves its position, drawn size and
// scale as base values; each time its pillar is invalidated it places itself at the base position
// times the pillar's ratios and scales itself (one common scale, the smaller ratio cut to
// hundredths plus one hundredth, or each axis by its own ratio).
//
// The pillar is held weakly and it holds the clip's redraw weakly: neither keeps the other alive.
// A clip made on a core that is not a Pillar never redraws.
#include "omrik/force/Pillar.h"
#include "omrik/force/gist/CoreMovieClip.h"
#include "omrik/wit/sound/SoundObject.h"

#include <limits>
#include <string_view>

namespace omrik::force {

class PillarClip : public gist::CoreMovieClip {
  public:
    static constexpr std::string_view EVENT_RESIZE = "event_resize";

    explicit PillarClip(const wit::CorePtr& core);

    bool resizeable() const { return resizeable_; }
    // On a pillar, true registers the redraw on its invalidation, false takes it off. Needs the
    // clip held by a shared_ptr.
    void setResizeable(bool on);
    // Null when the core given was not a Pillar, or has gone.
    PillarPtr pillar() const { return pillar_.lock(); }

    void engrave();
    void draw();
    void translate();
    virtual void resize();
    // Runs after each redraw.
    virtual void onRedraw() {}
    void clearBaseScaling();
    void registerAndRefresh();
    // Through the sound manager of the pillar's structure: playSound (only while on the stage)
    // plays this sound alone, stackSound queues it after the clip's others.
    void playSound(std::string sound);
    void stackSound(std::string sound);

    bool constantProportions = true;
    // Redraw on the first invalidation only.
    bool resizeOnce = false;
    double baseX = std::numeric_limits<double>::quiet_NaN();
    double baseY = std::numeric_limits<double>::quiet_NaN();
    double baseWidth = std::numeric_limits<double>::quiet_NaN();
    double baseHeight = std::numeric_limits<double>::quiet_NaN();
    double baseScaleX = 1, baseScaleY = 1;
    wit::sound::SoundObject sounds;

  private:
    std::weak_ptr<Pillar> pillar_;
    // The redraw registered on the pillar; it goes with the clip.
    rt::ScopedConnection redraw_;
    bool resizeable_ = true;
    bool redrawnOnce_ = false;
    bool engraved_ = false;
};

using PillarClipPtr = std::shared_ptr<PillarClip>;

} // namespace omrik::force
