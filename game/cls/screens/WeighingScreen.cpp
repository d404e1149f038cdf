/*
 * Runs a level as three numbered steps whose begin, click, drag and finish handlers are registered
 * once and picked by the current step number. A step ends by calling setStep and later beginStep,
 * so the gap between them is filled by an animation or a delay while the old step's presses are
 * already dead. Presses start drags, drags test for a drop zone, and a drop starts the tween or
 * shows the controls for the next press. selectedItem_ carries the chosen product from the shelves
 * to the scale, and currentScreen_ serves first the shelves and then the key pad. Wiring and
 * unwiring must happen in the same step, because the handler is looked up by step.
 */
#include "cls/screens/WeighingScreen.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Shopper.h"
#include "cls/utils/Tweens.h"
#include "cls/utils/Use.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace cls::screens {
namespace {

using data::Repository;
using sound::MusicSound;
using utils::Use;

constexpr const char* kWalkingSound = "walking_sound";
constexpr int kWalkingRepeats = 2;
// Listener keys: the shelf arrows are unwired while the shelves scroll.
constexpr std::string_view kArrowKey = "onBtnSelected";
constexpr std::string_view kPageKey = "onPageSelected";

// A whole number from 1 to `count`, or 0 for anything else (NaN included).
int wholeIn(double value, int count) {
    // The range test is written as a negation because comparisons with NaN are false: NaN then
    // lands in the rejecting branch. It also keeps the cast below within what an int can hold.
    // With count 18, 18 gives 18, while 2.5, 0 and 19 give 0.
    if (!(value >= 1 && value <= count) || value != std::floor(value)) return 0;
    return static_cast<int>(value);
}

// The fallback keeps NaN out of the scroll distance and out of the shelf test in pointAtWanted,
// where `x < NaN` would be false and put each product on screen 2.
double stageWidth() { return std::isnan(Repository::STAGE_WIDTH) ? 1280 : Repository::STAGE_WIDTH; }

} // namespace

WeighingScreen::WeighingScreen(const Setup& setup, LevelCallbacks callbacks)
    : LevelShell({.className = setup.className}, std::move(callbacks)), nextPulse_(setup.nextPulse) {}

// Step 1 has no AddEvent handler because its products are wired by addItemsEvents once the card
// has arrived. Step 3 has no Finish handler because dragStep3 completes the level itself.
void WeighingScreen::registerSteps() {
    using W = WeighingScreen;
    addStepHandler(steps::Begin, 1, &W::beginStep1);
    addStepHandler(steps::Click, 1, &W::clickStep1);
    addStepHandler(steps::Drag, 1, &W::dragStep1);
    addStepHandler(steps::Finish, 1, &W::finishStep1);
    addStepHandler(steps::Begin, 2, &W::beginStep2);
    addStepHandler(steps::AddEvent, 2, &W::addEventStep2);
    addStepHandler(steps::Click, 2, &W::clickStep2);
    addStepHandler(steps::Drag, 2, &W::dragStep2);
    addStepHandler(steps::Finish, 2, &W::finishStep2);
    addStepHandler(steps::Begin, 3, &W::beginStep3);
    addStepHandler(steps::Click, 3, &W::clickStep3);
    addStepHandler(steps::Drag, 3, &W::dragStep3);
}

const utils::ArtTable<WeighingScreen>& WeighingScreen::art() {
    using W = WeighingScreen;
    // Dotted paths reach art nested inside other clips. The `#` rows are numbered from 1, so
    // items_[0] is "item1" and keys_[0] is "btn1": product n sits at index n - 1 in both arrays,
    // and the other methods count on this.
    static const utils::ArtTable<W> table{
        {&W::bg_, "bg"},
        {&W::back_, "back"},
        {&W::next_, "next"},
        {&W::character_, "character"},
        {&W::hint_, "hint"},
        {&W::hintItem_, "hintItem"},
        {&W::cardOk_, "hintItem.ok"},
        {&W::dragItem_, "dragItem"},
        {&W::punga_, "punga"},
        {&W::pungaZone_, "punga.hitZone"},
        {&W::pungaPlina_, "punga_plina"},
        {&W::pungaPlinaZone_, "punga_plina.hitZone"},
        {&W::bagLabel_, "punga_plina.eticheta"},
        {&W::promptCantar_, "prompt_cantar"},
        {&W::cantar_, "prompt_cantar.cantar"},
        {&W::cantarZone_, "prompt_cantar.cantar.hitZone"},
        {&W::chitanta_, "prompt_cantar.cantar.chitanta"},
        {&W::pageBack_, "prompt_cantar.back"},
        {&W::pageNext_, "prompt_cantar.next"},
        {&W::eticheta_, "eticheta"},
        {&W::items_, "bg.item#", 1},
        {&W::keys_, "prompt_cantar.btn#", 1},
    };
    return table;
}

