/*
 * Runs the hub from binding its art to handing over to the next screen. start() finds the art,
 * wires the buttons and hides the list, then branches on Repository::skipIntroLvlScreen. The
 * entrance is a chain in which the end of one tween calls the next method, up to closeDoors(),
 * which wires the basket stand. A later visit goes through skipStep() to beginStep2(), which draws
 * or restores the list, fills the carrier and shows the card; tapping the card brings in the side
 * panel. Scrolls go through moveScreen(), and both ways out set leaving_ before destroyScreen()
 * and the next screen's callback run.
 */
#include "cls/screens/LevelScreen.h"

#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Shopper.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Use.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cls::screens {
namespace {

using data::Repository;
using data::Settings;
using sound::MusicSound;
using utils::Use;

constexpr const char* kSymbol = "LevelScreen";
// The card, the panel and the carrier's goods name their children item1 to item11, so loops over
// them count from 1.
constexpr int kListEntries = 11;
// Where the shopper stands inside the shop, and outside on the entrance.
constexpr double kInsideX = 550, kInsideY = 570;
constexpr double kOutsideX = 275, kOutsideY = 410, kOutsideScale = 0.65;
// Opening and closing use the same distance with opposite signs, which brings the doors back to
// where they stood.
constexpr double kDoorSlide = 200;

// Listener keys of what the hub wires more than once (a second wiring is a no-op) or unwires while
// it plays; the one-shots (the doors, the greeter, the card) take themselves off when they fire.
constexpr std::string_view kReopenDoorsKey = "reopenDoors";
constexpr std::string_view kSayHelloKey = "sayHello";
// Shared by the basket stand, the level buttons and the checkout, so unlockCheckout() can take the
// handler off a button without knowing which method wired it.
constexpr std::string_view kLevelKey = "onLevelClicked";
constexpr std::string_view kSlideItemKey = "itemSlideSelected";
constexpr std::string_view kUpKey = "upSlideItem";
constexpr std::string_view kDownKey = "downSlideItem";
constexpr std::string_view kBackScreenKey = "backScreen";
constexpr std::string_view kNextScreenKey = "nextScreen";

// entry(list_, 3) looks up "item3". On the card the number is a level; on the panel it is a
// position in the list.
rt::MovieClipPtr entry(const rt::MovieClipPtr& parent, int n) {
    return rt::childOf<rt::MovieClip>(parent, "item" + std::to_string(n));
}

// Art that was not found is passed over, so callers need no null test of their own.
void showIf(const rt::DisplayObjectPtr& d, bool on) {
    if (d) on ? Use::show(*d) : Use::hide(*d);
}

// Undone with Use::buttonStatus(..., true, true), as unlockCheckout() does for the checkout and
// moveSlideBtns() for an arrow.
void deaf(const rt::DisplayObjectPtr& d) {
    if (d) Use::buttonStatus(*d, false, false);
}

// Reorders only among the children of the same parent. Where several are raised in a row, the last
// call ends in front, so the order of the calls matters.
void raiseToTop(const rt::DisplayObjectPtr& d) {
    if (d && d->parent()) d->parent()->raiseChild(*d);
}

bool flagOf(int level) { return Repository::levelCompletedStatus(level); }

} // namespace

