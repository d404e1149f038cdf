#pragma once
// Pieces the more-games panel and the interstitial share: the dimming layer, the close button,
// the grow and shrink tweens, the tracking label and opening a feed link. Kit code only.
#include "omrik/wit/animations/AnimationObject.h"

#include "runtime/display/Container.h"

#include <functional>
#include <string>
#include <vector>

namespace more_games {

class CrossPromotion;

namespace parts {

// A black rectangle w x h centred on its origin, placed at (w / 2, h / 2), fully opaque. It takes
// the presses that land on it, so nothing under the panel hears them.
rt::ContainerPtr makeOverlay(double w, double h);

// The kit's close image scaled 0.9 inside a new container, its image at
// (right - 0.7 w, top - 0.3 w), w being the scaled width: it stands out over the corner.
rt::ContainerPtr makeCloseButton(double right, double top);

// A linear tween on the kit's animator; `done` runs at its end.
omrik::wit::animations::AnimationPtr tween(const std::shared_ptr<rt::DisplayObject>& object, int ms,
                                           omrik::wit::animations::Properties to,
                                           std::function<void()> done = {});

// Kills the tweens, running their end functions when asked; the list is empty after.
void killAll(std::vector<omrik::wit::animations::AnimationPtr>& tweens, bool doEndFunction = false);

// The facade's "From:" label; "From:" alone without one.
std::string label(const CrossPromotion* reference);

// Sends one access event through the facade's tracker, when there is one.
void track(const std::string& category, const std::string& action, const CrossPromotion* reference);

// A picture of the feed shrunk, keeping its aspect, to fit a place of w x h; one that fits already
// stays as it is. A feed may send a picture of any size: unscaled, a large icon covers its
// neighbours and a wide banner runs off the panel.
void fitInside(rt::DisplayObject& picture, double w, double h);

// Opens a link of the feed outside the app: only http, https and the store's market links.
// False for anything else (with one log line) and for an empty link.
bool openFeedLink(const std::string& url);

} // namespace parts
} // namespace more_games
