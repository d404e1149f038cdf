#pragma once
// Level 11, the head make-over. A girl walks in to x 600 beside four category buttons (hair, lips,
// eyes, accessories). A category tap sends her across to x 300 and shows that category's four
// options; an option tap changes that part of her head and shows the close button; the close
// button sends her back to the categories. The level ends at the close after an option has been
// chosen in each of the four categories; reopening a category that is done adds nothing.
//
// What listens when: the categories from the end of each walk to x 600 until a category tap; the
// open category's options from the end of their growing (3.5 s after the tap) until the close tap;
// the close button from the first option tap until it is tapped. Every walk bobs 25 px down and
// back, six halves of 0.5 s.
//
// No step counter, drag or hint. Recorded at completion: the flag and the count, no variant. Every
// tween and delayed call names the screen as its owner.
#include "cls/screens/LevelKit.h"
#include "runtime/display/DisplayObject.h"

#include <array>
#include <functional>

namespace cls::screens {

class Level11Screen : public Level<Level11Screen> {
  public:
    static constexpr Setup kSetup{.className = "Level11Screen"};
    using Level::Level;

    static constexpr int kCategories = 4;
    static constexpr int kOptions = 4;
    // Where she waits by the categories, and where she stands for the options.
    static constexpr double kCategoriesX = 600, kOptionsX = 300;
    // Where the open category's button stands beside its options, in the screen's coordinates.
    static constexpr double kOpenX = 660, kOpenY = 600;

    static const utils::ArtTable<Level11Screen>& art();

    // For checks: the open category (0 before the first), the option last chosen (0 before the
    // first), whether category c (1 to 4) has had an option chosen.
    int selectedBtnNum() const { return selectedBtnNum_; }
    int selectedSubBtnNum() const { return selectedSubBtnNum_; }
    bool categoryDone(int c) const { return selectedStatus_.at(static_cast<std::size_t>(c - 1)); }

  protected:
    void hideItems() override;
    void showItems() override;

  private:
    using Options = std::array<rt::MovieClipPtr, kOptions>;

    // Walks her to x in `seconds`, bobbing, then runs onArrive.
    void walkTo(double x, double seconds, std::function<void()> onArrive);
    void scaleTo(const rt::DisplayObjectPtr& object, double seconds, double scale,
                 rt::TweenOptions options = {});
    void addMainBtnsEvents();
    void removeMainBtnsEvents();
    void onMainBtnClicked(rt::Event& event);
    void showSubButtons();
    void clickedSubButton(rt::Event& event);
    void closeSubButtons();
    void hideSubButtons();

    const Options& options(int category) const;
    rt::MovieClipPtr part(int category) const;

    int selectedBtnNum_ = 0;
    int selectedSubBtnNum_ = 0;
    rt::Point initialPoint_{};
    std::array<bool, kCategories> selectedStatus_{};
    double baseY_ = 0;

    rt::MovieClipPtr character_, closeBtn_, stars_, hair_, lips_, eyes_, accessory_;
    std::array<rt::MovieClipPtr, kCategories> btns_{};
    std::array<rt::MovieClipPtr, kCategories> shadows_{};
    Options options1_{}, options2_{}, options3_{}, options4_{};
};

} // namespace cls::screens
