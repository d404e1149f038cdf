#pragma once
// Finding the wanted item, played by levels 6 (Level6Screen, nine items in a cupboard behind two
// doors) and 7 (Level7Screen, twenty-five items on open shelves). The shopper walks in to x 400,
// the card slides in showing the wanted item; the child presses items until the right one and
// carries it to the shopper; the close-up grows, the stars play, and 3 s after the drop the level
// completes, recording the item (the shell's finishLevel).
//
// Steps: level 6 has 1 the doors (door2, then door1) and 2 the pick; level 7 has only 1 the pick.
// In level 6 the items listen as soon as door1 is open, before the card has arrived if the child is
// quick; in level 7 only once the card is in. A wrong item plays "dong_sound" and changes nothing.
// The picked item follows the pointer on the stage until its box meets the shopper's; releasing it
// does nothing.
//
// Guards:
//   - the shelves show no hand: the scene's hand would stand over the card, which does not answer;
//   - the card does not come in once the item is delivered: in level 6 an item carried to the
//     shopper before the shopper has arrived would otherwise have the arriving card take over the
//     card's exit (0-1 s after the drop), and with it the close-up (1-2 s) and the stars (2 s);
//   - a level opened before a carrier was chosen leaves the shopper as the art draws it;
//   - every tween and delayed call names the screen as its owner: the next-level button leaves
//     without stopping them.
//
// Sounds: "ding_sound", "dong_sound" and "done_sound" through MusicSound's effect helpers (not
// started with the sound off); "walking_sound" and level 6's "woosh_sound" by name, started
// whatever the switch says: heard when the game began with the switch off, silent once it is
// switched off in the game (that sets the master volume to 0).
#include "cls/screens/LevelKit.h"

#include <array>

namespace cls::screens {

template <int Items> class FindItemScreen : public LevelShell {
  public:
    enum class Aisle {
        Cupboard, // doors first; walking sound when the step begins, twice more
        Shelves,  // no doors; walking sound when the walk starts, once more
    };

    struct Setup {
        std::string_view className;
        Aisle aisle;
    };

    static constexpr int kTotalItems = Items;
    // Where the shopper stops, in the screen's coordinates.
    static constexpr double kShopperX = 400;
    // Where the card rests and where it waits off the stage.
    static constexpr double kCardInX = 70, kCardOutX = -200;

    FindItemScreen(const Setup& setup, LevelCallbacks callbacks);
    ~FindItemScreen() override;

    static const utils::ArtTable<FindItemScreen>& art();

    // For checks: the wanted item, the item picked (0 before the right press), whether it has
    // reached the shopper.
    int requiredItem() const { return requiredItem_; }
    int selectedItem() const;
    bool delivered() const { return delivered_; }
    // The step in which the items are picked: 2 behind the doors, 1 on the shelves.
    int pickStep() const { return aisle_ == Aisle::Cupboard ? 2 : 1; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    void beginStep1();
    void stopCh();
    // the doors (level 6)
    void clickStep1();
    void finishStep1();
    void beginStep2();
    // the pick, in pickStep()
    void addItemsEvents();
    void removeItemsEvents();
    void pick(rt::Event& event);
    void carry(rt::Event& event);
    void showCloseUp();

    Aisle aisle_;
    int requiredItem_ = 0;
    bool delivered_ = false;
    rt::MovieClipPtr picked_;

    rt::MovieClipPtr character_, hintItem_, prompt_, promptItems_, stars_, starsAnim_, door1_, door2_;
    rt::DisplayObjectPtr cardOk_;
    std::array<rt::MovieClipPtr, Items> items_{};
};

extern template class FindItemScreen<9>;
extern template class FindItemScreen<25>;

} // namespace cls::screens
