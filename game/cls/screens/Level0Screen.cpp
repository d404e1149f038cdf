/*
 * Lets the child pick a carrier and its colour through a chain of listeners and tweens. A category
 * tap stores a number, and chosen() turns that number into the clip the later methods work on.
 * Taps on the arrows and on the clip meet in onBtnSelected, which starts a colour change or makes
 * the final choice. A colour change moves itemSelectedNum_ first and swaps the frame between two
 * tweens. The final tap writes the choice to Repository and then destroys the screen.
 */
#include "cls/screens/Level0Screen.h"

#include "cls/data/Repository.h"
#include "cls/utils/Use.h"
#include "runtime/tween/Tween.h"

namespace cls::screens {
namespace {

using data::Repository;
using utils::Use;

constexpr double kHalfChange = 0.25;
// Listener keys: the categories are unwired once one is chosen, the arrows while a colour changes.
constexpr std::string_view kCategoryKey = "categorySelected";
constexpr std::string_view kArrowKey = "onBtnSelected";

} // namespace

void Level0Screen::registerSteps() { addStepHandler(steps::Begin, 1, &Level0Screen::beginStep1); }

const utils::ArtTable<Level0Screen>& Level0Screen::art() {
    using L = Level0Screen;
    static const utils::ArtTable<L> table{
        {&L::back_, "back"},
        {&L::next_, "next"},
        {&L::items_, "item#", 1},
        {&L::categories_, "btn#", 1},
    };
    return table;
}

// Null until a category is chosen, so callers test the result. The number counts from 1 and the
// array from 0: category 2 gives items_[1].
rt::MovieClipPtr Level0Screen::chosen() const {
    return btnSelectedNum_ == 1 || btnSelectedNum_ == 2
               ? items_[static_cast<std::size_t>(btnSelectedNum_ - 1)]
               : nullptr;
}

void Level0Screen::hideItems() {
    for (const auto& d : {back_, next_, items_[0], items_[1]})
        if (d) Use::hide(*d);
}

void Level0Screen::showItems() { beginStep(); }

void Level0Screen::beginStep1() {
    for (const auto& b : categories_)
        if (b) listen(*b, rt::EventType::Click, kCategoryKey, [this](rt::Event& e) { categorySelected(e); });
}

void Level0Screen::categorySelected(rt::Event& event) {
    auto* tapped = event.currentTargetAs<rt::DisplayObject>();
    // The number is 0 only before the first choice, so a second category tap changes nothing.
    if (!tapped || btnSelectedNum_ != 0) return;
    btnSelectedNum_ = static_cast<int>(Use::getNumber(tapped->name()));
    for (const auto& b : categories_)
        if (b) {
            unlisten(*b, rt::EventType::Click, kCategoryKey);
            Use::hide(*b);
        }
    // Browsing starts at colour 1, where there is nothing to go back to, so back stays hidden.
    if (next_) Use::show(*next_);
    listenArrows(true);
    if (auto clip = chosen()) {
        listen(*clip, rt::EventType::Click, [this](rt::Event& e) { onBtnSelected(e); });
        Use::show(*clip);
        // The carrier has one frame per colour, so its frame count is the upper limit for
        // nextItem.
        totalItemsNum_ = clip->totalFrames();
    }
}

void Level0Screen::listenArrows(bool on) {
    for (const auto& arrow : {back_, next_}) {
        if (!arrow) continue;
        if (on)
            listen(*arrow, rt::EventType::Click, kArrowKey, [this](rt::Event& e) { onBtnSelected(e); });
        else
            unlisten(*arrow, rt::EventType::Click, kArrowKey);
    }
}

void Level0Screen::onBtnSelected(rt::Event& event) {
    auto* tapped = event.currentTargetAs<rt::DisplayObject>();
    auto clip = chosen();
    if (!tapped || !clip) return;
    if (tapped->name() == "back")
        backItem();
    else if (tapped->name() == "next")
        nextItem();
    else if (tapped == clip.get())
        itemSelected();
}

void Level0Screen::nextItem() {
    if (itemSelectedNum_ < totalItemsNum_) changeColour(1);
}

void Level0Screen::backItem() {
    if (itemSelectedNum_ > 1) changeColour(-1);
}

void Level0Screen::changeColour(int by) {
    auto clip = chosen();
    if (!clip) return;
    Use::buttonStatus(*clip, false, false);
    // Moved before the shrink starts, so the frame swap and the arrows at the end both read the
    // new value: from 2 with by = 1, frame 3 appears.
    itemSelectedNum_ += by;
    tweenTo(clip, kHalfChange, {{"scaleX", 0}, {"scaleY", 0}},
            {.onStart = [this] { onStartShow(); },
             .onComplete =
                 [this] {
                     auto c = chosen();
                     if (!c) return;
                     tweenTo(c, kHalfChange, {{"scaleX", 1}, {"scaleY", 1}},
                             {.onStart =
                                  [this] {
                                      // The frame changes while the clip's scale is 0, so the swap
                                      // itself is not seen.
                                      if (auto c2 = chosen()) c2->gotoAndStop(itemSelectedNum_);
                                  },
                              .onComplete = [this] { onCompleteShow(); }});
                 }});
}

void Level0Screen::onStartShow() {
    listenArrows(false);
    for (const auto& arrow : {back_, next_})
        if (arrow) Use::hide(*arrow);
}

void Level0Screen::onCompleteShow() {
    if (auto clip = chosen()) Use::buttonStatus(*clip, true, true);
    listenArrows(true);
    // With four colours, colour 1 shows only next, 2 and 3 show both arrows, and 4 shows only
    // back.
    if (back_) back_->setVisible(itemSelectedNum_ > 1);
    if (next_) next_->setVisible(itemSelectedNum_ < totalItemsNum_);
}

void Level0Screen::itemSelected() {
    Repository::skipIntroLvlScreen = true;
    Repository::selectedItemColor = itemSelectedNum_;
    Repository::selectedItem = btnSelectedNum_;
    destroyScreen();
}

} // namespace cls::screens
