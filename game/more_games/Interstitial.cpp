/*
 * Loads the feed's interstitial pictures one at a time and shows one of them in a framed panel
 * above a dimming layer. preload builds the display tree and asks for the feed; onFeed fills ads,
 * and loadFrom and onImage then pass the index along the list to its end. The first picture to
 * arrive sets ready_, which show requires, so an ad can be on display while later pictures still
 * load. show also stores the chosen ad's link and tracking names, which a press on the picture
 * reads back.
 */
#include "more_games/Interstitial.h"

#include "more_games/CrossPromotion.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_FeedEntry.h"
#include "more_games/Z_PanelParts.h"
#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

#include <algorithm>
#include <cmath>

namespace more_games {

using omrik::wit::utils::numberText;

Interstitial::Interstitial() {
    setName("interstitial");
    random = [] { return rt::Random::next(); };
}

void Interstitial::preload(double W, double H) {
    if (started_ || destroyed_) return;
    started_ = true;
    gameWidth = W;
    gameHeight = H;
    portrait = W < H;
    // Portrait swaps the frame's sides to 500 by 900. A square screen counts as landscape, because
    // the test is W < H.
    baseWidth = portrait ? BASE_HEIGHT : BASE_WIDTH;
    baseHeight = portrait ? BASE_WIDTH : BASE_HEIGHT;
    // The extra 100 keeps a margin around the frame, and the 1.0 stops it from being enlarged on
    // big screens. At 800 by 600 this gives min(800/1000, 600/600, 1) = 0.8, so baseX below
    // becomes (800 - 720) / 2 = 40 and baseY (600 - 400) / 2 = 100.
    const double r = std::min({W / (baseWidth + 100), H / (baseHeight + 100), 1.0});
    container->setScale(r);
    baseScale = r;
    rt::Log::line("#CrossPromotion# Game sizes-> width:" + numberText(W) + " x height:" + numberText(H) +
                  " >> ratio to scale MG:" + numberText(r) +
                  " ...... Is portrait:" + (portrait ? "true" : "false"));
    addOverlay(W, H);

    imageHolder = rt::make<rt::Container>();
    imageHolder->setName("holder");
    imageHolder->setButtonMode(true);
    container->addChildAt(imageHolder, 0);
    mask = rt::make<rt::Shape>();
    mask->setName("mask");
    mask->graphics().beginFill(0x000000);
    mask->graphics().drawRoundRect(0, 0, baseWidth, baseHeight, 35);
    mask->graphics().endFill();
    container->addChildAt(mask, 1);
    imageHolder->setMask(mask);
    outline = rt::make<rt::Shape>();
    outline->setName("outline");
    outline->graphics().lineStyle(3, 0xFFD801);
    outline->graphics().drawRoundRect(0, 0, baseWidth, baseHeight, 35);
    container->addChildAt(outline, 2);
    baseX = (W - baseWidth * r) / 2;
    baseY = (H - baseHeight * r) / 2;
    container->setPosition(baseX, baseY);
    closeButton = parts::makeCloseButton(baseWidth, 0);
    container->addChildAt(closeButton, 3);

    // The handlers hold the panel weakly: the panel owns the button and the holder, so a strong
    // pointer in their listeners would form a cycle and keep it alive.
    std::weak_ptr<Interstitial> weak = me();
    enlistEvent(closeButton, rt::EventType::Click,
                closeButton->addEventListener(rt::EventType::Click, [weak](rt::Event&) {
                    if (auto self = weak.lock()) self->close();
                }));
    enlistEvent(imageHolder, rt::EventType::Click,
                imageHolder->addEventListener(rt::EventType::Click, [weak](rt::Event&) {
                    if (auto self = weak.lock()) self->onPicturePressed();
                }));

    Z_AdvancedNetworkController::forceLoadXML(self(), xml_link, [weak](const XmlPtr& document) {
        if (auto self = weak.lock()) self->onFeed(document);
    });
}

void Interstitial::onFeed(const XmlPtr& document) {
    if (destroyed_) return;
    if (!document || !document->document_element()) {
        rt::Log::line(
            "#CrossPromotion#!!!!! XML IS NOT VALID. PLEASE CHECK IT ASAP! Error is at MORE Games tags");
        return;
    }
    ads.clear();
    for (auto& entry : feedSection(*document, portrait ? "interstitial_portrait" : "interstitial")) {
        // The id is the list size before the push, so it equals the ad's index.
        ads.push_back(
            {.image = entry.image, .link = entry.link, .apk = entry.apk, .id = static_cast<int>(ads.size())});
    }
    loadFrom(0);
}

// Handles one index per call and moves to p + 1 after a success, a failure or a picture already
// present, so one bad image does not end the chain. When the network is down, the load waits for
// the connection.
void Interstitial::loadFrom(int p) {
    if (destroyed_) return;
    // An empty section closes the panel without sending EVENT_LOADED.
    if (ads.empty()) {
        rt::Log::line("#CrossPromotion# There is no interstitial avaiable");
        close();
        return;
    }
    if (p >= length()) {
        // Reaching the end means each ad was tried, not that each one loaded; the event goes out
        // even when every picture failed, and the panel closes after it.
        dispatchNamed(CrossPromotion::EVENT_LOADED);
        if (!anyLoaded_) close();
        return;
    }
    if (ads[p].bitmap) {
        rt::Log::line("~Ad exists");
        loadFrom(p + 1);
        return;
    }
    std::weak_ptr<Interstitial> weak = me();
    Z_AdvancedNetworkController::loadImageAtConnection(
        self(), ads[p].image,
        [weak, p](const Params& loaded) {
            if (auto self = weak.lock()) self->onImage(p, std::any_cast<rt::BitmapDataPtr>(loaded.at(0)));
        },
        [weak, p](const Params&) {
            if (auto self = weak.lock()) self->loadFrom(p + 1);
        });
}

void Interstitial::onImage(int p, rt::BitmapDataPtr bitmap) {
    if (destroyed_ || p >= length()) return;
    ads[p].bitmap = std::move(bitmap);
    // Runs for the first picture only, so EVENT_AVAILABLE is sent once and comes before
    // EVENT_LOADED. ready_ is set before the dispatch so that a listener may call show straight
    // away.
    if (!anyLoaded_) {
        anyLoaded_ = true;
        baseX = (gameWidth - baseWidth * baseScale) / 2;
        baseY = (gameHeight - baseHeight * baseScale) / 2;
        shut();
        ready_ = true;
        dispatchNamed(CrossPromotion::EVENT_AVAILABLE);
    }
    loadFrom(p + 1);
}

bool Interstitial::show(const rt::ContainerPtr& _parent, int start_image_number) {
    if (!ready_ || destroyed_ || !_parent) {
        rt::Log::line("#CrossPromotion# Interstitials not ready");
        return false;
    }
    const int n = length();
    // An index outside the list falls back to 0 rather than failing.
    int start = start_image_number < 0 || start_image_number >= n ? 0 : start_image_number;
    int chosen = -1;
    // Tries each ad once, wrapping at the end: with 4 ads and start 3 the order is 3, 0, 1, 2. An
    // ad without a picture, or whose app is installed, is passed over. Without CrossPromotion::apk
    // no app counts as installed.
    for (int step = 0; step < n; ++step) {
        int p = (start + step) % n;
        bool installed = CrossPromotion::apk && CrossPromotion::apk->hasApp(ads[p].apk);
        if (ads[p].bitmap && !installed) {
            chosen = p;
            break;
        }
    }
    if (chosen < 0) {
        rt::Log::line("#CrossPromotion# No valid interstitial");
        close();
        return false;
    }
    grow(_parent, "#CrossPromotion# Openning interstitial:>" + std::to_string(chosen));

    const auto& ad = ads[chosen];
    imageHolder->removeChildren();
    auto picture = rt::make<rt::Bitmap>(ad.bitmap, true);
    // A picture of the game's whole size is the full-screen kind, which the game lays out over the
    // whole screen itself; any other picture larger than the frame shrinks to fit it, centred.
    if (!(picture->width() == gameWidth && picture->height() == gameHeight)) {
        parts::fitInside(*picture, baseWidth, baseHeight);
        // Centres a picture that was scaled. One of 1800 by 500 in the 900 by 500 frame shrinks to
        // 900 by 250 and is placed at (0, 125).
        if (picture->scaleX() != 1)
            picture->setPosition((baseWidth - picture->width()) / 2, (baseHeight - picture->height()) / 2);
    }
    imageHolder->addChild(picture);
    // Kept for onPicturePressed, which has no index of its own and must open and report the ad
    // that is on display.
    link = ad.link;
    track_name = ad.apk;
    track_image = ad.image;
    parts::track("interstitial", ad.apk + "/view/interstitial" + CrossPromotion::getVersion(ad.image),
                 reference);
    lastIndex = static_cast<unsigned>(chosen);

    return true;
}

bool Interstitial::showR(const rt::ContainerPtr& _parent) {
    // The factor 0.99 keeps the result below length() even for a fraction close to 1: with 5 ads,
    // 0.5 gives floor(2.475) = 2 and 0.999 gives floor(4.945) = 4. An empty list gives 0.
    int start = static_cast<int>(std::floor(0.99 * random() * length()));
    return show(_parent, start);
}

// The link opens even for an ad without an apk name; only the click report is left out then, since
// its path starts with that name.
void Interstitial::onPicturePressed() {
    parts::openFeedLink(link);
    if (!track_name.empty())
        parts::track("interstitial",
                     track_name + "/click/interstitial" + CrossPromotion::getVersion(track_image), reference);
    close();
}

void Interstitial::close() { shrink(200, 250, "#CrossPromotion# Closing interstitial <:"); }

void Interstitial::destroy() { takeApart(); }

} // namespace more_games