// The base is initialised before the members, so a callback that the hub also keeps is copied into
// the base's list and moved only afterwards. Those the hub has no use for itself are moved
// straight in. numbersArray_ is a copy of the pool because drawing the list removes entries from
// it.
LevelScreen::LevelScreen(Callback addTitleScreen, Callback addLevel0Screen, Callback addLevel1Screen,
                         Callback addLevel2Screen, Callback addLevel3Screen, Callback addLevel4Screen,
                         Callback addLevel5Screen, Callback addLevel6Screen, Callback addLevel7Screen,
                         Callback addLevel8Screen, Callback addLevel9Screen, Callback addLevel10Screen,
                         Callback addLevel11Screen, Callback addLevel12Screen, Callback addPreloadingPrompt,
                         Callback addMoreGamesPrompt, Callback addExitPrompt, Callback addRatePrompt,
                         Callback addInterstitialPrompt, Callback destroyParent)
    : Placeholder("LevelScreen", {addTitleScreen,
                                  addLevel0Screen,
                                  addLevel1Screen,
                                  addLevel2Screen,
                                  addLevel3Screen,
                                  addLevel4Screen,
                                  addLevel5Screen,
                                  addLevel6Screen,
                                  addLevel7Screen,
                                  addLevel8Screen,
                                  addLevel9Screen,
                                  addLevel10Screen,
                                  addLevel11Screen,
                                  addLevel12Screen,
                                  std::move(addPreloadingPrompt),
                                  addMoreGamesPrompt,
                                  std::move(addExitPrompt),
                                  addRatePrompt,
                                  std::move(addInterstitialPrompt),
                                  destroyParent}),
      addTitleScreen_(std::move(addTitleScreen)),
      addLevelScreen_{std::move(addLevel0Screen), std::move(addLevel1Screen),  std::move(addLevel2Screen),
                      std::move(addLevel3Screen), std::move(addLevel4Screen),  std::move(addLevel5Screen),
                      std::move(addLevel6Screen), std::move(addLevel7Screen),  std::move(addLevel8Screen),
                      std::move(addLevel9Screen), std::move(addLevel10Screen), std::move(addLevel11Screen),
                      std::move(addLevel12Screen)},
      buttonRow_(std::move(addMoreGamesPrompt), std::move(addRatePrompt)),
      destroyLevelScreen_(std::move(destroyParent)), numbersArray_(kListPool.begin(), kListPool.end()) {
    // Only the actions are registered here. No art is bound yet, so the row is attached to its
    // buttons later, in setButtons().
    buttonRow_.add("back_btn", [this](rt::Event&) { goBackToTitle(); });
    buttonRow_.add("game1", [](rt::Event&) {
        Use::gotoLink(Repository::_market + Settings::current().hubGame1StoreId);
    });
    buttonRow_.add("game2", [](rt::Event&) {
        Use::gotoLink(Repository::_market + Settings::current().hubGame2StoreId);
    });
}

LevelScreen::~LevelScreen() = default;

// Level 6 gives screen 4 and level 12 gives screen 1. A number outside 0 to 12 also gives screen 1
// instead of reading past the table.
int LevelScreen::aisleOf(int level) {
    static constexpr std::array<int, kLevels> kAisle{1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 1};
    return level >= 0 && level < kLevels ? kAisle[static_cast<std::size_t>(level)] : 1;
}

// NaN in Repository::STAGE_WIDTH means no width has been set. The stage is asked next, and 1280
// serves a hub that is not on a stage.
double LevelScreen::stageWidth() const {
    if (!std::isnan(Repository::STAGE_WIDTH)) return Repository::STAGE_WIDTH;
    if (auto* s = stage()) return s->stageWidth();
    return 1280;
}

// ---- start ----

void LevelScreen::start() {
    utils::Transition::resume();
    Repository::currentScreen = "LevelScreen";
    // The screen manager dresses screens in their symbol; a hub made bare dresses itself.
    if (!getChildByName("lvl")) utils::AssetLibrary::get().applySymbol(*this, kSymbol);
    // Must come before everything below, which reads the members bound here.
    findElements();
    setButtons();
    if (soundBtn_) soundBtn_->gotoAndStop(Repository::soundStatus ? 1 : 2);
    showIf(ad_, false);
    // Hides every entry and tick on both paths, so that beginStep2() has only to show what belongs
    // to the list.
    hideListAndPanel();
    if (Repository::skipIntroLvlScreen)
        skipStep();
    else
        startEntrance();
}