WeighingScreen::~WeighingScreen() = default;

// An unusable number becomes 0, which cannot equal a wanted product (1 to 18), so finishStep1
// treats it as a wrong choice.
int WeighingScreen::selectedItem() const { return wholeIn(selectedItem_, kTotalItems); }

// ---- start-up ----

void WeighingScreen::hideItems() {
    if (hint_) Use::buttonStatus(*hint_, false, false);
    // The art places the hint over one fixed product; until the card says which one is wanted it
    // would point a child at the wrong one.
    hideHint();
    // The level opens on shelf screen 1, so `back` is hidden and `next` is left showing. The card
    // comes back in slideCardIn, its tick in finishStep1, the full bag in dragStep1 and the scale
    // in beginStep2.
    for (const rt::DisplayObjectPtr& o : std::initializer_list<rt::DisplayObjectPtr>{
             back_, promptCantar_, pungaPlina_, eticheta_, bagLabel_, hintItem_, cardOk_})
        if (o) Use::hide(*o);
}

void WeighingScreen::showItems() {
    listenArrows();
    setCharacter();
    beginStep();
}

void WeighingScreen::setCharacter() {
    utils::Shopper(character_).dress(Repository::selectedItem, Repository::selectedItemColor);
}

// ---- walking ----

void WeighingScreen::playCh() {
    utils::Shopper(character_).walk();
    MusicSound::PlaySound(kWalkingSound, kWalkingRepeats);
}

// Ends both the walk-in of step 1 and the walk during a scroll. In either case the card slides in
// again and wires the products when it arrives.
void WeighingScreen::stopCh() {
    utils::Shopper(character_).halt();
    slideCardIn(true);
}

void WeighingScreen::slideCardIn(bool wireOnArrival) {
    if (!hintItem_) return;
    Use::show(*hintItem_);
    tweenSet(hintItem_, {{"x", -200}});
    rt::TweenOptions options;
    // finishStep1 passes false after a wrong product: setPunga has already wired the shelves again
    // by then, so the card only has to return.
    if (wireOnArrival)
        options.onComplete = [this] {
            addItemsEvents();
            pointAtWanted();
        };
    tweenTo(hintItem_, 1, {{"x", 70}}, std::move(options));
}

// ---- shelves ----

void WeighingScreen::onBtnSelected(rt::Event& event) {
    auto* arrow = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!arrow) return;
    if (arrow->name() == "next")
        nextItem();
    else if (arrow->name() == "back")
        backItem();
}

void WeighingScreen::nextItem() {
    // Together with the test in backItem this keeps currentScreen_ at 1 or 2.
    if (currentScreen_ < kTotalScreens) scroll(+1);
}

void WeighingScreen::backItem() {
    if (currentScreen_ > 1) scroll(-1);
}

void WeighingScreen::scroll(int direction) {
    // An arrow may still be pulsing from a wrong product; its tween has to end before the arrow is
    // hidden.
    for (const auto& arrow : {back_, next_})
        if (arrow) rt::Tween::killTweensOf(arrow.get());
    hideHint();
    // Changed before the move, so that onCompleteShow and pointAtWanted see the screen being
    // arrived at.
    currentScreen_ += direction;
    if (character_) character_->setScaleX(direction > 0 ? 1.2 : -1.2);
    if (!bg_) return;
    // The move is relative: with a stage 1280 wide, `next` shifts the background by -1280 and
    // `back` by +1280, over 4 s. A second scroll begun on the way would leave the shelves out of
    // line with currentScreen_, which is why onStartShow unwires and hides both arrows.
    tweenTo(bg_, 4, {{"x", rt::by(-direction * stageWidth())}},
            {.onStart = [this] { onStartShow(); }, .onComplete = [this] { onCompleteShow(); }});
}

