#pragma once
// Level 0, the basket or the cart: the child taps one of the two category buttons, browses the
// colours of the chosen carrier with the arrows and taps the carrier to take it. The choice goes to
// Repository (selectedItem 1 basket / 2 cart, selectedItemColor, skipIntroLvlScreen) and the hub
// comes back at once; leaving completes every running tween and delayed call first. The ninth
// argument opens the next level (level 1), which records no choice.
//
// A colour change takes 0.5 s: the carrier shrinks to nothing in 0.25 s and grows back on its new
// frame in 0.25 s; meanwhile the arrows are hidden and unwired and the carrier takes no taps.
#include "cls/screens/LevelKit.h"

#include <array>

namespace cls::screens {

class Level0Screen : public Level<Level0Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level0Screen"};
    using Level::Level;

    static const utils::ArtTable<Level0Screen>& art();

    // The chosen category (1 basket, 2 cart; 0 before the choice), the colour shown and how many
    // colours the chosen carrier has.
    int btnSelectedNum() const { return btnSelectedNum_; }
    int itemSelectedNum() const { return itemSelectedNum_; }
    int totalItemsNum() const { return totalItemsNum_; }

  protected:
    void registerSteps() override;
    void hideItems() override;
    void showItems() override;

  private:
    void beginStep1();
    void categorySelected(rt::Event& event);
    void onBtnSelected(rt::Event& event);
    void nextItem();
    void backItem();
    void changeColour(int by);
    void onStartShow();
    void onCompleteShow();
    void listenArrows(bool on);
    void itemSelected();
    rt::MovieClipPtr chosen() const;

    rt::MovieClipPtr back_, next_;
    // The basket and the cart (item1, item2) and their category buttons (btn1, btn2).
    std::array<rt::MovieClipPtr, 2> items_{}, categories_{};

    int btnSelectedNum_ = 0;
    int itemSelectedNum_ = 1;
    int totalItemsNum_ = 0;
};

} // namespace cls::screens