const utils::ArtTable<LevelScreen>& LevelScreen::art() {
    using H = LevelScreen;
    // Built once, on the first call. The level#_btn row counts from 0, so a slot of levelBtn_ is
    // the level's number, and the code below indexes it that way.
    static const utils::ArtTable<H> table{
        {&H::lvl_, "lvl"},
        {&H::bg_, "lvl.bg"},
        {&H::sign_, "lvl.bg.sign"},
        {&H::game1_, "lvl.bg.game1"},
        {&H::game2_, "lvl.bg.game2"},
        {&H::doors_, "lvl.doors"},
        {&H::door1_, "lvl.doors.door1"},
        {&H::door2_, "lvl.doors.door2"},
        {&H::manager_, "lvl.manager"},
        {&H::character_, "lvl.character"},
        {&H::lamp_, "lvl.lamp"},
        {&H::level12Up_, "lvl.level12_btn_up"},
        {&H::levelBtn_, "lvl.level#_btn", 0},
        {&H::list_, "list"},
        {&H::slide_, "slide"},
        {&H::btnItems_, "slide.btnItems"},
        {&H::itemsWindow_, "slide.itemsWindow"},
        {&H::upBtn_, "slide.up_btn"},
        {&H::downBtn_, "slide.down_btn"},
        {&H::hint_, "hint"},
        {&H::white_, "white"},
        {&H::ad_, "ad"},
        {&H::back_, "back"},
        {&H::next_, "next"},
        {&H::backBtn_, "back_btn"},
        {&H::soundBtn_, "sound_btn"},
        {&H::moregamesBtn_, "moregames_btn"},
        {&H::logoBtn_, "logo_btn"},
        {&H::rateBtn_, "rate_btn"},
    };
    return table;
}

void LevelScreen::findElements() {
    art().bind(*this);
    // Read before any scroll has moved the shop. moveScreen() computes each target from these
    // origins, so they must not be taken again later.
    if (lvl_) lvlBaseX_ = lvl_->x();
    if (lamp_) lampBaseX_ = lamp_->x();
    // Not read from the art, because on the entrance the shopper stands outside; scrolling starts
    // from the place inside the shop.
    characterBaseX_ = kInsideX;
    if (btnItems_) {
        btnItemsBaseY_ = btnItems_->y();
        // The panel shows its entries through its window.
        if (itemsWindow_) btnItems_->setMask(itemsWindow_);
    }
}

void LevelScreen::setButtons() {
    listenArrows(true);
    // The row gets a function that reads leaving_ when called, not the value it has during
    // start().
    buttonRow_.listen(connections(), {moregamesBtn_, logoBtn_, soundBtn_, backBtn_, rateBtn_, game1_, game2_},
                      [this] { return leaving_; });
}

void LevelScreen::hideListAndPanel() {
    if (white_) white_->setAlpha(0);
    // The checkout stays closed until unlockCheckout() turns it on again.
    deaf(levelBtn_[12]);
    deaf(hint_);
    deaf(white_);
    deaf(lamp_);
    for (const auto& d : {next_, back_, list_, slide_}) showIf(d, false);
    for (int n = 1; n <= kListEntries; ++n) {
        auto e = entry(list_, n);
        showIf(rt::childOf(e, "box" + std::to_string(n)), false);
        showIf(rt::childOf(e, "icon" + std::to_string(n)), false);
        showIf(rt::childOf(e, "ok"), false);
        auto s = entry(btnItems_, n);
        showIf(s, false);
        showIf(rt::childOf(s, "ok"), false);
    }
}

// ---- the entrance ----

void LevelScreen::startEntrance() {
    if (!character_) return;
    character_->gotoAndStop(1);
    // The walk up adds 150 to this x and so ends at 425, unless a tap on the doors sends the
    // shopper inside first.
    character_->setPosition(kOutsideX, kOutsideY);
    character_->setScaleX(kOutsideScale);
    character_->setScaleY(kOutsideScale);
    if (doors_)
        listen(*doors_, rt::EventType::MouseDown, [this](rt::Event&) { openDoors(); }, {.once = true});
    shopper().walk();
    // The greeting ends the walk up; a walk in that takes the shopper over first cancels it.
    tweenTo(character_, 4, {{"x", rt::by(150)}}, {.onComplete = [this] { sayHello(false); }});
}

// Called with false at the end of the walk up, when the shopper must stop and the hint points at
// the doors. Called with true by a tap on the greeter, which changes neither the shopper nor the
// hint.
void LevelScreen::sayHello(bool pressed) {
    if (leaving_) return;
    MusicSound::helloSound();
    if (manager_) manager_->gotoAndPlay(2);
    if (!pressed) {
        shopper().halt();
        if (hint_ && doors_) Use::move(hint_, doors_.get());
    }
    delayedCall(2, [this] {
        if (manager_) manager_->gotoAndStop(1);
    });
}

