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
#include "more_games/Z_FeedEntry.h"
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_Panel.h"
#include "more_games/Z_SlideList.h"

#include "runtime/display/Shape.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace more_games {

class CrossPromotion;

class MoreGames : public Z_Panel {
  public:
    MoreGames();

    void start(double _width, double _height);
    bool showMoreGames(const rt::ContainerPtr& _parent);
    void close();
    void destroy();

    double baseWidth = 903;
    double baseHeight = 0;
    double miniumHeight = 533;
    double topOffset = 18;
    double offsetX = 40, offsetY = 40;
    std::int32_t whiteHeight = 0;
    std::int32_t $height = 0;
    std::shared_ptr<Z_SlideList> slideList;
    std::shared_ptr<Z_Banner> banner;
    rt::ShapePtr background, outline;
    rt::ContainerPtr closeButton;
    int gamesRequested = 0, gamesHandled = 0;

  private:
    std::shared_ptr<MoreGames> me() { return std::static_pointer_cast<MoreGames>(self()); }
    void onFeed(const XmlPtr& document);
    void placeBannerAndClose();
    void buildGrid();
    void addTile(int i, rt::DisplayObjectPtr image);
    void finish();

    std::vector<Z_FeedEntry> games_;
    bool gridPlaced_ = false;
};

} // namespace more_games
