#pragma once
// Level 2, the toy aisle: the card slides in with one of fourteen toys drawn at random; the child
// finds it on the shelf and it is shown in a close-up. Toys 1 to 7 come apart: a tap on the
// close-up brings the tray, and each of the six parts is dragged from the tray onto its own
// shadow (or onto the shadow of a part drawn just like it, below). Toys 8 to 14 are whole: the
// level ends on a tap on the close-up (at once, without the transition) or by itself 5 s after the
// pick. The toy number is recorded at completion.
//
// Steps: 1 find the toy, 2 assemble it (toys 1 to 7 only). Toy N is always instance `item`N,
// whatever its symbol is called.
//
// Guards:
//   - while a part is held the tray takes no other pick: a second pick would hide the held part
//     for good, and the sixth placement could never come;
//   - parts drawn alike (toy 1's arms and feet, toy 2's wheels, toy 3's arms and legs) cannot be
//     told apart on the tray, so either goes on either one's still-empty shadow, and the close-up
//     shows the part of the shadow it filled: each shadow is filled once and the sixth part still
//     ends the level;
//   - a tap on the close-up of a toy from 8 to 14 completes the level at once only while the
//     automatic completion is still waiting; once its covering half has started the tap does
//     nothing (the shell refuses a second completion), so there is never a second hub.
//
// Every tween and delayed call that calls back names the screen its owner; listeners live in the
// screen's bag, so nothing of the level runs once it has left.
#include "cls/screens/LevelKit.h"

#include <array>

namespace cls::screens {

class Level2Screen : public Level<Level2Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level2Screen"};
    static constexpr int kTotalItems = 14;
    // Toys 1 to this come apart into kParts parts.
    static constexpr int kAssembledToys = 7;
    static constexpr int kParts = 6;
    // Seconds from a right pick of a whole toy to the start of the transition.
    static constexpr double kWholeToyDelay = 5;

    using Level::Level;

    static const utils::ArtTable<Level2Screen>& art();

    // The drag image's frame for part p of toy t.
    static int dragFrame(int toy, int part) { return part + kParts * (toy - 1); }
    // The part of the same toy drawn just like `part` (only placed elsewhere), 0 for none.
    static int lookAlikeOf(int toy, int part);

    // For checks: the wanted toy, the found toy (0 before the pick), the part in the hand (0 for
    // none) and the parts placed so far.
    int requiredItem() const { return requiredItem_; }
    int selectedItem() const;
    int selectedPart() const { return selectedPart_; }
    int collectedItems() const { return collectedItems_; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    void addItemsEvents();
    void removeItemsEvents();
    void playStars();
    // The close-up's part or shadow p on the frame it stands on now (frame changes remake them).
    rt::DisplayObjectPtr closeUp(std::string_view prefix, int p) const;
    rt::MovieClipPtr trayPart(int p) const;

    void beginStep1();
    void clickStep1(rt::Event& event);
    void finishStep1();
    void beginStep2();
    void clickStep2(rt::Event& event);
    void dragStep2(rt::Event& event);

    int requiredItem_ = 0;
    int selectedPart_ = 0;
    int collectedItems_ = 0;
    // Where the tray waited before it came in.
    double trayFrom_ = 0;

    rt::MovieClipPtr hintItem_, promptToys_, toys_, slider_, dragItem_, stars_, starsAnim_;
    rt::DisplayObjectPtr cardOk_, prompt_, dragZone_;
    std::array<rt::MovieClipPtr, kTotalItems> items_{};
};

} // namespace cls::screens
