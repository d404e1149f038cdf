/*
 * Runs a level in which the player finds the item shown on a card and drags it to the shopper.
 * registerSteps ties the handlers to steps: a cupboard has two doors to open in step 1 before its
 * items answer, while shelves wait for the card to slide in. A right pick sets picked_ and starts
 * the drag, carry moves the item with the pointer, and a drop on the shopper sets delivered_,
 * shows the close-up and completes the level.
 */
#include "cls/screens/FindItemScreen.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/Shopper.h"
#include "cls/utils/Use.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace cls::screens {
namespace {

using sound::MusicSound;
using utils::Use;

// Both played by name, past the sound switch; the doors' is not the effect helper's "swoosh_sound".
constexpr const char* kDoorSound = "woosh_sound";
constexpr const char* kWalkingSound = "walking_sound";
constexpr double kWalkSeconds = 3;
constexpr double kSlideSeconds = 1;

} // namespace

template <int Items>
FindItemScreen<Items>::FindItemScreen(const Setup& setup, LevelCallbacks callbacks)
    : LevelShell({.className = setup.className}, std::move(callbacks)), aisle_(setup.aisle) {}

template <int Items> FindItemScreen<Items>::~FindItemScreen() = default;

template <int Items> const utils::ArtTable<FindItemScreen<Items>>& FindItemScreen<Items>::art() {
    using F = FindItemScreen;
    static const utils::ArtTable<F> table{
        {&F::character_, "character"},
        {&F::hint_, "hint"},
        {&F::hintItem_, "hintItem"},
        {&F::cardOk_, "hintItem.ok"},
        {&F::prompt_, "prompt"},
        {&F::promptItems_, "prompt.items"},
        {&F::stars_, "stars"},
        {&F::starsAnim_, "stars.anim"},
        // Only the cupboard has doors; the level 6 checks ask for them.
        {&F::door1_, "door1", utils::Art::Optional},
        {&F::door2_, "door2", utils::Art::Optional},
        {&F::items_, "item#", 1},
    };
    return table;
}

// Gives the picked item's number, or 0 while selectedItem_ holds no whole number from 1 to Items:
// with nine items, 9 stays 9, while 0, 10 and 2.5 all give 0.
template <int Items> int FindItemScreen<Items>::selectedItem() const {
    const double n = selectedItem_;
    return n >= 1 && n <= Items && n == std::floor(n) ? static_cast<int>(n) : 0;
}

template <int Items> void FindItemScreen<Items>::registerSteps() {
    using F = FindItemScreen;
    addStepHandler(steps::Begin, 1, &F::beginStep1);
    if (aisle_ == Aisle::Cupboard) {
        addStepHandler(steps::Click, 1, &F::clickStep1);
        addStepHandler(steps::Finish, 1, &F::finishStep1);
        addStepHandler(steps::Begin, 2, &F::beginStep2);
    }
    addStepHandler(steps::Click, pickStep(), &F::pick);
    addStepHandler(steps::Drag, pickStep(), &F::carry);
}

// ---- start-up ----

template <int Items> void FindItemScreen<Items>::hideItems() {
    for (const rt::DisplayObjectPtr& o :
         std::initializer_list<rt::DisplayObjectPtr>{hintItem_, cardOk_, prompt_})
        if (o) Use::hide(*o);
    for (const rt::DisplayObjectPtr& o : std::initializer_list<rt::DisplayObjectPtr>{hint_, character_})
        if (o) Use::buttonStatus(*o, false, false);
    // The shelves have no doors to point at: a hand left where the scene puts it would point at
    // the card, which does not answer, so it is not shown.
    if (aisle_ == Aisle::Shelves) hideHint();
}

template <int Items> void FindItemScreen<Items>::showItems() {
    utils::Shopper(character_).dress(data::Repository::selectedItem, data::Repository::selectedItemColor);
    beginStep();
}

// ---- the walk in and the card ----

template <int Items> void FindItemScreen<Items>::beginStep1() {
    const bool cupboard = aisle_ == Aisle::Cupboard;
    if (cupboard) {
        MusicSound::PlaySound(kWalkingSound, 2);
        if (door2_) wireStep(*door2_, rt::EventType::MouseDown, steps::Click);
    }
    if (character_) {
        character_->gotoAndStop(1);
        tweenTo(character_, kWalkSeconds, {{"x", kShopperX}},
                {.onStart =
                     [this, cupboard] {
                         utils::Shopper(character_).walk();
                         if (!cupboard) MusicSound::PlaySound(kWalkingSound, 1);
                     },
                 .onComplete = [this] { stopCh(); }});
    }
    if (cupboard && door2_) pointHint(*door2_, HintPlacement::Local);
    // Drawn as the walk begins, so the card already stands on the right frame when stopCh slides
    // it in; the frame number is the item's number.
    requiredItem_ = static_cast<int>(Use::randomRange(1, Items));
    if (hintItem_) hintItem_->gotoAndStop(requiredItem_);
}

