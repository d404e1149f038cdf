#pragma once
// Level 3, the burger counter: the bun slides onto the counter and a press opens it; nine
// ingredients come one after another on the plate, every piece of each is dragged from the plate
// onto the burger (eighteen in all) and a press on the emptied plate calls the next; then the
// ketchup, then the mustard, and a tap on the burger closes the bun. The level records its flag and
// the count, no variant.
//
// Steps: 0 open the bun, 1 the ingredients, 2 the sauces and the closing. Presses on the burger and
// the plate are pointer presses; the bottles and the closing tap are clicks. The level only ever
// listens to the one thing that comes next, so there is no wrong move.
//
// The bun, the sauces: played through once and held on their last frame (utils::playThrough),
// whatever their art does; what happens "at the last frame" happens once. Every tween and delayed
// call that calls back names the screen its owner, and the per-frame listeners live in the screen's
// bag, so nothing of the level runs once it has left.
#include "cls/screens/LevelKit.h"

#include <array>

namespace cls::screens {

class Level3Screen : public Level<Level3Screen> {
  public:
    // Its step machine starts at step 0.
    static constexpr Setup kSetup{.className = "Level3Screen", .firstStep = 0};
    static constexpr int kIngredients = 9;
    // Pieces of ingredient N at index N (index 0 unused).
    static constexpr std::array<int, kIngredients + 1> subItemsArray{0, 3, 3, 1, 1, 1, 2, 2, 1, 4};
    // Where things go along x, in the screen's coordinates.
    static constexpr double kBurgerX = 730, kPlateX = 230, kOffLeft = -300, kPlateGone = -200;
    // In step 2 the cook goes round to the burger's right: at 400 it would stand half behind the
    // burger, which has moved to 580.
    static constexpr double kCharacterX = 300, kCharacterStep2X = 810;
    static constexpr double kMustardX = 190, kMustardY = 350;
    // The bun plays from here to close over the burger.
    static constexpr int kCloseFrom = 21;

    using Level::Level;

    static const utils::ArtTable<Level3Screen>& art();

    // For checks: the ingredient on the plate (10 once all are on) and its next piece.
    int currentItem() const { return currentItem_; }
    int currentSubItem() const { return currentSubItem_; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    // The piece m of ingredient n on the plate (on the frame it stands on now) and on the burger.
    rt::DisplayObjectPtr platePiece(int n, int m) const;
    rt::DisplayObjectPtr burgerPiece(int n, int m) const;
    void pressPlate(std::string_view prefix);

    void beginStep0();
    void clickStep0();
    void finishStep0();
    void beginStep1();
    void clickStep1();
    void dragStep1(rt::Event& event);
    void finishStep1();
    void beginStep2();
    void clickItem1();
    void clickItem2();
    void finishStep2();
    // A bottle's sauce: the bottle goes to the top and hides while its sauce plays; at the sauce's
    // last frame `then` runs.
    void squeeze(const rt::MovieClipPtr& bottle, const rt::MovieClipPtr& sauce, std::string_view handler,
                 void (Level3Screen::*then)());
    void afterKetchup();
    void afterMustard();

    int currentItem_ = 1;
    int currentSubItem_ = 1;

    rt::MovieClipPtr burger_, breadUp_, sosRosu_, sosGalben_, plate_, dragItem_, ketchup_, mustar_,
        character_;
    rt::DisplayObjectPtr bread_, burgerZone_;
    std::array<rt::MovieClipPtr, kIngredients> layers_{};
};

} // namespace cls::screens
