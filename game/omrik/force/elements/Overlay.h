#pragma once
// A dimming layer: one filled rectangle centred on the overlay's origin that fades in (show) and
// out (hide) on the framework's animator. While shown it swallows presses and clicks aimed at it
// before anything else hears them, and reports a press as "clicked" when clickable. It never
// redraws by ratio; the caller places it.
//
// A new fade replaces the one under way, so a show during a hide ends shown (and the other way).
#include "omrik/force/base/Background.h"
#include "omrik/wit/animations/AnimationObject.h"

#include <string_view>

namespace omrik::force::elements {

class Overlay : public base::Background {
  public:
    static constexpr std::string_view CLICKED = "clicked";
    static constexpr std::string_view HIDE_FINISED = "hide_finished";
    static constexpr std::string_view SHOW_FINISHED = "show_finished";

    explicit Overlay(const wit::CorePtr& core);

    // Draws the w x h rectangle of colour c, transparent and hidden, and adds the overlay on top of
    // the parent's children.
    void init(rt::Container& parent, double w, double h, double a = 0.8, unsigned c = 0x000000);
    void show();
    void hide();
    void registerEvents();
    void unregisterEvents();
    // Fully opaque and visible at once, without fading or swallowing input.
    void beginVisible();

    int show_time = 500;
    int hide_time = 500;
    rt::MovieClipPtr theOverlay;
    bool available = false;
    double overlay_alpha = 1;
    bool clickable = true;

  private:
    void fade(double to, int ms, wit::animations::EaseFunction ease, std::function<void(Overlay&)> done);
    void stopFade();

    wit::animations::AnimationPtr fade_;
};

using OverlayPtr = std::shared_ptr<Overlay>;

} // namespace omrik::force::elements