void WeighingScreen::onStartShow() {
    playCh();
    if (hintItem_) Use::hide(*hintItem_);
    removeItemsEvents();
    for (const auto& arrow : {back_, next_})
        if (arrow) {
            unlisten(*arrow, rt::EventType::Click, kArrowKey);
            Use::hide(*arrow);
        }
    hidePunga();
}

void WeighingScreen::onCompleteShow() {
    // Straight to the debug output, not through the log.
    rt::Log::line("currentScreen: " + std::to_string(currentScreen_));
    // stopCh starts the card's one-second slide, but the products and the hint below do not wait
    // for it; they are set up at once, and again when the card arrives.
    stopCh();
    listenArrows();
    // One arrow returns, the one that leads to the other screen; onStartShow hid both.
    if (currentScreen_ == 2 && back_) Use::show(*back_);
    if (currentScreen_ == 1 && next_) Use::show(*next_);
    if (punga_) Use::show(*punga_);
    addItemsEvents();
    pointAtWanted();
}

void WeighingScreen::pointAtWanted() {
    // Only while the child is still looking for the product.
    if (step() != 1 || hasDrag_ || requiredItem_ < 1 || requiredItem_ > static_cast<int>(items_.size()))
        return;
    const auto& wanted = items_[static_cast<std::size_t>(requiredItem_ - 1)];
    if (!wanted || !bg_) return;
    // Shelf screen 1 is the first stage width of the scrolling background, screen 2 the next.
    const int screenOfWanted = wanted->x() < stageWidth() ? 1 : 2;
    // The products are children of the background, so their x does not change as it scrolls. With
    // a width of 1280, a product at 900 is on screen 1 and one at 1280 or 1500 is on screen 2.
    // Global placement is used for targets nested inside another clip, Local for the screen's own
    // children such as the arrows and bags.
    if (screenOfWanted == currentScreen_)
        pointHint(*wanted, HintPlacement::Global);
    else if (auto arrow = screenOfWanted > currentScreen_ ? next_ : back_)
        pointHint(*arrow, HintPlacement::Local);
}

void WeighingScreen::listenArrows() {
    for (const auto& arrow : {back_, next_})
        if (arrow)
            listen(*arrow, rt::EventType::Click, kArrowKey, [this](rt::Event& e) { onBtnSelected(e); });
}

rt::DisplayObjectPtr WeighingScreen::otherArrow() const { return currentScreen_ == 1 ? next_ : back_; }

// ---- products ----

void WeighingScreen::addItemsEvents() {
    for (const auto& item : items_)
        if (item) wireStep(*item, rt::EventType::MouseDown, steps::Click);
}

void WeighingScreen::removeItemsEvents() {
    for (const auto& item : items_)
        if (item) unwireStep(*item, rt::EventType::MouseDown, steps::Click);
}

// ---- step 1: find the product and bag it ----

void WeighingScreen::beginStep1() {
    MusicSound::PlaySound(kWalkingSound, kWalkingRepeats);
    if (character_) {
        character_->gotoAndStop(1);
        // The products stay dead through this 3 s walk and the 1 s slide of the card that stopCh
        // starts; the card's arrival wires them.
        tweenTo(character_, 3, {{"x", rt::by(500)}},
                {.onStart = [this] { playCh(); }, .onComplete = [this] { stopCh(); }});
    }
    // The open bag stays at no size until the first product is pressed, when clickStep1 grows it.
    if (punga_) tweenSet(punga_, {{"scaleX", 0}, {"scaleY", 0}});
    requiredItem_ = static_cast<int>(Use::randomRange(1, kTotalItems));
    // Frame n of the card stands for product n. dragItem_ and the full bag use the same numbering.
    if (hintItem_) hintItem_->gotoAndStop(requiredItem_);
}

