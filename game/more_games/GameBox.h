#pragma once
// One game of the grid: its icon, title, an install button (a play button when the game is
// installed) and, for a game the feed marks new, a NEW ribbon. A release over it launches the
// installed game or opens its store page; views and releases are tracked.
//
// Children: 0 background, 1 icon, 2 button, 3 new_ribbon (shown or not), 4 titleText. The
// installed state is fixed when the tile is built, from the list read when the kit started.
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

#include <string>

namespace more_games {

class MoreGames;
class Z_SlideList;

// A rectangle from (0, 0) of w x h, filled 0xEEEEEE with a 2-pixel outline 0xD7D7D7.
class GameBoxBackground : public rt::Container {
  public:
    explicit GameBoxBackground(double w = 350, double h = 150);
};

class GameBox : public rt::MovieClip {
  public:
    // img is the icon as loaded (or the kit's default icon), shown unscaled when it fits the
    // iconSize square, else shrunk to fit it.
    GameBox(rt::DisplayObjectPtr img, std::string title, std::string _url, MoreGames* _moregames,
            std::string _apk);

    void checkInstalled();
    bool isInstalled() const { return installed_; }
    void trackView();
    std::string toString() const;

    rt::ContainerPtr background;
    rt::DisplayObjectPtr image;
    rt::ContainerPtr button;
    rt::TextFieldPtr titleText;
    rt::DisplayObjectPtr new_ribbon;
    std::string apk, url;
    MoreGames* moreGames = nullptr;   // non-owning: the panel owns the grid that owns the tile
    Z_SlideList* slideList = nullptr; // non-owning: set when the grid places the tile
    int index = 0;
    int iconSize = 140;
    double $width = 190, $height = 290;

  private:
    void onRelease();
    bool installed_ = false;
};

} // namespace more_games
