/*
 * Holds the stateless helpers that build, animate and report for the kit's panels. They reach the
 * art and the tracker through CrossPromotion's shared members and do without when these are
 * absent.
 */
#include "more_games/Z_PanelParts.h"

#include "more_games/CrossPromotion.h"
#include "more_games/Z_Animator.h"
#include "more_games/Z_Easing.h"
#include "runtime/app/Links.h"
#include "runtime/core/Log.h"
#include "runtime/display/TextField.h"

#include <algorithm>

namespace more_games::parts {

void fitInside(rt::DisplayObject& picture, double w, double h) {
    const double pw = picture.width(), ph = picture.height();
    if (pw <= w && ph <= h) return;
    // The smaller ratio makes both sides fit: 1806 x 192 in a place of 903 x 192 gives 0.5 and
    // ends as 903 x 96. It multiplies the present scale, since the measured size already includes
    // that.
    const double s = std::min(w / pw, h / ph);
    picture.setScaleX(picture.scaleX() * s);
    picture.setScaleY(picture.scaleY() * s);
}

rt::ContainerPtr makeOverlay(double w, double h) {
    auto overlay = rt::make<rt::Container>();
    overlay->setName("overlay");
    overlay->graphics().beginFill(0x000000);
    // Drawn around the origin and then moved by half its size, so 800 x 600 covers (0, 0) to (800,
    // 600).
    overlay->graphics().drawRect(-w / 2, -h / 2, w, h);
    overlay->graphics().endFill();
    overlay->setPosition(w / 2, h / 2);
    return overlay;
}

rt::ContainerPtr makeCloseButton(double right, double top) {
    auto button = rt::make<rt::Container>();
    button->setName("close_btn");
    button->setButtonMode(true);
    auto image = CrossPromotion::assets ? CrossPromotion::assets->close_button() : nullptr;
    // Without art the caller still gets a container it can name, place and add, only an empty one.
    if (!image) return button;
    image->setScale(0.9);
    // Read after scaling: an image 100 wide counts as 90, so with right 700 and top 50 it stands
    // at (637, 23).
    double w = image->width();
    image->setPosition(right - 0.7 * w, top - 0.3 * w);
    button->addChild(image);
    return button;
}

omrik::wit::animations::AnimationPtr tween(const std::shared_ptr<rt::DisplayObject>& object, int ms,
                                           omrik::wit::animations::Properties to,
                                           std::function<void()> done) {
    omrik::wit::animations::AnimationOptions options{.ease = Z_Easing::normal};
    // Set only when there is something to run; the tween's own parameters are dropped.
    if (done) options.endFunction = [done = std::move(done)](const omrik::wit::Params&) { done(); };
    return Z_Animator::summon().add(object, ms, std::move(to), std::move(options));
}

void killAll(std::vector<omrik::wit::animations::AnimationPtr>& tweens, bool doEndFunction) {
    // The list is emptied before the first kill, so an end function that adds to it or kills it
    // again does not disturb this loop.
    auto running = std::move(tweens);
    tweens.clear();
    // A tween that has ended already ran its end function.
    for (auto& t : running)
        if (t->active()) t->kill(doEndFunction);
}

std::string label(const CrossPromotion* reference) { return reference ? reference->label() : "From:"; }

void track(const std::string& category, const std::string& action, const CrossPromotion* reference) {
    if (CrossPromotion::tracker) CrossPromotion::tracker->trackGameAccess(category, action, label(reference));
}

bool openFeedLink(const std::string& url) {
    if (url.empty()) return false;
    if (!rt::Links::check(url)) {
        // The url is text from the feed, so it is escaped before it goes into the log.
        rt::Log::line("#CrossPromotion# Link not opened: " + rt::escapeHtmlText(url));
        return false;
    }
    return !rt::Links::open(url);
}

} // namespace more_games::parts
