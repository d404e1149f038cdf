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

Level0Screen::Level0Screen(Callback addTitleScreen, Callback addLevelScreen, Callback addPreloadingPrompt,
                           Callback addMoreGamesPrompt, Callback addExitPrompt,
                           Callback addInterstitialPrompt, Callback addRatePrompt, Callback destroyParent,
                           Callback nextLevel)
    : LevelShell("Level0Screen", std::move(addTitleScreen), std::move(addLevelScreen),
                 std::move(addPreloadingPrompt), std::move(addMoreGamesPrompt), std::move(addExitPrompt),
                 std::move(addInterstitialPrompt), std::move(addRatePrompt), std::move(destroyParent),
                 std::move(nextLevel)) {
    addStepHandler("beginStep1", &Level0Screen::beginStep1);
}

rt::MovieClipPtr Level0Screen::chosen() const {
    return btnSelectedNum_ == 0 ? nullptr : button("item" + std::to_string(btnSelectedNum_));
}

void Level0Screen::hideItems() {
    for (const char* name : {"back", "next", "item1", "item2"})
        if (auto d = getChildByName(name)) Use::hide(*d);
}

void Level0Screen::showItems() { beginStep(); }

void Level0Screen::beginStep1() {
    for (const char* name : {"btn1", "btn2"})
        if (auto b = getChildByName(name))
            listen(*b, rt::EventType::Click, kCategoryKey, [this](rt::Event& e) { categorySelected(e); });
}

void Level0Screen::categorySelected(rt::Event& event) {
    auto* tapped = event.currentTargetAs<rt::DisplayObject>();
    if (!tapped || btnSelectedNum_ != 0) return;
    btnSelectedNum_ = static_cast<int>(Use::getNumber(tapped->name()));
    for (const char* name : {"btn1", "btn2"})
        if (auto b = getChildByName(name)) {
            unlisten(*b, rt::EventType::Click, kCategoryKey);
            Use::hide(*b);
        }
    if (auto next = getChildByName("next")) Use::show(*next);
    listenArrows(true);
    if (auto clip = chosen()) {
        listen(*clip, rt::EventType::Click, [this](rt::Event& e) { onBtnSelected(e); });
        Use::show(*clip);
        totalItemsNum_ = clip->totalFrames();
    }
}

void Level0Screen::listenArrows(bool on) {
    for (const char* name : {"back", "next"}) {
        auto arrow = getChildByName(name);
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
    itemSelectedNum_ += by;
    rt::Tween::to(clip, kHalfChange, {{"scaleX", 0}, {"scaleY", 0}},
                  {.onStart = [this] { onStartShow(); },
                   .onComplete =
                       [this] {
                           auto c = chosen();
                           if (!c) return;
                           rt::Tween::to(c, kHalfChange, {{"scaleX", 1}, {"scaleY", 1}},
                                         {.onStart =
                                              [this] {
                                                  if (auto c2 = chosen()) c2->gotoAndStop(itemSelectedNum_);
                                              },
                                          .onComplete = [this] { onCompleteShow(); },
                                          .owner = owner()});
                       },
                   .owner = owner()});
}

void Level0Screen::onStartShow() {
    listenArrows(false);
    for (const char* name : {"back", "next"})
        if (auto arrow = getChildByName(name)) Use::hide(*arrow);
}

void Level0Screen::onCompleteShow() {
    if (auto clip = chosen()) Use::buttonStatus(*clip, true, true);
    listenArrows(true);
    if (auto back = getChildByName("back")) back->setVisible(itemSelectedNum_ > 1);
    if (auto next = getChildByName("next")) next->setVisible(itemSelectedNum_ < totalItemsNum_);
}

void Level0Screen::itemSelected() {
    Repository::skipIntroLvlScreen = true;
    Repository::selectedItemColor = itemSelectedNum_;
    Repository::selectedItem = btnSelectedNum_;
    destroyScreen();
}

} // namespace cls::screens