void LevelScreen::openDoors() {
    if (leaving_) return;
    showIf(hint_, false);
    if (!door1_ || !door2_) return;
    tweenTo(door1_, 3, {{"x", rt::by(-kDoorSlide)}}, {.onStart = [] { MusicSound::doorsSound(); }});
    // Both doors take three seconds, so the end of this one stands for both.
    tweenTo(door2_, 3, {{"x", rt::by(kDoorSlide)}}, {.onComplete = [this] { enterShop(); }});
    if (sign_) sign_->gotoAndStop(2);
    MusicSound::dingSound();
}

void LevelScreen::enterShop() {
    // Needed again because sayHello() may already have halted the shopper at the doors.
    shopper().walk();
    showIf(hint_, false);
    tweenTo(character_, 4, {{"x", kInsideX}, {"y", kInsideY}, {"scaleX", 1}, {"scaleY", 1}},
            {.onStart = [] { MusicSound::walkingSound(2); }, .onComplete = [this] { prepareLevel(); }});
}

void LevelScreen::prepareLevel() {
    raiseToTop(character_);
    // Raised after the shopper, so the basket stand ends up in front.
    raiseToTop(levelBtn_[0]);
    if (manager_) manager_->gotoAndStop(1);
    shopper().halt();
    character_->gotoAndStop(2);
    if (!door1_ || !door2_) return;
    // Moves by a distance, not to a position, so it relies on the doors being fully open. They
    // are, since enterShop() runs only when the opening has ended. closeDoors() runs as this tween
    // starts, so the stand can be tapped while the doors are still moving.
    tweenTo(door1_, 3, {{"x", rt::by(kDoorSlide)}}, {.onStart = [this] { closeDoors(); }});
    tweenTo(door2_, 3, {{"x", rt::by(-kDoorSlide)}});
}

void LevelScreen::closeDoors() {
    listenGreeter();
    if (sign_) sign_->gotoAndStop(1);
    MusicSound::doorsSound();
    MusicSound::dingSound();
    const auto& stand = levelBtn_[0];
    if (hint_ && stand) {
        // The hint is a child of the screen while btn lies deep inside the shop, so the position
        // has to be converted between the two.
        if (auto btn = stand->getChildByName("btn")) Use::moveLocalToGlobal(hint_, btn.get());
        raiseToTop(hint_);
    }
    if (stand) listen(*stand, rt::EventType::Click, kLevelKey, [this](rt::Event& e) { onLevelClicked(e); });
}

void LevelScreen::listenPanel() {
    // Counts up to the largest list that can be drawn, not to the length of this one, because
    // skipStep() calls this before beginStep2() has a list. Entries beyond the list stay hidden.
    const int wired = static_cast<int>(Repository::unlockedCurrentLevels);
    for (int i = 1; i <= wired; ++i)
        if (auto e = entry(btnItems_, i))
            listen(*e, rt::EventType::Click, kSlideItemKey, [this](rt::Event& ev) { itemSlideSelected(ev); });
    if (upBtn_) listen(*upBtn_, rt::EventType::Click, kUpKey, [this](rt::Event&) { upSlideItem(); });
    if (downBtn_) listen(*downBtn_, rt::EventType::Click, kDownKey, [this](rt::Event&) { downSlideItem(); });
}

// The handler is gone after one greeting, and onCompleteShow() puts it back after each scroll. The
// key keeps a second call from adding another while one is still waiting.
void LevelScreen::listenGreeter() {
    if (manager_)
        listen(*manager_, rt::EventType::MouseDown, kSayHelloKey, [this](rt::Event&) { sayHello(true); },
               {.once = true});
}

// ---- a later visit ----

void LevelScreen::skipStep() {
    listenPanel();
    listenGreeter();
    listenArrows(true);
    currentSlideItem_ = 1;
    // Both are closed before beginStep2() runs, since that may open the checkout again when the
    // list is done.
    deaf(levelBtn_[0]);
    deaf(levelBtn_[12]);
    if (doors_)
        listen(*doors_, rt::EventType::MouseDown, kReopenDoorsKey, [this](rt::Event&) { reopenDoors(); },
               {.once = true});
    if (character_) {
        character_->setPosition(kInsideX, kInsideY);
        character_->setScaleX(1);
        character_->setScaleY(1);
        raiseToTop(character_);
        shopper().carry(carrier());
        stopCh();
    }
    raiseToTop(levelBtn_[0]);
    raiseToTop(level12Up_);
    // One button from each of the screens 2 to 5, raised after the shopper so that the shopper
    // passes behind them.
    for (int n : {2, 4, 7, 9}) raiseToTop(levelBtn_[static_cast<std::size_t>(n)]);
    raiseToTop(next_);
    raiseToTop(back_);
    step_ = 2;
    beginStep2();
}

