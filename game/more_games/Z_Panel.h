#pragma once
// What the more-games panel and the interstitial share: a dimming layer (child 0) under a
// container that grows to its open place and shrinks to the screen's centre, the feed address,
// the facade, and taking the panel apart. Kit code only.
//
// Every close ends with its own "event_close", also one cut short by a new opening. A destroyed
// panel stays destroyed: what arrives for it later is dropped.
#include "more_games/Z_CoreMovieClip.h"
#include "omrik/wit/animations/AnimationObject.h"

#include "runtime/display/Container.h"

#include <string>
#include <vector>

namespace more_games {

class CrossPromotion;

class Z_Panel : public Z_CoreMovieClip {
  public:
    Z_Panel();

    bool isReady() const { return ready_; }
    bool isActive() const { return active_; }

    rt::ContainerPtr container;
    rt::ContainerPtr overlay;
    double baseScale = 1, baseX = 0, baseY = 0;
    double gameWidth = 0, gameHeight = 0;
    std::string xml_link;
    CrossPromotion* reference = nullptr; // non-owning; the facade clears it when it goes
    // Counts every close; a show promised before one of them is dropped.
    int closeCount = 0;

  protected:
    // The layer as child 0, fully opaque until the panel is ready.
    void addOverlay(double w, double h);
    // The closed state: the container at scale 0 at the bottom centre, the layer transparent.
    void shut();
    // Onto the parent's top, growing to the open place in 500 ms.
    void grow(const rt::ContainerPtr& parent, const std::string& line);
    // Shrinks to the centre; at the end leaves the parent, writes the line, sends "event_close".
    void shrink(int overlayMs, int containerMs, std::string line);
    // Invisible, without listeners or waits, off its parent and emptied.
    void takeApart();
    void dispatchNamed(std::string_view type);

    bool started_ = false, ready_ = false, active_ = false, destroyed_ = false;

  private:
    std::vector<omrik::wit::animations::AnimationPtr> openTweens_, closeTweens_;
};

} // namespace more_games