// Starts a drag from the pressed shelf product, whose number is read from its instance name:
// "item7" gives 7. It may also replace an earlier choice that is bagged but not yet confirmed, so
// it first clears away what that choice left behind.
void WeighingScreen::clickStep1(rt::Event& event) {
    // A product wired in step 1 may still be pressed after the step moved on (an unwire in a later
    // step names another handler); such a press must not start a drag or change the product.
    if (hasDrag_ || step() != 1) return;
    auto* item = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!item) return;
    const int n = static_cast<int>(Use::getNumber(item->name()));

    MusicSound::btnClickSound2();
    // A full bag from the previous choice may still be waiting for its tap; left wired, it could
    // confirm a product while another is being dragged.
    if (pungaPlina_) unwireStep(*pungaPlina_, rt::EventType::MouseDown, steps::Finish);
    // One product is dragged at a time. setPunga wires the shelves again once the full bag has
    // slid into place.
    removeItemsEvents();
    // Without its arrow the child cannot scroll away with a product in hand. finishStep1 shows the
    // arrow again if the product is wrong.
    if (auto other = otherArrow()) {
        Use::hide(*other);
        rt::Tween::killTweensOf(other.get());
    }
    if (dragItem_) {
        dragItem_->gotoAndStop(n);
        // Under the finger at once; the moves take it from there.
        if (auto* m = dynamic_cast<rt::MouseEvent*>(&event))
            followPointer(*dragItem_, *m, PointerSpace::Screen);
        startDrag(*dragItem_, true);
    }
    hasDrag_ = true;
    // Two copies with two uses: currentDragItem_ picks the full bag's frame in dragStep1, while
    // selectedItem_ is what finishStep1 and finishStep2 judge.
    currentDragItem_ = n;
    if (punga_) {
        tweenSet(punga_, {{"scaleX", 0}, {"scaleY", 0}});
        Use::show(*punga_);
        tweenTo(punga_, 1, {{"scaleX", 1}, {"scaleY", 1}});
    }
    if (pungaPlina_) {
        // An earlier choice left the full bag 200 px to the left, at 780. The slide in dragStep1
        // is relative, so without this reset a second one would end at 580.
        tweenSet(pungaPlina_, {{"x", kBagX}, {"y", kBagY}});
        Use::hide(*pungaPlina_);
    }
    selectedItem_ = n;
}

void WeighingScreen::dragStep1(rt::Event& event) {
    if (!dragItem_) return;
    followPointer(*dragItem_, event, PointerSpace::Screen);
    // On the drop the open bag is swapped for the full one, which waits 1 s, slides left for 2 s
    // and only then can be tapped, through setPunga. Until the drop, the hint keeps pointing at
    // the open bag.
    if (step() == 1 && pungaZone_ && dropWhenOver(*dragItem_, *pungaZone_)) {
        MusicSound::btnClickSound2();
        Use::hide(*dragItem_);
        hideHint();
        hasDrag_ = false;
        if (punga_) Use::hide(*punga_);
        // bubble_ expires once the clip has taken itself off the screen, so a bubble that is still
        // playing is not doubled.
        if (bubble_.expired()) addBubble();
        if (!pungaPlina_) return;
        Use::show(*pungaPlina_);
        pungaPlina_->gotoAndStop(currentDragItem_);
        tweenTo(
            pungaPlina_, 2, {{"x", rt::by(-200)}},
            {.delay = 1, .onStart = [] { MusicSound::swipeSound(); }, .onComplete = [this] { setPunga(); }});
    } else if (punga_) {
        pointHint(*punga_, HintPlacement::Local);
    }
}

void WeighingScreen::addBubble() {
    auto bubble = utils::AssetLibrary::get().createClip("bubble");
    MusicSound::popSound();
    if (!bubble) return;
    if (pungaPlina_) bubble->setPosition(pungaPlina_->x(), pungaPlina_->y());
    const int last = bubble->totalFrames();
    // The bubble removes itself on its last frame. The parent's reference may be the last one, as
    // bubble_ is weak, so `keep` holds the clip alive until its own script has returned.
    bubble->addFrameScript(last, [](rt::MovieClip& clip) {
        auto keep = clip.self();
        clip.stop();
        if (auto* parent = clip.parent()) parent->removeChild(clip);
    });
    addChild(bubble);
    bubble->gotoAndPlay(1);
    bubble_ = bubble;
}

// From here two presses are open to the child: the full bag, which confirms the product, or
// another shelf product, which replaces it.
void WeighingScreen::setPunga() {
    addItemsEvents();
    if (!pungaPlina_) return;
    pointHint(*pungaPlina_, HintPlacement::Local);
    wireStep(*pungaPlina_, rt::EventType::MouseDown, steps::Finish);
}

void WeighingScreen::hidePunga() {
    if (punga_) Use::hide(*punga_);
}