void LevelScreen::reopenDoors() {
    if (leaving_ || !door1_ || !door2_) return;
    showIf(hint_, false);
    // Taken while the doors are shut: the handler fires once and is wired again only after they
    // have closed. The closing can therefore aim at these exact positions.
    const double x1 = door1_->x(), x2 = door2_->x();
    auto closeStarts = [this] {
        if (sign_) sign_->gotoAndStop(1);
        MusicSound::dingSound();
        MusicSound::doorsSound();
    };
    auto closed = [this] {
        listen(*doors_, rt::EventType::MouseDown, kReopenDoorsKey, [this](rt::Event&) { reopenDoors(); },
               {.once = true});
    };
    tweenTo(door1_, 3, {{"x", x1 - kDoorSlide}}, {.onStart = [this] {
                MusicSound::doorsSound();
                if (sign_) sign_->gotoAndStop(2);
                MusicSound::dingSound();
            }});
    // One tap takes eight seconds: three to open, two standing open, three to close. Only this
    // door carries the callbacks that chain the steps, as both move in time.
    tweenTo(door2_, 3, {{"x", x2 + kDoorSlide}}, {.onComplete = [this, x1, x2, closeStarts, closed] {
                tweenTo(door1_, 3, {{"x", x1}}, {.delay = 2, .onStart = closeStarts});
                tweenTo(door2_, 3, {{"x", x2}}, {.delay = 2, .onComplete = closed});
            }});
}

// ---- scrolling ----

void LevelScreen::listenArrows(bool on) {
    for (const auto& [arrow, key] : {std::pair{back_, kBackScreenKey}, std::pair{next_, kNextScreenKey}}) {
        if (!arrow) continue;
        if (!on) {
            unlisten(*arrow, rt::EventType::Click, key);
            continue;
        }
        // Settled here as a plain bool, so the handler does not depend on the loop variable.
        const bool isBack = arrow == back_;
        listen(*arrow, rt::EventType::Click, key,
               [this, isBack](rt::Event&) { isBack ? backScreen() : nextScreen(); });
    }
}

void LevelScreen::backScreen() {
    if (!leaving_ && currentScreen_ > 1) moveScreen(-1);
}

void LevelScreen::nextScreen() {
    if (!leaving_ && currentScreen_ < kTotalScreens) moveScreen(1);
}

// Scrolls by m screens, negative towards the entrance. Callers keep the result within 1 to
// kTotalScreens; there is no check here.
void LevelScreen::moveScreen(int m) {
    if (m == 0 || !lvl_) return;
    const double w = stageWidth();
    const double seconds = std::abs(m);
    if (character_) character_->setScaleX(m < 0 ? -1 : 1);
    currentScreen_ += m;
    // With a stage 1280 wide, going from screen 1 to 3 gives m = 2 and an offset of 2560: the shop
    // moves to 2560 left of its origin in 7 seconds. The shopper is a child of the shop, so it
    // walks to 550 + 2560 = 3110 inside it and ends at the same place on the stage.
    const double offset = (currentScreen_ - 1) * w;
    tweenTo(lvl_, 5 + seconds, {{"x", lvlBaseX_ - offset}},
            {.onStart = [this] { onStartShow(); }, .onComplete = [this] { onCompleteShow(); }});
    if (lamp_) {
        // The lamps take a second longer than the shop, and the arrows return as soon as the shop
        // stops, so a new scroll can find the old lamp tween still running.
        rt::Tween::killTweensOf(lamp_);
        tweenTo(lamp_, 6 + seconds, {{"x", lampBaseX_ - offset}});
    }
    if (character_) tweenTo(character_, 6 + seconds, {{"x", characterBaseX_ + offset}});
    MusicSound::walkingSound(3);
}

// With the arrows and the panel hidden, no new scroll can be asked for until onCompleteShow()
// brings them back.
void LevelScreen::onStartShow() {
    playCh();
    listenArrows(false);
    for (const auto& d : {back_, next_, slide_}) showIf(d, false);
}

