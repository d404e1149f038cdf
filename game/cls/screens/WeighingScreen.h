#pragma once
// The fruit-and-vegetable counter that levels 1 and 5 play (Level1Screen, Level5Screen): find the
// wanted product on two screens of shelves, drag it into the paper bag and tap the bag; put the bag
// on the scale and press the scale's key for that product; take the printed label and stick it on
// the bag. The product bought is recorded at completion (the shell's finishLevel).
//
// Steps: 1 shelves and bag, 2 scale and key pad, 3 label. The two levels differ only in how the
// `next` arrow pulses after a wrong product on screen 1: a silent squash (level 1) or scale beats
// ending in "pop_sound" (level 5).
//
// Guards:
//   - once the right product is confirmed the shelf products are unwired while step is still 1, and
//     a product press outside step 1 is ignored: a press while the card leaves could otherwise
//     start a drag and change the product that is recorded;
//   - a level opened before a carrier was chosen (Repository::selectedItem not 1 or 2, or its
//     colour unset) leaves the shopper as the art draws it, with no carrier, and plays on;
//   - every tween and delayed call that calls back names the screen its owner: the next-level
//     button leaves without stopping them, and none may run on a screen that is gone.
//
// Every sound goes through MusicSound's effect helpers, which honour the sound switch, except
// "walking_sound", which is played directly (repeat 2) and so is heard with the switch off too.
#include "cls/screens/LevelKit.h"

#include <array>
#include <memory>

namespace cls::screens {

class WeighingScreen : public LevelShell {
  public:
    enum class NextPulse {
        Squash, // Tweens::pulseObj, silent
        Beat,   // Tweens::pulse, with "pop_sound"
    };

    static constexpr int kTotalItems = 18;
    static constexpr int kTotalScreens = 2;
    // Where the bags wait and where the scale takes the bag, in the screen's coordinates.
    static constexpr double kBagX = 980, kBagY = 560;
    static constexpr double kScaleX = 875, kScaleY = 600;

    struct Setup {
        std::string_view className;
        NextPulse nextPulse;
    };

    WeighingScreen(const Setup& setup, LevelCallbacks callbacks);
    ~WeighingScreen() override;

    static const utils::ArtTable<WeighingScreen>& art();

    // For checks: the wanted product, the product in the bag (0 before the first press), the shelf
    // screen (step 1) or key-pad page (from step 2 on), and whether a product is being dragged.
    int requiredItem() const { return requiredItem_; }
    int selectedItem() const;
    int currentScreen() const { return currentScreen_; }
    bool hasDrag() const { return hasDrag_; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    // start-up
    void setCharacter();
    // walking
    void stopCh();
    void playCh();
    // shelves
    void onBtnSelected(rt::Event& event);
    void listenArrows();
    void nextItem();
    void backItem();
    void scroll(int direction);
    void onStartShow();
    void onCompleteShow();
    // Before the first drag: the hint shows the wanted product, or the arrow to its shelf screen.
    void pointAtWanted();
    void slideCardIn(bool wireOnArrival);
    // products
    void addItemsEvents();
    void removeItemsEvents();
    // step 1
    void beginStep1();
    void clickStep1(rt::Event& event);
    void dragStep1(rt::Event& event);
    void addBubble();
    void setPunga();
    void hidePunga();
    void finishStep1();
    // step 2
    void beginStep2();
    void addEventStep2();
    void clickStep2();
    void dragStep2(rt::Event& event);
    void showButtonsCantar();
    void onPageSelected(rt::Event& event);
    void nextBtns();
    void backBtns();
    void finishStep2(rt::Event& event);
    // step 3
    void beginStep3();
    void clickStep3();
    void dragStep3(rt::Event& event);

    // The arrow to the other shelf screen: `next` on screen 1, `back` on screen 2.
    rt::DisplayObjectPtr otherArrow() const;
    void showKeys(int first, int last, bool visible);

    NextPulse nextPulse_;
    int requiredItem_ = 0;
    int currentDragItem_ = 0;
    bool hasDrag_ = false;
    int currentScreen_ = 1;
    // Non-owning: the bubble belongs to the screen's children while it plays.
    std::weak_ptr<rt::DisplayObject> bubble_;

    // The art (art()), bound before the level starts; any may be missing (the level then skips
    // what needs it).
    rt::MovieClipPtr bg_, back_, next_, character_, hintItem_, dragItem_, punga_, pungaPlina_, promptCantar_,
        cantar_, chitanta_, eticheta_;
    rt::DisplayObjectPtr pungaZone_, pungaPlinaZone_, cantarZone_, cardOk_, bagLabel_, pageBack_, pageNext_;
    std::array<rt::MovieClipPtr, kTotalItems> items_{};
    std::array<rt::MovieClipPtr, kTotalItems> keys_{};
};

} // namespace cls::screens