template <int Items> void FindItemScreen<Items>::stopCh() {
    utils::Shopper(character_).halt();
    // Carried to the shopper already (level 6, before the walk ended): the card has left.
    if (delivered_ || !hintItem_) return;
    // The card, still hidden, is put at its starting place before it is shown; the other way round
    // it could appear for a moment where the scene had it.
    tweenSet(hintItem_, {{"x", kCardOutX}});
    Use::show(*hintItem_);
    rt::TweenOptions options;
    // Shelves have no door step to end the wait, so their items start to answer only when the card
    // has arrived. In the cupboard, beginStep2 wires them once both doors are dealt with.
    if (aisle_ == Aisle::Shelves) options.onComplete = [this] { addItemsEvents(); };
    tweenTo(hintItem_, kSlideSeconds, {{"x", kCardInX}}, std::move(options));
}

// ---- the doors ----

template <int Items> void FindItemScreen<Items>::clickStep1() {
    MusicSound::PlaySound(kDoorSound, 0);
    if (!door2_) return;
    // The doors open in a fixed order: door2_ gives up its listener as it opens and passes the
    // turn, and the hint, to door1_, whose press ends the step.
    unwireStep(*door2_, rt::EventType::MouseDown, steps::Click);
    door2_->gotoAndStop(2);
    if (!door1_) return;
    wireStep(*door1_, rt::EventType::MouseDown, steps::Finish);
    pointHint(*door1_, HintPlacement::Local);
}

template <int Items> void FindItemScreen<Items>::finishStep1() {
    MusicSound::PlaySound(kDoorSound);
    if (door1_) {
        unwireStep(*door1_, rt::EventType::MouseDown, steps::Finish);
        door1_->gotoAndStop(2);
    }
    hideHint();
    nextStep();
}

template <int Items> void FindItemScreen<Items>::beginStep2() { addItemsEvents(); }

// ---- the pick ----

template <int Items> void FindItemScreen<Items>::addItemsEvents() {
    for (const auto& item : items_)
        if (item) wireStep(*item, rt::EventType::MouseDown, steps::Click);
}

template <int Items> void FindItemScreen<Items>::removeItemsEvents() {
    for (const auto& item : items_)
        if (item) unwireStep(*item, rt::EventType::MouseDown, steps::Click);
}

template <int Items> void FindItemScreen<Items>::pick(rt::Event& event) {
    auto* item = dynamic_cast<rt::MovieClip*>(event.currentTarget());
    if (!item || picked_) return;
    // Straight to the debug output, not through the log.
    rt::Log::line(item->name());
    // The number comes from the instance name: item7 gives 7, to be compared with the card's
    // number. A wrong item costs only a sound and stays wired, so the player can try again.
    const int n = static_cast<int>(Use::getNumber(item->name()));
    if (n != requiredItem_) {
        MusicSound::dongSound();
        return;
    }
    MusicSound::dingSound();
    removeItemsEvents();
    // The static cast is enough because the dynamic_cast above has already proved the type.
    picked_ = std::static_pointer_cast<rt::MovieClip>(item->self());
    selectedItem_ = n;
    if (cardOk_) Use::show(*cardOk_);
    startDrag(*picked_, true);
}

template <int Items> void FindItemScreen<Items>::carry(rt::Event& event) {
    if (!picked_) return;
    followPointer(*picked_, event, PointerSpace::Stage);
    if (!character_ || !dropWhenOver(*picked_, *character_)) return;
    Use::hide(*picked_);
    // If the walk is still running, stopCh finds this flag set when it ends and leaves the card
    // alone, so the card does not slide back in during the close-up.
    delivered_ = true;
    MusicSound::doneSound();
    showCloseUp();
    completeLevel();
}

template <int Items> void FindItemScreen<Items>::showCloseUp() {
    if (promptItems_) {
        promptItems_->gotoAndStop(selectedItem());
        tweenSet(promptItems_, {{"scaleX", 0}, {"scaleY", 0}});
    }
    auto grow = [this] {
        if (prompt_) Use::show(*prompt_);
        if (!promptItems_) return;
        tweenTo(promptItems_, kSlideSeconds, {{"scaleX", 1}, {"scaleY", 1}}, {.onComplete = [this] {
                    if (starsAnim_) starsAnim_->play();
                }});
    };
    // The close-up waits until the card has slid out; without a card it grows at once. The lambda
    // captures only this, no locals, so the tween can call it after this method has returned.
    if (!hintItem_) return grow();
    tweenTo(hintItem_, kSlideSeconds, {{"x", kCardOutX}}, {.onComplete = grow});
}

// The template's members are defined in this .cpp, so each item count in use has to be
// instantiated here; a screen with another count would not link until it is added.
template class FindItemScreen<9>;
template class FindItemScreen<25>;

} // namespace cls::screens