// Judges the bagged product when the full bag is tapped. A match moves on to the scale; a mismatch
// puts the empty bag, the card and the other arrow back, and the step stays 1 for another try.
void WeighingScreen::finishStep1() {
    MusicSound::btnClickSound2();
    if (pungaPlina_) unwireStep(*pungaPlina_, rt::EventType::MouseDown, steps::Finish);
    hideHint();
    if (selectedItem() == requiredItem_) {
        // While the step is still 1, so the unwire names the products' handler.
        removeItemsEvents();
        // The number changes now, but beginStep2 runs when the card has left: 2 s of delay and 1 s
        // of slide, or at once if there is no card.
        setStep(2);
        if (pungaPlina_) Use::hide(*pungaPlina_);
        MusicSound::doneSound();
        if (cardOk_) Use::show(*cardOk_);
        if (hintItem_)
            tweenTo(hintItem_, 1, {{"x", rt::by(-200)}}, {.delay = 2, .onComplete = [this] { beginStep(); }});
        else
            beginStep();
        return;
    }
    if (auto other = otherArrow()) {
        Use::show(*other);
        // The squash applies to `next` alone. On shelf screen 2 the other arrow is `back`, which
        // gets the beat whatever nextPulse_ says.
        if (other == next_ && nextPulse_ == NextPulse::Squash)
            utils::Tweens::pulseObj(other);
        else
            utils::Tweens::pulse(other);
    }
    // Must come before the bag is moved back: the bubble takes the bag's position, which is 780
    // here and would be 980 after the reset.
    addBubble();
    if (pungaPlina_) {
        tweenSet(pungaPlina_, {{"x", kBagX}});
        Use::hide(*pungaPlina_);
    }
    slideCardIn(false);
    MusicSound::noneedSound();
    if (punga_) {
        Use::show(*punga_);
        tweenFromTo(punga_, 1, {{"scaleX", 0}, {"scaleY", 0}}, {{"scaleX", 1}, {"scaleY", 1}});
    }
}

// ---- step 2: weigh the bag ----

void WeighingScreen::beginStep2() {
    // The full bag from step 1 is used again: it jumps to the left of the screen, slides in to x
    // 250, and can be pressed only after it stops, when AddEvent wires it.
    if (pungaPlina_) {
        tweenSet(pungaPlina_, {{"x", -200}, {"scaleX", 1}, {"scaleY", 1}});
        Use::show(*pungaPlina_);
        tweenTo(pungaPlina_, 1.5, {{"x", 250}},
                {.onStart = [] { MusicSound::swipeSound(); },
                 .onComplete = [this] { callStep(steps::AddEvent); }});
        raiseChild(*pungaPlina_);
    }
    // Raised after the bag, so that the hint is not covered by it.
    if (hint_) raiseChild(*hint_);
    if (promptCantar_) Use::show(*promptCantar_);
    for (const auto& arrow : {pageBack_, pageNext_})
        if (arrow) Use::hide(*arrow);
    // The keys stay hidden until the bag is on the scale; showButtonsCantar then brings up the
    // first page.
    showKeys(1, kTotalItems, false);
}

void WeighingScreen::addEventStep2() {
    if (!pungaPlina_) return;
    pointHint(*pungaPlina_, HintPlacement::Local);
    wireStep(*pungaPlina_, rt::EventType::MouseDown, steps::Click);
}

void WeighingScreen::clickStep2() {
    rt::Log::line("CLICKED STEP" + std::to_string(step()));
    MusicSound::btnClickSound2();
    if (!pungaPlina_) return;
    // Unwired before the shrink below, so a second press cannot take another 0.2 off: the bag goes
    // from 1 to 0.8 once.
    unwireStep(*pungaPlina_, rt::EventType::MouseDown, steps::Click);
    tweenSet(pungaPlina_, {{"scaleX", pungaPlina_->scaleX() - 0.2}, {"scaleY", pungaPlina_->scaleY() - 0.2}});
    startDrag(*pungaPlina_, true);
    if (cantarZone_) pointHint(*cantarZone_, HintPlacement::Global);
}

void WeighingScreen::dragStep2(rt::Event& event) {
    if (!pungaPlina_) return;
    followPointer(*pungaPlina_, event, PointerSpace::Screen);
    if (step() == 2 && cantarZone_ && dropWhenOver(*pungaPlina_, *cantarZone_)) {
        // Wherever in the zone the child lets it drop, the bag settles on the same spot of the
        // scale.
        tweenSet(pungaPlina_, {{"x", kScaleX}, {"y", kScaleY}});
        hideHint();
        showButtonsCantar();
    }
}

