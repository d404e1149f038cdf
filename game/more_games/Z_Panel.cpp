/*
 * Moves a panel between closed and open with two tweens at a time, one fading the overlay and one
 * moving and scaling the container. Opening and closing each first deal with the other's running
 * tweens, so the two never pull at the same object together. The overlay must be added before shut
 * or grow, which use it unchecked.
 */
#include "more_games/Z_Panel.h"

#include "more_games/CrossPromotion.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_PanelParts.h"

#include "runtime/core/Log.h"

namespace more_games {

Z_Panel::Z_Panel() : xml_link(CrossPromotion::xml_google()) {
    container = rt::make<rt::Container>();
    container->setName("container");
    addChild(container);
}

void Z_Panel::addOverlay(double w, double h) {
    overlay = parts::makeOverlay(w, h);
    addChildAt(overlay, 0);
}

void Z_Panel::shut() {
    container->setScale(0);
    // On an 800 x 600 game the container waits at (400, 600), while shrink later ends at (400,
    // 300).
    container->setPosition(gameWidth / 2, gameHeight);
    overlay->setAlpha(0);
}

void Z_Panel::dispatchNamed(std::string_view type) {
    rt::Event event{std::string(type)};
    dispatchEvent(event);
}

void Z_Panel::grow(const rt::ContainerPtr& parent, const std::string& line) {
    // A close under way ends first, with its own "event_close".
    parts::killAll(closeTweens_, true);
    parts::killAll(openTweens_);
    // Set after the close tweens are ended, because their end function clears active_ and takes
    // the panel off its parent.
    active_ = true;
    rt::Log::line(line);
    parent->addChild(self());
    openTweens_.push_back(parts::tween(overlay, 500, {{"alpha", 0.8}}));
    openTweens_.push_back(parts::tween(
        container, 500, {{"scaleX", baseScale}, {"scaleY", baseScale}, {"x", baseX}, {"y", baseY}}));
}

void Z_Panel::shrink(int overlayMs, int containerMs, std::string line) {
    ++closeCount;
    // Killed without their end functions, leaving the container to shrink from wherever it had got
    // to.
    parts::killAll(openTweens_);
    if (overlay) closeTweens_.push_back(parts::tween(overlay, overlayMs, {{"alpha", 0}}));
    std::weak_ptr<Z_Panel> weak = std::static_pointer_cast<Z_Panel>(self());
    closeTweens_.push_back(parts::tween(
        container, containerMs, {{"scaleX", 0}, {"scaleY", 0}, {"x", gameWidth / 2}, {"y", gameHeight / 2}},
        [weak, line = std::move(line)] {
            auto panel = weak.lock();
            if (!panel) return;
            if (auto* parent = panel->parent()) parent->removeChild(*panel);
            // Cleared before the event goes out, so a listener of "event_close" sees an inactive
            // panel.
            panel->active_ = false;
            rt::Log::line(line);
            panel->dispatchNamed(CrossPromotion::EVENT_CLOSE);
        }));
}

void Z_Panel::takeApart() {
    destroyed_ = true;
    parts::killAll(openTweens_);
    // No end functions run here, so a close cut short by this sends no "event_close".
    parts::killAll(closeTweens_);
    setVisible(false);
    removeAllEventListeners();
    if (auto* parent = this->parent()) parent->removeChild(*this);
    Z_AdvancedNetworkController::removeAllConnectionListeners(self());
    clearChildrenEvents();
    clearChildren();
}

} // namespace more_games
