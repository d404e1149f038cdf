#pragma once
// The kit's more-games panel: a full-screen dimming layer and, above it, a white rounded panel with
// a yellow outline holding the rotating banner, the scrolling game grid and a close button. It
// builds itself from the feed once the network is up, opens growing and closes shrinking.
//
// Children: 0 overlay, 1 container. Once ready, the container's: 0 background, 1 outline,
// 2 banner, 3 grid, 4 close button (the wrapper re-lays them out by index).
//
// start builds once, however often it is called. A destroyed panel takes nothing that arrives
// later (feed, pictures) and its banner stops.
#include "more_games/GameBox.h"
#include "more_games/Z_Banner.h"
#include "more_games/Z_CoreMovieClip.h"
#include "more_games/Z_FeedEntry.h"
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_SlideList.h"
#include "omrik/wit/animations/AnimationObject.h"

#include "runtime/display/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace more_games {

class CrossPromotion;

class MoreGames : public Z_CoreMovieClip {
  public:
    MoreGames();

    void start(double _width, double _height);
    bool isReady() const { return ready_; }
    bool isActive() const { return active_; }
    bool showMoreGames(const rt::ContainerPtr& _parent);
    void close();
    void destroy();

    rt::ContainerPtr container;
    double baseWidth = 903;
    double baseHeight = 0;
    double miniumHeight = 533;
    double topOffset = 18;
    double offsetX = 40, offsetY = 40;
    std::int32_t whiteHeight = 0;
    std::int32_t $height = 0;
    std::shared_ptr<Z_SlideList> slideList;
    std::shared_ptr<Z_Banner> banner;
    rt::ContainerPtr overlay;
    rt::ShapePtr background, outline;
    rt::ContainerPtr closeButton;
    double baseScale = 1, baseX = 0, baseY = 0;
    double gameWidth = 0, gameHeight = 0;
    std::string xml_link;
    CrossPromotion* reference = nullptr; // non-owning; the facade clears it when it goes
    int gamesRequested = 0, gamesHandled = 0;
    // Counts every close; a show promised before one of them is dropped.
    int closeCount = 0;

  private:
    std::shared_ptr<MoreGames> me() { return std::static_pointer_cast<MoreGames>(self()); }
    void onFeed(const XmlPtr& document);
    void placeBannerAndClose();
    void buildGrid();
    void addTile(int i, rt::DisplayObjectPtr image);
    void finish();

    std::vector<Z_FeedEntry> games_;
    std::vector<omrik::wit::animations::AnimationPtr> openTweens_, closeTweens_;
    bool started_ = false, gridPlaced_ = false, ready_ = false, active_ = false, destroyed_ = false;
};

} // namespace more_games