void LevelScreen::onCompleteShow() {
    stopCh();
    listenArrows(true);
    // The back arrow is missing on screen 1 and the next arrow on the last screen.
    showIf(back_, currentScreen_ > 1);
    showIf(next_, currentScreen_ < kTotalScreens);
    listenGreeter();
    showIf(slide_, true);
}

utils::Shopper LevelScreen::shopper() const { return utils::Shopper(character_); }

int LevelScreen::carrier() { return utils::Shopper::carrierOf(Repository::selectedItem); }

void LevelScreen::playCh() { shopper().roll(carrier()); }

void LevelScreen::stopCh() { shopper().stopRolling(carrier()); }

// ---- the list, the card and the panel ----

void LevelScreen::beginStep2() {
    std::vector<int> list;
    // The list is drawn once per trip and kept in Repository. Later hubs take the other branch and
    // show the same levels in the same order.
    if (!Repository::levelsDecidedStatus) {
        requiredItems_ = static_cast<int>(Use::randomRange(3, Repository::unlockedCurrentLevels));
        Repository::requiredCurrentLevels = requiredItems_;
        for (int i = 1; i <= requiredItems_ && !numbersArray_.empty(); ++i) {
            auto pos =
                static_cast<std::size_t>(Use::randomRange(0, static_cast<double>(numbersArray_.size()) - 1));
            // Keeps the index inside the pool even if the random number lands on or past its upper
            // end.
            pos = std::min(pos, numbersArray_.size() - 1);
            list.push_back(numbersArray_[pos]);
            // A drawn level leaves the pool, so it cannot appear twice on the list.
            numbersArray_.erase(numbersArray_.begin() + static_cast<std::ptrdiff_t>(pos));
            showListed(list);
        }
        Repository::playableLevelsArray = list;
        Repository::levelsDecidedStatus = true;
    } else {
        // Grown one level at a time because showListed() takes the panel position from the length
        // of the list it gets.
        std::vector<int> shown;
        for (int n : Repository::playableLevelsArray) {
            shown.push_back(n);
            showListed(shown);
        }
        list = Repository::playableLevelsArray;
        requiredItems_ = static_cast<int>(list.size());
    }
    // Must be set before fillCarrier() and listDone(), which both read it.
    requiredItemsArray_ = list;
    fillCarrier();
    Repository::requiredArray = list;
    if (listDone()) unlockCheckout();
    showCard();
}

// Shows the last slot of the list so far: its card entry, its panel entry, its icon animation.
void LevelScreen::showListed(const std::vector<int>& list) {
    // For the list 5, 7 the slot is 2 and n is 7: the card's item7 shows box7 and icon7, and the
    // panel's item2 goes to frame 7.
    const int slot = static_cast<int>(list.size());
    const int n = list.back();
    auto e = entry(list_, n);
    showIf(rt::childOf(e, "box" + std::to_string(n)), true);
    auto icon = rt::childOf(e, "icon" + std::to_string(n));
    showIf(icon, true);
    if (auto s = entry(btnItems_, slot)) {
        Use::show(*s);
        // The frame doubles as the record of which level this entry stands for;
        // itemSlideSelected() and fillCarrier() read it back.
        s->gotoAndStop(n);
    }
    if (icon) animateIcon(icon);
}

void LevelScreen::animateIcon(const rt::DisplayObjectPtr& icon) {
    // Each icon gets its own time between 2 and 4 seconds, so they do not all grow in step.
    const double grow = Use::randomRange(2, 4);
    std::weak_ptr<rt::DisplayObject> weak = icon;
    tweenTo(icon, 0.5, {{"scaleX", 0}, {"scaleY", 0}}, {.onComplete = [this, weak, grow] {
                if (auto i = weak.lock()) tweenTo(i, grow, {{"scaleX", 1}, {"scaleY", 1}});
            }});
}

