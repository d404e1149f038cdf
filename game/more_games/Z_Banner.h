#pragma once
// The rotating banner at the top of the more-games panel: each banner of the feed's banner section
// stays 10 seconds. In the first pass the next picture is asked for when a banner's time is up and
// shown when it arrives (or the default banner, for good, when it fails); later passes show the
// stored pictures, each shrunk to the banner's place when larger. Rotation runs whether or not the panel is
// open; views are tracked only while `active`. Kit code only.
#include "more_games/Z_CoreMovieClip.h"
#include "more_games/Z_FeedEntry.h"
#include "omrik/wit/utils/TimerObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace more_games {

class MoreGames;

class Z_Banner : public rt::Container {
  public:
    static constexpr std::string_view EVENT_READY = "banner_ready";
    static constexpr double SHOW_MS = 10000;
    static constexpr double OFFLINE_RETRY_MS = 3000;

    Z_Banner(double _width, double _height);
    ~Z_Banner() override;

    bool isReady() const { return ready_; }
    // Starts the rotation.
    void addXML(std::vector<Z_FeedEntry> list);
    void loadImage();
    // Opens the banner on display.
    void gotoURL();
    // No more rotation or downloads (the panel was destroyed).
    void stop();

    bool active = false;
    MoreGames* moregames = nullptr; // non-owning; the panel owns the banner
    // A picture of exactly this size is a creative for the whole game area, which the game's
    // cross-promotion wrapper lays out so: it is kept as sent. Other pictures larger than the
    // banner shrink to fit it.
    double wholeAreaWidth = 0, wholeAreaHeight = 0;
    std::string currentURL, currentApk, currentImage;
    double $width, $height;

    int position() const { return position_; }
    rt::DisplayObjectPtr shown() const;

  private:
    void showNext();
    void show(int p);
    void countdown();
    void after(double ms, std::function<void(Z_Banner&)> fn);
    void store(int p, rt::DisplayObjectPtr image);

    rt::ContainerPtr holder_;
    std::vector<Z_FeedEntry> list_;
    std::vector<rt::DisplayObjectPtr> images_;
    int position_ = 0;
    bool canAdvance_ = true;
    bool ready_ = false;
    bool stopped_ = false;
    omrik::wit::utils::TimerPtr timer_;
};

} // namespace more_games
