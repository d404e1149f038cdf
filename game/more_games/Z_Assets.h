#pragma once
// The kit's own fonts and images, from its art folder (SHOP_ASSET_DIR/more_games), apart from the
// game's library. Each image call makes a new instance, placed from its top-left corner, so the
// same image can stand in several places at once. Kit code only.
#include "runtime/assets/Library.h"

#include <string_view>

namespace more_games {

class Z_Assets {
  public:
    // Loads the art and registers the fonts "ButtonFont" and "BoxTitleFont".
    Z_Assets();

    rt::DisplayObjectPtr precache_button_background();
    rt::DisplayObjectPtr precache_playbutton_background();
    // 140 wide.
    rt::DisplayObjectPtr default_img();
    // 903 x 192.
    rt::DisplayObjectPtr default_banner();
    rt::DisplayObjectPtr close_button();
    rt::DisplayObjectPtr new_ribbon();
    // The busy indicator, turning about its centre.
    rt::MovieClipPtr loader_class();

    // Minus half the install button's width: where both button images start on a tile.
    double pc_btn_background_x = 0;

    rt::Library& library() { return library_; }
    static constexpr std::string_view SYMBOLS[] = {"Z_ButtonInstall", "Z_ButtonPlay",  "Z_DefaultIcon",
                                                   "Z_DefaultBanner", "Z_CloseButton", "Z_NewRibbon",
                                                   "Z_Loader"};

  private:
    rt::Library library_;
};

} // namespace more_games