void LevelScreen::fillCarrier() {
    auto basket = shopper().basket(carrier());
    auto items = rt::childOf<rt::MovieClip>(basket, "items");
    if (basket) {
        deaf(items);
        // NaN means no colour has been chosen, and colour 1 is used then.
        const int colour =
            std::isnan(Repository::selectedItemColor) ? 1 : static_cast<int>(Repository::selectedItemColor);
        shopper().paint(carrier(), colour);
    }
    const int listed = static_cast<int>(requiredItemsArray_.size());
    // Goes through all eleven levels, not just the listed ones: a completed level gets its product
    // in the carrier and its tick on the card even if it is not on this list.
    for (int k = 1; k <= kListEntries; ++k) {
        auto product = entry(items, k);
        showIf(product, false);
        if (!flagOf(k)) continue;
        showIf(rt::childOf(entry(list_, k), "ok"), true);
        // A panel position is not a level number, so the entry is found by its frame: level 7 in
        // position 2 is the entry showing frame 7.
        for (int i = 1; i <= listed; ++i)
            if (auto s = entry(btnItems_, i); s && s->currentFrame() == k) showIf(rt::childOf(s, "ok"), true);
        if (product) {
            Use::show(*product);
            // framePosArray is indexed by level, and at() throws if it has no element k.
            product->gotoAndStop(Repository::framePosArray.at(static_cast<std::size_t>(k)));
        }
    }
}

bool LevelScreen::listDone() const {
    // all_of is true for an empty range, so without this test an empty list would open the
    // checkout.
    if (requiredItemsArray_.empty()) return false;
    return std::all_of(requiredItemsArray_.begin(), requiredItemsArray_.end(),
                       [](int n) { return flagOf(n); });
}

void LevelScreen::unlockCheckout() {
    checkoutUnlocked_ = true;
    for (int n = 0; n <= 11; ++n) {
        const auto& b = levelBtn_[static_cast<std::size_t>(n)];
        if (!b) continue;
        unlisten(*b, rt::EventType::Click, kLevelKey);
        // addSlider() wires the listed levels again when the card is tapped, so turning the
        // buttons off is what keeps them closed from here on, not the removed handler.
        deaf(b);
    }
    if (const auto& checkout = levelBtn_[12]) {
        listen(*checkout, rt::EventType::Click, kLevelKey, [this](rt::Event& e) { onLevelClicked(e); });
        Use::buttonStatus(*checkout, true, true);
        if (hint_) Use::move(hint_, checkout.get());
    }
}

void LevelScreen::showCard() {
    if (!list_) return;
    Use::show(*list_);
    // The card must start at nothing for the next tween to make it pop up; BackOut carries it a
    // little past full size before it settles.
    tweenSet(list_, {{"scaleX", 0}, {"scaleY", 0}});
    tweenTo(list_, 1, {{"scaleX", 1}, {"scaleY", 1}}, {.ease = rt::Ease::BackOut});
    raiseToTop(list_);
    listen(*list_, rt::EventType::Click, [this](rt::Event&) { addSlider(); }, {.once = true});
    // Raised after the card, so leaving stays possible while the card is up.
    raiseToTop(backBtn_);
}

void LevelScreen::addSlider() {
    if (leaving_) return;
    MusicSound::btnClickSound2();
    if (slide_) {
        Use::show(*slide_);
        // Placed to the left first, then slid in to x = 10 once the card has shrunk away. The next
        // arrow appears only when the panel has arrived.
        slide_->setX(-200);
    }
    tweenTo(list_, 0.5, {{"x", -100}, {"scaleX", 0}, {"scaleY", 0}}, {.onComplete = [this] {
                if (!slide_) return;
                tweenTo(slide_, 1, {{"x", 10}}, {.onComplete = [this] { showIf(next_, true); }});
            }});
    raiseToTop(slide_);
    listenArrows(true);
    listenPanel();
    // On a later visit the level buttons get their handler only here, so no level can be opened
    // before the card is tapped. The range test leaves out the basket stand and the checkout and
    // keeps the index within levelBtn_.
    for (int n : requiredItemsArray_)
        if (n >= 1 && n <= 11)
            if (const auto& b = levelBtn_[static_cast<std::size_t>(n)])
                listen(*b, rt::EventType::Click, kLevelKey, [this](rt::Event& e) { onLevelClicked(e); });
}

void LevelScreen::itemSlideSelected(rt::Event& event) {
    if (leaving_) return;
    auto* e = event.currentTargetAs<rt::MovieClip>();
    if (!e) return;
    // An entry on frame 6 means level 6, whose aisle is screen 4; from screen 2 that scrolls by
    // +2. An entry for the aisle already in view does nothing.
    slideBtnNum_ = e->currentFrame();
    const int target = aisleOf(slideBtnNum_);
    if (target != currentScreen_) moveScreen(target - currentScreen_);
}

