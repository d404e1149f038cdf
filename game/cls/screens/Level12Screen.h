#pragma once
// Level 12, the checkout: the child puts two dividers on the belt, unloads the cart item by item,
// takes the first divider away, scans the goods from the last unloaded to the first (each scan
// shows a random price), presses the till's select key and pays by card (the terminal comes up, the
// card goes in, a four-digit code is typed as the bubble shows it digit by digit, the receipt and
// the card are taken, the till prints) or by cash (fifteen notes and coins into the drawer slots of
// their own numbers), then bags the goods and finishes. It records nothing and leaves to the title
// screen; it is given no ninth argument, so its next-level button leaves like home_btn.
//
// Steps: 1 dividers, 2 unloading, 3 the scene moves to the till, 4 scanning (once per item),
// 5 select key and choice, 6 card or 7 cash, 8 bagging, 9 the finish. The goods are the trip's:
// Repository::requiredCurrentLevels items (at most the five slots of every row), item j of level
// requiredArray[j - 1] in the variant framePosArray holds for that level.
//
// The card panel (prompt_pay frame 2) and the cash panel (frame 3) exist only on their frames, so
// their art is bound when the panel goes there (cardArt, cashArt), not at the start.
//
// Decided here:
//   - the press on the card in the terminal makes the terminal listen and goes no further, so the
//     terminal's new listener does not take the card out in that same press: one press takes the
//     card in hand, the next press on the terminal takes it out;
//   - a cart item picked up while it still drops is not pointed at again when the drop ends, and
//     the shopper is not wired a second time for it;
//   - in the cash path the hint that comes to the end key 3 s after the drawer closes does not come
//     once the end key has been pressed, so it never points at a key that no longer answers;
//   - the card is taken on the press, as every carried thing is, so a press-drag-release carries it
//     into the slot as well as a tap followed by a move;
//   - the hand points at what answers: the cart's basket once the last good is on the belt, the
//     first good to scan once the belt's advance has ended, the scanner plate (not the display)
//     while a good is carried, the terminal's card slot while the card is carried, and the end of
//     the card that sticks out of the terminal.
#include "cls/screens/LevelKit.h"
#include "runtime/tween/TweenHandle.h"

#include <array>
#include <memory>

namespace cls::screens {

class Level12Screen : public Level<Level12Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level12Screen"};
    using Level::Level;

    static constexpr int kSlots = 5;
    static constexpr int kCashPieces = 15;
    static constexpr int kPinDigits = 4;

    // Every piece of art the checkout reads from its start; the card and cash panels' pieces, bound
    // when prompt_pay shows them.
    static const utils::ArtTable<Level12Screen>& art();
    static const utils::ArtTable<Level12Screen>& cardArt();
    static const utils::ArtTable<Level12Screen>& cashArt();

