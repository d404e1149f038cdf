#pragma once
// The shop hub: a shop six stage widths wide (`lvl`), screen 1 the entrance and the checkout,
// screens 2 to 6 the aisles. The first visit of a shopping trip is the entrance (the walk up, the
// greeting, the doors, the walk in, the basket stand that opens level 0); every later visit starts
// inside with the basket or cart and shows the shopping list, whose card turns into the side
// panel that scrolls the shop to an aisle.
//
// Everything that outlives a visit lives in Repository; a hub keeps nothing between visits.
//
// One screen switch per hub: once a level button, the basket stand or the back button has started
// leaving, the hub stops taking the pointer and its handlers ignore any further tap, so a double tap
// or a tap under the covering half of the transition cannot open a second level or put the title
// over a level.
//
// Scrolls end at positions computed from the aisle number (the shop at -(screen - 1) stage widths,
// the lamps likewise, the shopper where it stands on the screen), so a scroll that starts while the
// shopper and the lamps of the previous one still settle ends where it should.
//
// The checkout opens when every level of the drawn list has its completed flag; completedLevels
// keeps counting, but it is never reset and also counts replays, so it cannot tell.
#include "cls/Placeholder.h"
#include "cls/screens/ButtonRow.h"
#include "cls/utils/ArtTable.h"

#include "cls/utils/Shopper.h"

#include <array>
#include <string>
#include <vector>

namespace cls::screens {

class LevelScreen : public Placeholder {
  public:
    static constexpr int kTotalScreens = 6;
    static constexpr int kLevels = 13;
    // The levels a list may hold; 4, 8 and 9 have no game.
    static constexpr std::array<int, 8> kListPool{1, 2, 3, 5, 6, 7, 10, 11};

    LevelScreen(Callback addTitleScreen, Callback addLevel0Screen, Callback addLevel1Screen,
                Callback addLevel2Screen, Callback addLevel3Screen, Callback addLevel4Screen,
                Callback addLevel5Screen, Callback addLevel6Screen, Callback addLevel7Screen,
                Callback addLevel8Screen, Callback addLevel9Screen, Callback addLevel10Screen,
                Callback addLevel11Screen, Callback addLevel12Screen, Callback addPreloadingPrompt,
                Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addRatePrompt,
                Callback addInterstitialPrompt, Callback destroyParent);
    ~LevelScreen() override;

    // The shop screen of a level's aisle (1 to 6); levels 0 and 12 stand on screen 1.
    static int aisleOf(int level);

    // 1 on the entrance, 2 once the entrance is skipped.
    int step() const { return step_; }
    // The screen of the shop in view, 1 to 6.
    int currentScreen() const { return currentScreen_; }
    int currentSlideItem() const { return currentSlideItem_; }
    // This visit's list, in list order.
    const std::vector<int>& requiredItemsArray() const { return requiredItemsArray_; }
    bool checkoutUnlocked() const { return checkoutUnlocked_; }
    // A level, the basket stand or the back button has started leaving.
    bool leaving() const { return leaving_; }

    // Its art, bound as it starts.
    static const utils::ArtTable<LevelScreen>& art();

  protected:
    void start() override;

  private:
    // ---- start and leaving ----
    void findElements();
    void setButtons();
    void hideListAndPanel();
    void destroyScreen();

    // ---- the entrance ----
    void startEntrance();
    void sayHello(bool pressed);
    void openDoors();
    void enterShop();
    void prepareLevel();
    void closeDoors();

    // ---- a later visit ----
    void skipStep();
    void reopenDoors();
    void listenGreeter();
    // The side panel's entries (1 to unlockedCurrentLevels) and its arrows; wiring twice is a no-op.
    void listenPanel();

    // ---- scrolling ----
    void backScreen();
    void nextScreen();
    void moveScreen(int m);
    void onStartShow();
    void onCompleteShow();
    void listenArrows(bool on);
    // The walk animation of the basket or cart: legs, the inner cos, the wheels and the goods.
    void playCh();
    void stopCh();

    // ---- the list, the card and the panel ----
    void beginStep2();
    void showListed(const std::vector<int>& list);
    void animateIcon(const rt::DisplayObjectPtr& icon);
    void fillCarrier();
    bool listDone() const;
    void unlockCheckout();
    void showCard();
    void addSlider();
    void itemSlideSelected(rt::Event& event);
    void upSlideItem();
    void downSlideItem();
    void moveSlideBtns(int d, const rt::DisplayObjectPtr& arrow);

    // ---- buttons and levels ----
    void goBackToTitle();
    void goToTitleScreen();
    void onLevelClicked(rt::Event& event);
    void accessLevel();
    // Starts leaving: the hub takes no more taps.
    void beginLeaving();

    double stageWidth() const;
    utils::Shopper shopper() const;
    // The carrier chosen in level 0 (Repository::selectedItem), 0 before the choice.
    static int carrier();

    Callback addTitleScreen_;
    std::array<Callback, kLevels> addLevelScreen_;
    ButtonRow buttonRow_;
    Callback destroyLevelScreen_;

    int step_ = 1;
    int currentScreen_ = 1;
    int currentSlideItem_ = 1;
    int slideBtnNum_ = 0;
    int requiredItems_ = 0;
    std::vector<int> numbersArray_;
    std::vector<int> requiredItemsArray_;
    bool checkoutUnlocked_ = false;
    bool leaving_ = false;
    // Where the shop, the lamps and the shopper stand on screen 1 (the scroll's absolute origin).
    double lvlBaseX_ = 0, lampBaseX_ = 0, characterBaseX_ = 0;
    double btnItemsBaseY_ = 0;

    // The art (art()). Children of the screen, and of `lvl`; owned by their parents, kept for the visit.
    rt::MovieClipPtr lvl_, list_, slide_, btnItems_, hint_, back_, next_, backBtn_, soundBtn_, moregamesBtn_,
        logoBtn_, rateBtn_;
    rt::DisplayObjectPtr white_, ad_, itemsWindow_;
    rt::MovieClipPtr upBtn_, downBtn_;
    rt::MovieClipPtr bg_, sign_, game1_, game2_, doors_, door1_, door2_, manager_, character_, lamp_,
        level12Up_;
    std::array<rt::MovieClipPtr, kLevels> levelBtn_{};
};

} // namespace cls::screens
