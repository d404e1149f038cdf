#pragma once
// The bridge to the cross-promotion kit. Only the remote configuration creates it (through
// Main::addCrossPromotion), so in a default run it and the kit stay idle. On the stage it builds
// the kit once, with this game's identifier and the feed address of the configuration; the three
// show operations then open the kit's panels on the stage, waiting behind the busy indicator while
// the kit is still loading.
//
// A show that had to wait happens once, when the panel is ready, unless the panel was closed in
// between: a close takes every pending show back.
#include "cls/Callback.h"
#include "cls/Placeholder.h"
#include "more_games/CrossPromotion.h"

#include <memory>

namespace cls::utils {

class CrossPromo : public Placeholder {
  public:
    explicit CrossPromo(Callback initFirstFunction = {}, Callback initSecondFunction = {});

    static void showMoreGames();
    static void showInterstitial();
    static void showRandomInterstitial();

    // The one kit; null until built. It lives to the end of the run.
    inline static std::unique_ptr<more_games::CrossPromotion> _addCrossPromotion;
    inline static double wr = 0, hr = 0;

    // The kit gone, as after a fresh launch.
    static void reset();

  protected:
    void start() override;

  private:
    static void showInterstitialFrom(bool random);
    static void onMoreGamesReady();
    static void onInterstitialReady();
    static void fullScreenMoreGames();
    static void fullScreenInterstitial();
};

} // namespace cls::utils