// Takes key numbers, not indexes, with both ends included. They must lie within 1 to kTotalItems,
// as the array access is not checked.
void WeighingScreen::showKeys(int first, int last, bool visible) {
    for (int n = first; n <= last; ++n)
        if (auto& key = keys_[n - 1]) key->setVisible(visible);
}

void WeighingScreen::showButtonsCantar() {
    showKeys(1, 9, true);
    for (const auto& arrow : {pageBack_, pageNext_})
        if (arrow) {
            Use::show(*arrow);
            listen(*arrow, rt::EventType::Click, kPageKey, [this](rt::Event& e) { onPageSelected(e); });
        }
    // The field now counts key-pad pages. It may still be 2 from the shelves, and nextBtns would
    // then ignore its arrow while page 1 is showing.
    currentScreen_ = 1;
    // All the keys are wired here, those of the hidden page too, so turning a page only has to
    // change what is visible.
    for (const auto& key : keys_)
        if (key) wireStep(*key, rt::EventType::Click, steps::Finish);
}

void WeighingScreen::onPageSelected(rt::Event& event) {
    auto* arrow = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!arrow) return;
    if (arrow->name() == "next")
        nextBtns();
    else if (arrow->name() == "back")
        backBtns();
}

void WeighingScreen::nextBtns() {
    // Both page arrows stay on show on either page, so a press on the one that leads nowhere is
    // dropped here, and in backBtns for page 1.
    if (currentScreen_ != 1) return;
    hideHint();
    showKeys(1, 9, false);
    showKeys(10, 18, true);
    currentScreen_ = 2;
}

void WeighingScreen::backBtns() {
    if (currentScreen_ != 2) return;
    hideHint();
    showKeys(1, 9, true);
    showKeys(10, 18, false);
    currentScreen_ = 1;
}

void WeighingScreen::finishStep2(rt::Event& event) {
    auto* key = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!key) return;
    // "btn7" gives 7, which must match the product in the bag. A wrong key only sounds; the keys
    // stay wired, so the child can try as often as needed.
    if (static_cast<int>(Use::getNumber(key->name())) != selectedItem()) {
        MusicSound::dongSound();
        return;
    }
    // Done before setStep(3), while the unwire still names step 2's handler.
    for (const auto& k : keys_)
        if (k) unwireStep(*k, rt::EventType::Click, steps::Finish);
    MusicSound::dingSound();
    MusicSound::chitantaSound();
    if (chitanta_) chitanta_->gotoAndPlay(1);
    setStep(3);
    // The next-level button leaves without stopping delayed calls: the owner keeps it from
    // outliving the screen.
    delayedCall(1, [this] { beginStep(); });
}

// ---- step 3: label the bag ----

void WeighingScreen::beginStep3() {
    rt::Log::line("STEP3-BEGIN");
    if (chitanta_) wireStep(*chitanta_, rt::EventType::MouseDown, steps::Click);
    if (pungaPlina_) Use::buttonStatus(*pungaPlina_, false, false);
    // Either page may be open when the right key is pressed, so the whole range is hidden.
    showKeys(1, kTotalItems, false);
    for (const auto& arrow : {pageBack_, pageNext_})
        if (arrow) Use::hide(*arrow);
    if (chitanta_) pointHint(*chitanta_, HintPlacement::Global);
}

// The printed label is part of the scale's art, so it is swapped for eticheta_, a child of the
// screen itself, which can follow the pointer over to the bag.
void WeighingScreen::clickStep3() {
    rt::Log::line("CLICKED-step3");
    if (pungaPlina_) pointHint(*pungaPlina_, HintPlacement::Local);
    if (eticheta_) startDrag(*eticheta_, true);
    if (chitanta_) Use::hide(*chitanta_);
}

void WeighingScreen::dragStep3(rt::Event& event) {
    if (!eticheta_) return;
    followPointer(*eticheta_, event, PointerSpace::Screen);
    // The last drop of the level: there is no further step to set, so the handler hands over to
    // completeLevel directly.
    if (step() == 3 && pungaPlinaZone_ && dropWhenOver(*eticheta_, *pungaPlinaZone_)) {
        MusicSound::dingSound();
        hideHint();
        if (auto home = getChildByName("home_btn")) utils::Tweens::popUp(home);
        completeLevel();
    }
}

} // namespace cls::screens
