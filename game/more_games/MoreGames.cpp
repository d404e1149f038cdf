/*
 * Builds the more-games panel in stages, each started by the one before. start sizes the panel,
 * creates the banner and requests the feed; onFeed hands the banner its section and waits for it
 * to be ready; buildGrid then requests one icon per game. addTile counts the results, and the last
 * one lays out the grid and calls finish, which draws the frame, fixes the child order and sets
 * ready_. showMoreGames refuses until then. baseHeight, whiteHeight and $height carry the size
 * from stage to stage, so their order matters.
 */
#include "more_games/MoreGames.h"

#include "more_games/CrossPromotion.h"
#include "more_games/Z_AdvancedNetworkController.h"
#include "more_games/Z_PanelParts.h"
#include "omrik/wit/utils/Text.h"

#include "runtime/core/Log.h"
#include "runtime/display/Shape.h"

#include <algorithm>

namespace more_games {

using omrik::wit::utils::numberText;

MoreGames::MoreGames() {
    setName("moreGames");
    background = rt::make<rt::Shape>();
    background->setName("background");
    outline = rt::make<rt::Shape>();
    outline->setName("outline");
}

void MoreGames::start(double W, double H) {
    if (started_ || destroyed_) return;
    started_ = true;
    gameWidth = W;
    gameHeight = H;
    // With the default fields oy is 2 * 40 + 18 = 98, so the scale is the smaller of W / 983 and H
    // / 631. Unlike the interstitial's, it may exceed 1.
    const double oy = 2 * offsetY + topOffset;
    const double r = std::min(W / (baseWidth + 2 * offsetX), H / (miniumHeight + oy));
    container->setScale(r);
    baseScale = r;
    rt::Log::line("#CrossPromotion# Game sizes-> width:" + numberText(W) + " x height:" + numberText(H) +
                  " >> ratio to scale MG:" + numberText(r));
    // When the width limits the scale, the spare height goes to the panel. At 983 by 1262 the
    // scale is min(1, 2) = 1 and baseHeight is 1262 - 98 = 1164; at 1966 by 1262 the scale is 2
    // and baseHeight stays at the minimum, 533.
    baseHeight = std::max(H / r - oy, miniumHeight);
    addOverlay(W, H);

    Z_NetworkController::linkToNet();
    banner = rt::make<Z_Banner>(baseWidth, 192);
    banner->moregames = this;
    banner->wholeAreaWidth = W;
    banner->wholeAreaHeight = H / 2 - 100;
    std::weak_ptr<Z_Banner> weakBanner = banner;
    enlistEvent(banner, rt::EventType::Click,
                banner->addEventListener(rt::EventType::Click, [weakBanner](rt::Event&) {
                    if (auto b = weakBanner.lock()) b->gotoURL();
                }));

    std::weak_ptr<MoreGames> weak = me();
    Z_AdvancedNetworkController::forceLoadXML(self(), xml_link, [weak](const XmlPtr& document) {
        if (auto panel = weak.lock()) panel->onFeed(document);
    });
}

void MoreGames::onFeed(const XmlPtr& document) {
    if (destroyed_) return;
    if (!document || !document->document_element()) {
        rt::Log::line("#CrossPromotion#!!!!! MORE GAMES XML IS NOT VALID");
        return;
    }
    games_ = feedGames(*document);
    std::weak_ptr<MoreGames> weak = me();
    // The listener must be in place before addXML below, or a banner that gets ready during that
    // call would go unnoticed and the grid would never be built. It fires once, so the grid is
    // requested once.
    banner->addEventListener(
        Z_Banner::EVENT_READY,
        [weak](rt::Event&) {
            auto panel = weak.lock();
            if (!panel || panel->destroyed_) return;
            panel->placeBannerAndClose();
            panel->buildGrid();
        },
        rt::ListenOptions{.once = true});
    banner->addXML(feedSection(*document, "banner_config"));
}

void MoreGames::placeBannerAndClose() {
    banner->setPosition(0, 0);
    container->addChild(banner);
    closeButton = parts::makeCloseButton(baseWidth, topOffset);
    container->addChild(closeButton);
    std::weak_ptr<MoreGames> weak = me();
    enlistEvent(closeButton, rt::EventType::Click,
                closeButton->addEventListener(rt::EventType::Click, [weak](rt::Event&) {
                    if (auto panel = weak.lock()) panel->close();
                }));
    // A first limit for the height, which addTile later replaces with the height really used. A
    // baseHeight of 1164 gives 1164 - 36 = 1128.
    whiteHeight = static_cast<std::int32_t>(baseHeight - 2 * topOffset);
}

// Each game must lead to one addTile call, whether its icon loads, fails or cannot be requested,
// because the panel gets ready only when gamesHandled reaches the number of games.
void MoreGames::buildGrid() {
    slideList = rt::make<Z_SlideList>();
    // The counters and the list's slots are set up before the first request, since addTile writes
    // by index and icons may arrive in a different order from the games.
    gamesRequested = gamesHandled = 0;
    // A section without games never gets the panel ready, as a feed without banners does not.
    slideList->gameList.assign(games_.size(), nullptr);
    std::weak_ptr<MoreGames> weak = me();
    auto fallback = [weak](int i) {
        auto panel = weak.lock();
        if (panel && !panel->destroyed_)
            panel->addTile(i, CrossPromotion::assets ? CrossPromotion::assets->default_img()
                                                     : rt::make<rt::Container>());
    };
    for (int i = 0; i < static_cast<int>(games_.size()); ++i) {
        ++gamesRequested;
        bool started = Z_NetworkController::loadImage(
            games_[i].image,
            [weak, i](const Params& loaded) {
                auto panel = weak.lock();
                if (!panel || panel->destroyed_) return;
                auto icon = rt::make<rt::Bitmap>(std::any_cast<rt::BitmapDataPtr>(loaded.at(0)), true);
                panel->addTile(i, icon);
            },
            [fallback, i](const Params&) { fallback(i); });
        // A request that did not start is given its substitute tile here, so that the count can
        // still be completed.
        if (!started) fallback(i);
    }
}

void MoreGames::addTile(int i, rt::DisplayObjectPtr image) {
    ++gamesHandled;
    const auto& game = games_[i];
    auto box = rt::make<GameBox>(std::move(image), game.name, game.link, this, game.apk);
    box->new_ribbon->setVisible(game.new_tag == "true");
    slideList->gameList[i] = box;
    box->index = i;
    box->trackView();
    // Passes once, on the last tile to arrive; gridPlaced_ keeps a further call from laying out
    // the grid again.
    if (gamesHandled < static_cast<int>(games_.size()) || gridPlaced_) return;
    gridPlaced_ = true;
    // The banner's 192 is taken off the room offered to the grid and added back to the result.
    // With whiteHeight 1128 the grid is offered 936; if init returns 936, whiteHeight becomes 936
    // + 192 - 40 = 1088.
    whiteHeight = static_cast<std::int32_t>(slideList->init(baseWidth, whiteHeight - 192) + 192 - 40);
    slideList->setPosition(0, banner->y() + 192);
    container->addChild(slideList);
    finish();
}

void MoreGames::finish() {
    // Continuing that example, $height is 1088 + 36 = 1124, and on a screen 1262 high at scale 1
    // baseY below is (1262 - 1124) / 2 = 69.
    $height = whiteHeight + 2 * static_cast<std::int32_t>(topOffset);
    const double r = baseScale, R = topOffset, left = 2, top = topOffset, right = baseWidth - 2,
                 bottom = topOffset + $height;
    auto& bg = background->graphics();
    bg.clear();
    bg.beginFill(0xFFFFFF);
    bg.drawRoundRect(left, top, right - left, $height, 2 * R);
    bg.endFill();
    container->addChildAt(background, 0);
    baseX = (gameWidth - baseWidth * r) / 2;
    baseY = (gameHeight - $height * r) / 2;

    auto& g = outline->graphics();
    g.clear();
    g.lineStyle(4, 0xFFD801);
    // Traces the frame clockwise from the top left, with each corner curve starting and ending R
    // away from the corner point.
    g.moveTo(left + R, top);
    g.lineTo(right - R, top);
    g.curveTo(right, top, right, top + R);
    g.lineTo(right, bottom - R);
    g.curveTo(right, bottom, right - R, bottom);
    g.lineTo(left + R, bottom);
    g.curveTo(left, bottom, left, bottom - R);
    g.lineTo(left, top + R);
    g.curveTo(left, top, left + R, top);
    container->addChild(outline);
    // Going up from index 0 means that a later move does not disturb a child already placed. The
    // background and outline were created first but added last, so the order has to be set here.
    container->setChildIndex(*background, 0);
    container->setChildIndex(*outline, 1);
    container->setChildIndex(*banner, 2);
    container->setChildIndex(*slideList, 3);
    container->setChildIndex(*closeButton, 4);

    shut();
    if (ready_) return;
    ready_ = true;
    dispatchNamed(CrossPromotion::EVENT_LOADED);
}

bool MoreGames::showMoreGames(const rt::ContainerPtr& _parent) {
    if (!ready_ || destroyed_ || !_parent) {
        rt::Log::line("#CrossPromotion# More games not ready");
        return false;
    }
    // The banner is active only while the panel is open: this sets the flag and close clears it.
    banner->active = true;
    grow(_parent, "#CrossPromotion# Opening MoreGames :>");
    return true;
}

void MoreGames::close() {
    if (banner) banner->active = false;
    shrink(150, 200, "#CrossPromotion# More Games Closed <:");
}

// The grid and the banner are quieted before the panel is taken apart. Both are checked for null,
// as destroy may come before start or before the feed.
void MoreGames::destroy() {
    if (slideList) slideList->removeAllEventListeners();
    if (banner) banner->stop();
    takeApart();
}

} // namespace more_games
