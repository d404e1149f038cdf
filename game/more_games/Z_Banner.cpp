/*
 * Rotates the feed's banners through a loop of callbacks: showNext looks at the entry under
 * position_ and either shows its stored picture or starts a download, whose result comes back
 * through store to showNext. Showing a picture closes the canAdvance_ gate and starts the timer
 * that opens it again. Timer and download callbacks hold the banner weakly and check stopped_, so
 * a late one does nothing.
 */
#include "more_games/Z_Banner.h"

#include "more_games/CrossPromotion.h"
#include "more_games/MoreGames.h"
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_PanelParts.h"
#include "omrik/wit/utils/Timekeeper.h"

#include "runtime/core/Log.h"

namespace more_games {

using omrik::wit::utils::Timekeeper;
using omrik::wit::utils::TimerObject;

Z_Banner::Z_Banner(double _width, double _height) : $width(_width), $height(_height) {
    setName("banner");
    setButtonMode(true);
    holder_ = rt::make<rt::Container>();
    holder_->setName("holder");
    addChild(holder_);
}

Z_Banner::~Z_Banner() { stop(); }

void Z_Banner::stop() {
    stopped_ = true;
    if (timer_) Timekeeper::kill(*timer_);
    timer_.reset();
}

rt::DisplayObjectPtr Z_Banner::shown() const {
    return holder_->numChildren() ? holder_->getChildAt(0) : nullptr;
}

void Z_Banner::after(double ms, std::function<void(Z_Banner&)> fn) {
    std::weak_ptr<Z_Banner> weak = std::static_pointer_cast<Z_Banner>(self());
    Timekeeper::summon();
    // Show time and offline retry share timer_, which keeps the timer within reach of stop.
    timer_ = std::make_shared<TimerObject>(
        ms, 1, omrik::wit::utils::TimerOptions{.onComplete = [weak, fn](const Params&) {
            auto banner = weak.lock();
            if (banner && !banner->stopped_) fn(*banner);
        }});
    Timekeeper::enlist(timer_);
}

void Z_Banner::addXML(std::vector<Z_FeedEntry> list) {
    list_ = std::move(list);
    // One slot per entry, matched to list_ by index; a null slot means the picture has yet to be
    // stored.
    images_.assign(list_.size(), nullptr);
    showNext();
}

void Z_Banner::showNext() {
    if (!canAdvance_ || stopped_) return;
    // With three entries position_ runs 0, 1, 2, 3, and 3 wraps to 0 here, where the stored
    // pictures are used again.
    if (position_ >= static_cast<int>(list_.size())) position_ = 0;
    if (position_ >= static_cast<int>(images_.size()) || !images_[position_]) {
        loadImage();
        return;
    }
    show(position_);
    ++position_;
}

void Z_Banner::store(int p, rt::DisplayObjectPtr image) {
    // Both sides must match for a picture to be kept as sent; one that matches only in width still
    // goes through fitInside.
    if (image && !(image->width() == wholeAreaWidth && image->height() == wholeAreaHeight))
        parts::fitInside(*image, $width, $height);
    // The slot is filled before showNext, which would otherwise find it null and download the
    // picture again.
    if (p < static_cast<int>(images_.size())) images_[p] = std::move(image);
    showNext();
}

void Z_Banner::loadImage() {
    // Coming from showNext, which has already wrapped position_, this means an empty list; no
    // timer is set, so the rotation rests.
    if (position_ >= static_cast<int>(list_.size())) {
        rt::Log::line("#CrossPromotion#!!!!! XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at banner tag");
        return;
    }
    // Fixed now, so the picture lands in the slot it was requested for whatever position_ is when
    // it arrives.
    const int p = position_;
    std::weak_ptr<Z_Banner> weak = std::static_pointer_cast<Z_Banner>(self());
    bool started = Z_NetworkController::loadImage(
        list_[p].image,
        [weak, p](const Params& loaded) {
            auto banner = weak.lock();
            if (!banner || banner->stopped_) return;
            banner->store(p, rt::make<rt::Bitmap>(std::any_cast<rt::BitmapDataPtr>(loaded.at(0))));
        },
        [weak, p](const Params&) {
            auto banner = weak.lock();
            if (!banner || banner->stopped_) return;
            banner->store(p, CrossPromotion::assets ? CrossPromotion::assets->default_banner()
                                                    : rt::make<rt::Container>());
        });
    // A download that did not start calls neither callback, so without this timer the rotation
    // would end while offline.
    if (!started) after(OFFLINE_RETRY_MS, [](Z_Banner& banner) { banner.loadImage(); });
}

void Z_Banner::show(int p) {
    if (!ready_) {
        ready_ = true;
        rt::Event ready{std::string(EVENT_READY)};
        dispatchEvent(ready);
        // A listener of the ready event may have called stop; going on would show a picture and
        // start a new timer.
        if (stopped_) return;
    }
    holder_->removeChildren();
    holder_->addChild(images_[p]);
    currentURL = list_[p].link;
    currentApk = list_[p].apk;
    currentImage = list_[p].image;
    if (active) {
        parts::track("panel-more-games-banner",
                     currentApk + "/view/banner" + CrossPromotion::getVersion(currentImage),
                     moregames ? moregames->reference : nullptr);
        rt::Log::line("TRACK BANNER CHANGE");
    }
    countdown();
}

void Z_Banner::countdown() {
    canAdvance_ = false;
    after(SHOW_MS, [](Z_Banner& banner) {
        banner.canAdvance_ = true;
        banner.showNext();
    });
}

void Z_Banner::gotoURL() {
    parts::track("panel-more-games-banner",
                 currentApk + "/click/banner" + CrossPromotion::getVersion(currentImage),
                 moregames ? moregames->reference : nullptr);
    parts::openFeedLink(currentURL);
}

} // namespace more_games
