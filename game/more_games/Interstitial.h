#pragma once
// The kit's full-screen picture advertisement for other games: a black dimming layer and, centred
// above it, a rounded picture frame with a yellow outline and a close button. Pictures of the feed's
// interstitial section (the portrait one on a screen taller than wide) load one after another; an
// ad shows when its picture loaded and its app is not installed. A press on the picture opens the
// ad's link and closes. A picture larger than the frame shrinks to fit it, keeping its aspect,
// centred; one of the game's whole size stays whole, for the game's own full-screen layout.
//
// Children: 0 overlay, 1 container; the container's: 0 image holder, 1 mask, 2 outline, 3 close
// button (the wrapper re-lays them out by index).
//
// preload builds once, however often it is called. A destroyed interstitial takes nothing that
// arrives later.
#include "more_games/Z_NetworkController.h"
#include "more_games/Z_Panel.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace more_games {

class CrossPromotion;

struct Z_Image_Ad {
    rt::BitmapDataPtr bitmap{};
    std::string image{}, link{}, apk{};
    int id = 0;
};

class Interstitial : public Z_Panel {
  public:
    static constexpr double BASE_WIDTH = 900, BASE_HEIGHT = 500;

    Interstitial();

    void preload(double _width, double _height);
    bool show(const rt::ContainerPtr& _parent, int start_image_number);
    // Random start; `random` gives a fraction in [0, 1) (the runtime's random numbers by default).
    bool showR(const rt::ContainerPtr& _parent);
    void close();
    void destroy();
    int length() const { return static_cast<int>(ads.size()); }

    double offsetX = 50, offsetY = 50;
    double baseWidth = 0, baseHeight = 0;
    rt::ContainerPtr imageHolder;
    rt::ShapePtr mask, outline;
    rt::ContainerPtr closeButton;
    std::vector<Z_Image_Ad> ads;
    // Of the ad on display.
    std::string link, track_name, track_image;
    unsigned lastIndex = 0;
    bool portrait = false;
    std::function<double()> random;

  private:
    std::shared_ptr<Interstitial> me() { return std::static_pointer_cast<Interstitial>(self()); }
    void onFeed(const XmlPtr& document);
    void loadFrom(int p);
    void onImage(int p, rt::BitmapDataPtr bitmap);
    void onPicturePressed();

    bool anyLoaded_ = false;
};

} // namespace more_games