    // For checks: the trip's item count, n (the item or cash piece in hand), whether an item is
    // carried, the cash placed, the payment (1 card, 2 cash, 0 before the choice), the code slot being
    // typed (5 once all four are) and the digit awaited.
    int itemCount() const { return itemCount_; }
    int currentItemNumber() const { return currentItemNumber_; }
    bool hasDrag() const { return hasDrag_; }
    int collectedItems() const { return collectedItems_; }
    int subStepNum() const { return subStepNum_; }
    int currentPinNumber() const { return currentPinNumber_; }
    int randomPinNum() const { return randomPinNum_; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    // step 1
    void beginStep1();
    void setLimiter();
    void finishStep1();
    // step 2
    void beginStep2();
    void showCartItem();
    void onCartDone();
    void onItemClickStep2();
    void dragStep2(rt::Event& event);
    void finishStep2();
    // step 3
    void beginStep3();
    void moveLimiters();
    void addEventLimiter();
    void finishStep3();
    // step 4
    void beginStep4();
    void onItemClickStep4();
    void dragStep4(rt::Event& event);
    void scanItem();
    void scanLastItem();
    // The hand on the good to scan next, while it waits on the belt.
    void pointAtGood();
    void finishStep4();
    // step 5
    void beginStep5();
    void delayShowPay();
    void showPay();
    void finishStep5(rt::Event& event);
    // step 6, card
    void beginStep6();
    void onItemClickStep6();
    void dragStep6(rt::Event& event);
    void showPin();
    void enterPin();
    void resetPin();
    void acceptPin();
    void delayReceipt();
    void getReceipt();
    void getCard(rt::Event& press);
    void getCardOut();
    void hidePos();
    void showLittlePos();
    void getItemsReceipt();
    void finishStep6();
    // step 7, cash
    void beginStep7();
    void onItemClickStep7(rt::Event& event);
    void dragStep7(rt::Event& event);
    void closeSertar();
    void getItemsChitanta();
    void finishStep7();
    // step 8; both payments end here, the till's receipt taken
    void toBagging();
    void beginStep8();
    void showItem();
    void onItemClickStep8();
    void dragItem8(rt::Event& event);
    void clickSac();
    void dragSac();
    void finishStep8();
    // step 9
    void beginStep9();
    void beginEnd();
    void goToFinish();

    // The till prints its receipt; 2 s later the printer listens and the hint points at it.
    void printReceipt();
    // The press on the printer: the receipt is taken.
    void takeTillReceipt();
    // Dresses an item clip for level L: frame L, its `item` on the variant L recorded.
    static void dress(const rt::MovieClipPtr& clip, int level);
    // For the level of item n, read from the frame of cart item n.
    void dressLikeItem(const rt::MovieClipPtr& clip) const;
    // Level of item j (1 to k) of the trip's list.
    static int levelOf(int j);
    void writePrice();
    void setPriceSize(double size);
    void bob(int repeats);
    void cashListen(bool on);
    rt::MovieClipPtr cartItem(int n) const { return at(cartItems_, n); }
    template <std::size_t N> static rt::MovieClipPtr at(const std::array<rt::MovieClipPtr, N>& row, int n) {
        return n >= 1 && n <= static_cast<int>(N) ? row[static_cast<std::size_t>(n - 1)] : nullptr;
    }

    int itemCount_ = 0;
    int currentItemNumber_ = 1;
    bool hasDrag_ = false;
    int collectedItems_ = 0;
    int subStepNum_ = 0;
    int currentPinNumber_ = 1;
    int randomPinNum_ = 0;
    // The bubble's shrink between two code turns; the clear key stops it.
    rt::TweenHandle pinTurn_;
    // The hint that comes to the end key after the drawer closed.
    rt::TweenHandle endKeyHint_;
    // The belt's advance as the first divider goes.
    rt::TweenHandle beltAdvance_;

    // Bound at the start (art()).
    rt::DisplayObjectPtr bg1_, bg2_, bg3_, aparatZone_, scanPlate_, cartBasket_, selectKey_, endKey_,
        littlePos_, dragZone_, cartSac_, cartUp_, cartDown_, promptFinish_, doneBtn_, payCard_, payCash_;
    rt::MovieClipPtr masa_, aparat_, scannerDisplay_, printer_, itemsSac_, belt_, limiter0_, limiter1_,
        limiter2_, character_, figure_, dragItem_, promptPay_, bag_, starsAnim_;
    rt::DisplayObjectPtr price_;
    std::array<rt::MovieClipPtr, kSlots> beltSlots_{}, cartItems_{}, rowItems_{}, bagItems_{};
    // Bound on prompt_pay's frame 2 (cardArt()).
    rt::MovieClipPtr pos_, cardulAnim_, chitanta_, cardu_, message_, pin_;
    rt::DisplayObjectPtr cardulZone_, posZone_, accepted_, bubbleText_, clearKey_, okKey_;
    std::array<rt::MovieClipPtr, kPinDigits> pinSlots_{};
    std::array<rt::MovieClipPtr, 9> digitKeys_{};
    // Bound on prompt_pay's frame 3 (cashArt()).
    rt::MovieClipPtr sertar_, cash_;
    rt::DisplayObjectPtr sertarZone_;
    std::array<rt::MovieClipPtr, kCashPieces> drawerSlots_{}, cashPieces_{};
};

} // namespace cls::screens
