#pragma once
// Level 10, the dress-up. A girl walks in (`ch_move`, 5 s); the six garments on the rack (three
// pairs: dresses, slippers, hats) are all in one of three styles drawn for the visit. A tap puts a
// garment on the girl who is dressed (`character`): the second of each pair is the one she wants,
// and it stays on; the first comes off again 3 s after its puff. The level ends when the right
// garment of every pair is on, decided only at the end of the wait that follows a try.
//
// A try, from the tap: at once the sound (ding for a right garment, dong for a wrong one), her
// face, every garment locked, her facing 1.5 (and for a wrong garment its partner back on the rack
// and the pair undone); at 0.5 s the garment fades (0.25 s) and the puff starts; at the puff's end
// the garment is on; 3 s later the finish, or the wrong garment off, the garments re-armed (but the
// right ones that are on), her face at rest and her facing -1.5.
//
// No step counter and no drag. Recorded at completion: the flag and the count, no variant. Every
// tween and delayed call names the screen as its owner.
#include "cls/screens/LevelKit.h"

#include <array>
#include <memory>

namespace cls::screens {

class Level10Screen : public Level<Level10Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level10Screen"};
    using Level::Level;

    static constexpr int kTotalItems = 6;
    static constexpr int kStyles = 3;
    static constexpr int kPairs = 3;
    // Where the walk ends, in the screen's coordinates.
    static constexpr double kStandX = 375, kStandY = 400;
    // The walking legs' standing pose.
    static constexpr int kStandFrame = 11;

    static const utils::ArtTable<Level10Screen>& art();

    // For checks: the style of this visit (1 to 3), the garment last tapped (0 before the first),
    // whether the right garment of pair k (1 to 3) is on, and whether a try is under way.
    int requiredItem() const { return requiredItem_; }
    int selectedItem() const { return selected_; }
    bool pairDone(int pair) const { return itemStatus_.at(static_cast<std::size_t>(pair - 1)); }
    bool trying() const { return trying_; }

  protected:
    void hideItems() override;
    void showItems() override;

  private:
    void stopCh();
    void addItemsEvents();
    void selectItem(rt::Event& event);
    void addBubble();
    void removeBubble();
    void setItem();
    void reverseCh();
    void finishStep();

    // The slot on the girl that pair k's garments go in.
    rt::MovieClipPtr slotOf(int pair) const;
    // Mouth, brows and hand: 1 at rest, 2 pleased, 3 not.
    void setFace(int frame) const;
    void setTouchable(rt::DisplayObject& garment, bool touchable) const;

    int requiredItem_ = 0;
    int selected_ = 0;
    rt::MovieClipPtr item_; // the garment last tapped
    std::array<bool, kPairs> itemStatus_{};
    bool trying_ = false;
    // Non-owning: the puff belongs to the screen's children while it plays.
    std::weak_ptr<rt::MovieClip> bubble_;

    rt::MovieClipPtr chMove_, chLegs_, character_, mouth_, brows_, hand_, dress_, shoes_, hat_, stars_,
        starsAnim_;
    std::array<rt::MovieClipPtr, kTotalItems> items_{};
};

} // namespace cls::screens