void LevelScreen::downSlideItem() {
    // With five levels on the list, entry 4 is the last that can come to the top, since 4 < 4
    // fails.
    if (!leaving_ && currentSlideItem_ < Repository::requiredCurrentLevels - 1) moveSlideBtns(-1, downBtn_);
}

void LevelScreen::upSlideItem() {
    if (!leaving_ && currentSlideItem_ > 1) moveSlideBtns(1, upBtn_);
}

// d is the way the strip moves: -1 slides it up and brings the next entry to the top, 1 slides it
// down to the one before. Going down from entry 1 with entries 100 high gives after = 2 and a
// target 100 above the base.
void LevelScreen::moveSlideBtns(int d, const rt::DisplayObjectPtr& arrow) {
    auto shown = entry(btnItems_, currentSlideItem_);
    if (!btnItems_ || !shown) return;
    // The tapped arrow stays off until the strip stops, because currentSlideItem_ changes only
    // then and a second tap would count from the old entry.
    deaf(arrow);
    const int after = currentSlideItem_ - d;
    // From the entry number, not from wherever the entries stand.
    const double target = btnItemsBaseY_ - (after - 1) * shown->height();
    std::weak_ptr<rt::DisplayObject> weakArrow = arrow;
    tweenTo(btnItems_, 0.5, {{"y", target}}, {.onComplete = [this, weakArrow, after] {
                if (auto a = weakArrow.lock()) Use::buttonStatus(*a, true, true);
                currentSlideItem_ = after;
            }});
}

// ---- buttons and levels ----

void LevelScreen::beginLeaving() {
    leaving_ = true;
    Use::buttonStatus(*this, false, false);
}

void LevelScreen::goBackToTitle() {
    beginLeaving();
    utils::Transition::show([this] { goToTitleScreen(); }, owner());
    // Ends the trip: the next hub draws a new list and plays the entrance again.
    Repository::levelsDecidedStatus = false;
    Repository::skipIntroLvlScreen = false;
}

void LevelScreen::goToTitleScreen() {
    // destroyScreen() may drop the last other reference to this hub, and addTitleScreen_ is still
    // needed after it.
    auto keep = self();
    // A new trip must start with nothing completed, or listDone() could open the checkout on
    // levels played in the trip before.
    for (int n = 1; n <= 11; ++n) Repository::levelCompletedStatus(n) = false;
    destroyScreen();
    if (addTitleScreen_) addTitleScreen_();
}

void LevelScreen::onLevelClicked(rt::Event& event) {
    if (leaving_) return;
    auto* b = event.currentTargetAs<rt::DisplayObject>();
    if (!b) return;
    // The level comes from the button's name: level5_btn gives 5. Renaming a button in the art
    // would change the level it opens.
    Repository::currentLevel = static_cast<int>(Use::getNumber(b->name()));
    beginLeaving();
    // The basket stand opens level 0 at once, without the transition.
    if (Repository::currentLevel == 0) {
        accessLevel();
        return;
    }
    utils::Transition::show([this] { accessLevel(); }, owner());
}

void LevelScreen::accessLevel() {
    // The manager lets go of this hub in destroyParent; stay alive to the end of the hand-over.
    auto keep = self();
    const int level = Repository::currentLevel;
    // The hub is taken down before the new screen is added. A level outside the table or with an
    // empty callback adds nothing.
    destroyScreen();
    if (level >= 0 && level < kLevels)
        if (const auto& add = addLevelScreen_[static_cast<std::size_t>(level)]) add();
    utils::Tracer::log("[GAME]:", " Level ", level, " Selected!");
}

// ---- leaving ----

void LevelScreen::destroyScreen() {
    utils::Tracer::log("[TRACE]:", " Destroy  ", "LevelScreen");
    MusicSound::stopWalkingSound();
    // Stops the running tweens first, so none of them calls back into a hub that is being taken
    // down.
    rt::Tween::killAll();
    // Comes last because the hub may be released here; both callers hold a reference of their own
    // across this call.
    if (destroyLevelScreen_) destroyLevelScreen_(); // unwires everything
}

} // namespace cls::screens
