/*
 * Plays a shop checkout as nine numbered steps, from loading the belt through scanning and payment
 * to bagging. Handlers are registered by prefix and step number, and a finish handler usually sets
 * the next number and calls beginStep. One clip, dragItem_, stands for whichever good is carried
 * and is dressed like the cart item at currentItemNumber_. Loading leaves that number at the last
 * good and scanning counts it down; later steps start it at 1 again. Payment splits into a card
 * step and a cash step, which meet again in toBagging.
 */
#include "cls/screens/Level12Screen.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Tweens.h"
#include "cls/utils/Use.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace cls::screens {
namespace {

using data::Repository;
using sound::MusicSound;
using utils::Use;

// Prefixes of this level's own step handlers.
constexpr std::string_view kOnItemClick = "onItemClickStep";
// Step 8 registers its drag under this prefix instead of steps::Drag, so its startDrag and
// dropWhenOver calls both have to pass it.
constexpr std::string_view kDragItem = "dragItem";

// Wiring: a step handler goes on and off through wireStep/unwireStep; any other listener through
// listen, once when it takes itself off as it fires, under one of these names when something else
// takes it off (the clear key takes the digit and the OK key's listeners off).
constexpr std::string_view kEnterPin = "enterPin";
constexpr std::string_view kResetPin = "resetPin";
constexpr std::string_view kAcceptPin = "acceptPin";

// The screen's width: the scene scrolls by one screen at a time.
constexpr double kScreen = 1280;
// Where the divider slides in, from 200 px further right.
constexpr double kLimiterX = 1145, kLimiterSlide = 200;
// The shopper goes out of view, then walks in to the belt.
constexpr double kShopperAway = -1000, kShopperAtBelt = 145;
// The belt row after the scroll, and once the first divider is gone.
constexpr double kBeltAtTill = 125, kBeltFirstScan = 175;
// The terminal on the counter (small) and up in front (big), in the panel's coordinates.
constexpr double kPosSmallX = 805, kPosSmallY = 620, kPosSmallScale = 0.24, kPosSmallRotation = -12;
constexpr double kPosX = 850, kPosY = 480;
// The card: off to the left, then in reach; inside the terminal; taken out of it.
constexpr double kCardAwayX = -300, kCardInReachX = 300;
constexpr double kCardInX = 130, kCardInY = 110, kCardOutX = 560, kCardOutY = 520;
// The drawer open and shut.
constexpr double kDrawerOpenY = 0, kDrawerShutY = -338;
// Where the full bag goes, out of view to the right.
constexpr double kBagGoneX = 3150, kBagGoneY = 600;

// The frame of the drawer, the notes and the bag's row drawn for the shopper; the game has one.
constexpr int kCharacterNum = 1;

void logStep(int n) { utils::Tracer::log("STEP " + std::to_string(n)); }

// Passes over a null object, so a piece of art that is not bound does not stop a step. hide and
// raise follow the same rule.
void show(const rt::DisplayObjectPtr& o) {
    if (o) Use::show(*o);
}
void hide(const rt::DisplayObjectPtr& o) {
    if (o) Use::hide(*o);
}
// Moves the object only among its parent's children; it cannot rise above something outside that
// parent.
void raise(const rt::DisplayObjectPtr& o) {
    if (!o) return;
    if (auto* parent = o->parent()) parent->raiseChild(*o);
}
// False for a null object as well as for a hidden one, so callers can use the object after a true
// result.
bool shown(const rt::DisplayObjectPtr& o) { return o && o->visible(); }

} // namespace

void Level12Screen::registerSteps() {
    using L = Level12Screen;
    // The number given to setStep decides which of these handlers answer. Step 9 has no finish
    // handler, since goToFinish completes the level itself.
    addStepHandler(steps::Begin, 1, &L::beginStep1);
    addStepHandler(steps::Finish, 1, &L::finishStep1);
    addStepHandler(steps::Begin, 2, &L::beginStep2);
    addStepHandler(kOnItemClick, 2, &L::onItemClickStep2);
    addStepHandler(steps::Drag, 2, &L::dragStep2);
    addStepHandler(steps::Finish, 2, &L::finishStep2);
    addStepHandler(steps::Begin, 3, &L::beginStep3);
    addStepHandler(steps::Finish, 3, &L::finishStep3);
    addStepHandler(steps::Begin, 4, &L::beginStep4);
    addStepHandler(kOnItemClick, 4, &L::onItemClickStep4);
    addStepHandler(steps::Drag, 4, &L::dragStep4);
    addStepHandler(steps::Finish, 4, &L::finishStep4);
    addStepHandler(steps::Begin, 5, &L::beginStep5);
    addStepHandler(steps::Finish, 5, &L::finishStep5);
    addStepHandler(steps::Begin, 6, &L::beginStep6);
    addStepHandler(kOnItemClick, 6, &L::onItemClickStep6);
    addStepHandler(steps::Drag, 6, &L::dragStep6);
    addStepHandler(steps::Finish, 6, &L::finishStep6);
    addStepHandler(steps::Begin, 7, &L::beginStep7);
    addStepHandler(kOnItemClick, 7, &L::onItemClickStep7);
    addStepHandler(steps::Drag, 7, &L::dragStep7);
    addStepHandler(steps::Finish, 7, &L::finishStep7);
    addStepHandler(steps::Begin, 8, &L::beginStep8);
    addStepHandler(kOnItemClick, 8, &L::onItemClickStep8);
    addStepHandler(kDragItem, 8, &L::dragItem8);
    addStepHandler(steps::Finish, 8, &L::finishStep8);
    addStepHandler(steps::Begin, 9, &L::beginStep9);
}

const utils::ArtTable<Level12Screen>& Level12Screen::art() {
    using L = Level12Screen;
    static const utils::ArtTable<L> table{
        {&L::bg1_, "bg1"},
        {&L::bg2_, "bg2"},
        {&L::bg3_, "bg3"},
        {&L::masa_, "masa"},
        {&L::aparat_, "masa.aparat"},
        {&L::aparatZone_, "masa.aparat.hitZone"},
        {&L::scanPlate_, "masa.aparat.plate"},
        {&L::scannerDisplay_, "masa.aparat.items"},
        {&L::price_, "masa.aparat.price"},
        {&L::selectKey_, "masa.aparat.casa.select"},
        {&L::endKey_, "masa.aparat.casa.end"},
        {&L::printer_, "masa.aparat.casa.chitantier"},
        {&L::littlePos_, "masa.pos"},
        {&L::itemsSac_, "masa.items_sac"},
        {&L::rowItems_, "masa.items_sac.item#", 1},
        {&L::belt_, "items"},
        {&L::beltSlots_, "items.item#", 1},
        {&L::limiter0_, "limiter0"},
        {&L::limiter1_, "limiter1"},
        {&L::limiter2_, "limiter2"},
        {&L::character_, "character"},
        {&L::figure_, "character.ch1"},
        {&L::cartItems_, "character.item#", 1},
        {&L::cartSac_, "character.sac"},
        {&L::cartUp_, "character.up"},
        {&L::cartBasket_, "character.up.basket"},
        {&L::cartDown_, "character.down"},
        {&L::dragItem_, "dragItem"},
        {&L::dragZone_, "dragItem.hitZone"},
        {&L::promptPay_, "prompt_pay"},
        {&L::payCard_, "prompt_pay.btn1"},
        {&L::payCash_, "prompt_pay.btn2"},
        {&L::bag_, "sac"},
        {&L::bagItems_, "sac.items.item#", 1},
        {&L::promptFinish_, "prompt_finish"},
        {&L::doneBtn_, "done_btn"},
        {&L::starsAnim_, "stars.anim"},
        {&L::hint_, "hint"},
    };
    return table;
}

// Kept apart from art() because these clips belong to the card frame of the payment panel.
// finishStep5 binds them after it has moved the panel to that frame.
const utils::ArtTable<Level12Screen>& Level12Screen::cardArt() {
    using L = Level12Screen;
    static const utils::ArtTable<L> table{
        {&L::pos_, "prompt_pay.pos"},
        {&L::posZone_, "prompt_pay.pos.hitZone"},
        {&L::cardulAnim_, "prompt_pay.pos.cardulAnim"},
        {&L::cardulZone_, "prompt_pay.pos.cardulAnim.hitZone"},
        {&L::chitanta_, "prompt_pay.pos.chitanta"},
        {&L::accepted_, "prompt_pay.pos.ok"},
        {&L::pin_, "prompt_pay.pos.pin"},
        {&L::pinSlots_, "prompt_pay.pos.pin.digit#", 1},
        {&L::digitKeys_, "prompt_pay.pos.btn#", 1},
        {&L::clearKey_, "prompt_pay.pos.btn_1"},
        {&L::okKey_, "prompt_pay.pos.btn_3"},
        {&L::cardu_, "prompt_pay.cardu"},
        {&L::message_, "prompt_pay.message"},
        {&L::bubbleText_, "prompt_pay.message.pin"},
    };
    return table;
}

// The counterpart for the cash frame. Only one of the two tables is bound in a visit, so the
// members of the other payment stay unbound.
const utils::ArtTable<Level12Screen>& Level12Screen::cashArt() {
    using L = Level12Screen;
    static const utils::ArtTable<L> table{
        {&L::sertar_, "prompt_pay.casa.sertar"},
        {&L::sertarZone_, "prompt_pay.casa.sertar.hitZone"},
        {&L::drawerSlots_, "prompt_pay.casa.sertar.item#", 1},
        {&L::cash_, "prompt_pay.casa.cash"},
        {&L::cashPieces_, "prompt_pay.casa.cash.item#", 1},
    };
    return table;
}

// ---- the goods ----

int Level12Screen::levelOf(int j) {
    // Goods count from 1 and the list from 0. A number outside the list gives 0, which dress()
    // ignores.
    const auto& list = Repository::requiredArray;
    return j >= 1 && j <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(j - 1)] : 0;
}

void Level12Screen::dress(const rt::MovieClipPtr& clip, int level) {
    if (!clip || level < 1) return;
    // Two frames make up a good: the clip's own frame picks the level, and the frame of the item
    // inside it picks the variant. The outer one has to change first.
    clip->gotoAndStop(level);
    const auto& frames = Repository::framePosArray;
    // This list is indexed by the level itself, without subtracting 1. Level 6 reads frames[6]; if
    // the list has only six entries, variant 1 is used.
    const int variant = level < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(level)] : 1;
    // The level's frame holds its own `item`, made by the frame change above.
    if (auto item = rt::childOf<rt::MovieClip>(clip, "item")) item->gotoAndStop(variant);
}

void Level12Screen::dressLikeItem(const rt::MovieClipPtr& clip) const {
    // A cart item's frame is its level number and it keeps that frame while hidden, so the cart
    // serves as the record of the goods up to the bagging.
    if (auto cart = cartItem(currentItemNumber_)) dress(clip, cart->currentFrame());
}

// ---- start-up ----

void Level12Screen::hideItems() {
    const double k = Repository::requiredCurrentLevels;
    // NaN is tested first because clamp would pass it on and it cannot be converted to an int. A
    // negative count becomes 0 and one above kSlots becomes kSlots.
    itemCount_ = std::isnan(k) ? 0 : static_cast<int>(std::clamp(k, 0.0, double(kSlots)));
    for (const auto& o :
         {rt::DisplayObjectPtr(promptPay_), promptFinish_, doneBtn_, rt::DisplayObjectPtr(belt_), cartSac_,
          rt::DisplayObjectPtr(limiter0_), rt::DisplayObjectPtr(limiter1_), rt::DisplayObjectPtr(limiter2_)})
        hide(o);
    // Nothing is scanned yet: the till shows no good and no price.
    hide(scannerDisplay_);
    if (auto* field = dynamic_cast<rt::TextField*>(price_.get())) field->setText("");
}

void Level12Screen::showItems() { beginStep(); }

// ---- step 1: the dividers ----

void Level12Screen::beginStep1() {
    // Runs once for each of the two dividers: after the first press setLimiter calls it again, and
    // limiter0_ repeats its slide.
    logStep(1);
    if (hint_) hint_->setScaleX(-1);
    if (limiter0_) {
        show(limiter0_);
        // The start is relative to where the divider stands. After the first slide it stands at
        // 1145, so the second one starts at 1345 and ends at 1145 again.
        tweenSet(limiter0_, {{"x", limiter0_->x() + kLimiterSlide}, {"alpha", 0}});
        tweenTo(limiter0_, 1, {{"x", kLimiterX}, {"alpha", 1}},
                {.onComplete = [this] { pointHint(*limiter0_, HintPlacement::Local); }});
    }
    // The slide takes 1 s, so a press counts from 1 s after the divider has come to rest.
    delayedCall(2, [this] {
        if (limiter0_)
            listen(*limiter0_, rt::EventType::MouseDown, [this](rt::Event&) { setLimiter(); },
                   {.once = true});
    });
}

void Level12Screen::setLimiter() {
    MusicSound::btnClickSound2();
    // limiter2_ doubles as the counter of presses: hidden means this is the first, shown means
    // both dividers are placed.
    if (!shown(limiter2_)) {
        show(limiter2_);
        hideHint();
        beginStep1();
    } else {
        hide(limiter0_);
        show(limiter1_);
        finishStep1();
    }
}

void Level12Screen::finishStep1() {
    hasDrag_ = false;
    currentItemNumber_ = 1;
    collectedItems_ = 0;
    hideHint();
    setStep(2);
    beginStep();
}

// ---- step 2: the cart onto the belt ----

void Level12Screen::bob(int repeats) {
    // repeats counts the passes after the first and each pass takes 1 s, so bob(5) lasts 6 s.
    if (figure_)
        tweenTo(figure_, 1, {{"y", rt::by(25)}, {"scaleX", 1.02}, {"scaleY", 1.02}},
                {.repeat = repeats, .yoyo = true});
}

void Level12Screen::beginStep2() {
    if (character_) {
        tweenTo(
            character_, 1, {{"x", kShopperAway}}, {.onComplete = [this] {
                // The second walk starts from the first one's completion, as both move the same x.
                // The first good is offered only when the shopper has arrived.
                tweenTo(character_, 5, {{"x", kShopperAtBelt}}, {.onComplete = [this] { showCartItem(); }});
            }});
        character_->gotoAndStop(1);
    }
    // Six passes of 1 s match the 1 s out of view plus the 5 s walk back.
    bob(5);
    show(belt_);
    for (const auto& slot : beltSlots_) hide(slot);
    for (const auto& item : cartItems_) hide(item);
    if (auto first = cartItem(1)) pointHint(*first, HintPlacement::Global);
    // Everything was hidden above, so only the goods of this visit come back: a count of 3 shows
    // the first three cart items and leaves the others hidden.
    for (int j = 1; j <= itemCount_; ++j) {
        show(cartItem(j));
        dress(cartItem(j), levelOf(j));
    }
}

void Level12Screen::showCartItem() {
    // Called once per good, with currentItemNumber_ already moved to the one to offer.
    auto item = cartItem(currentItemNumber_);
    if (!item) return;
    if (dragItem_) dragItem_->gotoAndStop(item->currentFrame());
    tweenTo(item, 1, {{"y", rt::by(100)}},
            {.ease = rt::Ease::SineOut, .onComplete = [this] { onCartDone(); }});
}

void Level12Screen::onCartDone() {
    auto item = cartItem(currentItemNumber_);
    // Already taken while it dropped: nothing left to point at, and the shopper listens already.
    if (!shown(item)) return;
    pointHint(*item, HintPlacement::Global);
    // The shopper is wired, not the good, so a press anywhere on the figure takes the current
    // good.
    if (character_) wireStep(*character_, rt::EventType::MouseDown, kOnItemClick);
}

void Level12Screen::onItemClickStep2() {
    // Ignores a press while a good is already in hand, or one that arrives when the step has moved
    // on.
    if (hasDrag_ || step() != 2) return;
    MusicSound::btnClickSound2();
    if (character_) unwireStep(*character_, rt::EventType::MouseDown, kOnItemClick);
    hideHint();
    hasDrag_ = true;
    hide(cartItem(currentItemNumber_));
    if (!dragItem_) return;
    startDrag(*dragItem_, true);
    if (auto slot = at(beltSlots_, currentItemNumber_)) Use::move(dragItem_, slot.get());
    dressLikeItem(dragItem_);
}

void Level12Screen::dragStep2(rt::Event& event) {
    auto slot = at(beltSlots_, currentItemNumber_);
    if (!dragItem_ || !slot) return;
    followPointer(*dragItem_, event, PointerSpace::Screen);
    // Each pointer move ends here until the good meets its own slot; a slot with another number
    // does not take it.
    if (!dropWhenOver(*dragItem_, hitPart(*slot))) return;
    show(slot);
    dressLikeItem(slot);
    hide(dragItem_);
    if (currentItemNumber_ < itemCount_) {
        // Wired before the next good drops, so from the second one on it can be taken while it is
        // still moving. onCartDone then finds it hidden and returns.
        if (character_) wireStep(*character_, rt::EventType::MouseDown, kOnItemClick);
        hasDrag_ = false;
        ++currentItemNumber_;
        showCartItem();
    } else {
        // The number is not moved past the last good, because step 4 starts from it: with three
        // goods, number 3 is scanned first. hasDrag_ stays set until finishStep2, so the shopper
        // gives out nothing more.
        if (character_) wireStep(*character_, rt::EventType::MouseDown, steps::Finish);
        // The last good is on the belt: the hand shows the cart, where the press ends the step.
        if (cartBasket_) pointHint(*cartBasket_, HintPlacement::Middle);
    }
}

void Level12Screen::finishStep2() {
    if (character_) unwireStep(*character_, rt::EventType::MouseDown, steps::Finish);
    collectedItems_ = 0;
    hideHint();
    hasDrag_ = false;
    setStep(3);
    beginStep();
}

// ---- step 3: to the till ----

void Level12Screen::beginStep3() {
    logStep(3);
    show(limiter1_);
    show(limiter2_);
    if (character_) tweenTo(character_, 4, {{"x", rt::by(100)}});
    // The backgrounds cover the same distance as the counter in 2 s instead of 3 s.
    for (const auto& bg : {bg1_, bg2_, bg3_})
        if (bg) tweenTo(bg, 2, {{"x", rt::by(-kScreen)}});
    for (const auto& o : {rt::DisplayObjectPtr(masa_), rt::DisplayObjectPtr(belt_),
                          rt::DisplayObjectPtr(limiter1_), rt::DisplayObjectPtr(limiter2_)})
        if (o) tweenTo(o, 3, {{"x", rt::by(-kScreen)}});
    // The 3 s scroll of the belt and dividers has to be over first, as moveLimiters starts new
    // tweens on the same x. The shopper's 4 s walk ends at this moment too.
    delayedCall(4, [this] { moveLimiters(); });
}

void Level12Screen::moveLimiters() {
    // The belt goes to a fixed x, while the dividers move by a distance from where the scroll left
    // them.
    if (belt_) tweenTo(belt_, 5, {{"x", kBeltAtTill}}, {.ease = rt::Ease::SineOut});
    if (limiter2_) tweenTo(limiter2_, 5, {{"x", rt::by(650)}}, {.ease = rt::Ease::SineOut});
    if (limiter1_)
        tweenTo(limiter1_, 5, {{"x", rt::by(650)}},
                {.ease = rt::Ease::SineOut, .onComplete = [this] { addEventLimiter(); }});
}

void Level12Screen::addEventLimiter() {
    // Reached only from the completion of this divider's own tween, so limiter1_ is not tested
    // again.
    pointHint(*limiter1_, HintPlacement::Local);
    wireStep(*limiter1_, rt::EventType::MouseDown, steps::Finish);
    // The hand is raised second so that it ends up above the divider it points at.
    raise(limiter1_);
    raise(hint_);
}

void Level12Screen::finishStep3() {
    MusicSound::btnClickSound2();
    if (limiter1_) unwireStep(*limiter1_, rt::EventType::MouseDown, steps::Finish);
    // The first good to scan rides this advance: the hand comes to it once the belt stands.
    if (belt_)
        beltAdvance_ = tweenTo(belt_, 2, {{"x", kBeltFirstScan}},
                               {.ease = rt::Ease::SineOut, .onComplete = [this] { pointAtGood(); }});
    if (limiter2_) tweenTo(limiter2_, 2, {{"x", rt::by(50)}}, {.ease = rt::Ease::SineOut});
    hide(limiter1_);
    // The step changes without waiting for the 2 s advance. A good can therefore be taken while
    // the belt still moves, and pointAtGood, run at the end, finds step 4 already set.
    setStep(4);
    beginStep();
}

// ---- step 4: scanning, the last item unloaded first ----

void Level12Screen::setPriceSize(double size) {
    if (auto* field = dynamic_cast<rt::TextField*>(price_.get())) {
        // The default format applies to text written afterwards, so the size is set before the
        // next setText.
        auto format = field->defaultTextFormat();
        format.size = size;
        field->setDefaultTextFormat(format);
    }
}

void Level12Screen::writePrice() {
    // The price is drawn at random and has no link to the good being scanned.
    const int whole = static_cast<int>(Use::randomRange(0, 9));
    const int cents = static_cast<int>(Use::randomRange(1, 99));
    if (auto* field = dynamic_cast<rt::TextField*>(price_.get()))
        field->setText(std::to_string(whole) + "." + std::to_string(cents));
}

void Level12Screen::beginStep4() {
    logStep(4);
    setPriceSize(70);
    auto slot = at(beltSlots_, currentItemNumber_);
    if (!slot) return;
    // While the belt still advances the hand would point at a moving good, so it is put away and
    // the advance's completion calls pointAtGood. On later goods the advance is over and the hand
    // comes at once.
    if (beltAdvance_.isActive())
        hideHint();
    else
        pointAtGood();
    // Only the current good listens, which keeps the scanning in order from the last to the first.
    wireStep(*slot, rt::EventType::MouseDown, kOnItemClick);
}

void Level12Screen::pointAtGood() {
    auto slot = at(beltSlots_, currentItemNumber_);
    // The advance may end after the good was taken, so the hand comes only if this is still the
    // scanning step, nothing is in hand and the good is still on the belt.
    if (step() == 4 && !hasDrag_ && shown(slot)) pointHint(*slot, HintPlacement::Global);
}

void Level12Screen::onItemClickStep4() {
    if (hasDrag_) return;
    MusicSound::stersSound();
    hideHint();
    hasDrag_ = true;
    auto slot = at(beltSlots_, currentItemNumber_);
    if (dragItem_) {
        startDrag(*dragItem_, true);
        // The slot lies inside the belt clip and dragItem_ on the screen, so the position has to
        // be converted between the two.
        if (slot) Use::moveLocalToGlobal(dragItem_, slot.get());
        dressLikeItem(dragItem_);
    }
    hide(slot);
}

void Level12Screen::dragStep4(rt::Event& event) {
    if (!dragItem_) return;
    followPointer(*dragItem_, event, PointerSpace::Screen);
    if (aparatZone_ && dropWhenOver(hitPart(*dragItem_), *aparatZone_)) {
        hideHint();
        // With three goods, numbers 3 and 2 go through scanItem and 1 goes through scanLastItem,
        // which prepares the end of the step.
        if (currentItemNumber_ > 1)
            scanItem();
        else
            scanLastItem();
    } else if (scanPlate_) {
        // The scanner is the plate under the display, where the good is read.
        pointHint(*scanPlate_, HintPlacement::Middle);
    }
}

void Level12Screen::scanItem() {
    MusicSound::btnClickSound2();
    hide(dragItem_);
    hasDrag_ = false;
    show(scannerDisplay_);
    // Has to come before the number is lowered, because dressLikeItem reads currentItemNumber_.
    dressLikeItem(scannerDisplay_);
    if (aparat_) aparat_->gotoAndPlay(1);
    --currentItemNumber_;
    writePrice();
    // Brings the next good forward by 150, with the divider keeping its distance from the belt.
    for (const auto& o : {belt_, limiter2_})
        if (o) tweenTo(o, 2, {{"x", rt::by(150)}}, {.ease = rt::Ease::SineOut});
    // The wait equals the 2 s of the advance. beginStep then runs step 4 again for the lower
    // number: after good 3, slot 2 is wired.
    delayedCall(2, [this] { beginStep(); });
}

void Level12Screen::scanLastItem() {
    show(scannerDisplay_);
    // Dressed while the number is still 1; the line that sets it to 0 has to stay below. hasDrag_
    // is left true here, so no good can be picked until finishStep4 clears it.
    dressLikeItem(scannerDisplay_);
    if (aparat_) aparat_->gotoAndPlay(1);
    currentItemNumber_ = 0;
    writePrice();
    hide(dragItem_);
    if (!limiter2_) return;
    // The divider left on the belt takes the press that ends the scanning, once it has come to
    // rest.
    tweenTo(limiter2_, 2, {{"x", rt::by(100)}},
            {.ease = rt::Ease::SineOut,
             .onComplete = [this] { wireStep(*limiter2_, rt::EventType::MouseDown, steps::Finish); }});
    delayedCall(2, [this] { pointHint(*limiter2_, HintPlacement::Local); });
}

void Level12Screen::finishStep4() {
    MusicSound::btnClickSound2();
    if (limiter2_) unwireStep(*limiter2_, rt::EventType::MouseDown, steps::Finish);
    hide(limiter2_);
    hideHint();
    // Scanning left the number at 0, so it is put back to 1, and the cash step counts its pieces
    // from the 0 set below.
    currentItemNumber_ = 1;
    collectedItems_ = 0;
    hasDrag_ = false;
    setStep(5);
    beginStep();
}

// ---- step 5: the select key and the choice ----

void Level12Screen::beginStep5() {
    logStep(5);
    if (!selectKey_) return;
    pointHint(*selectKey_, HintPlacement::Global);
    // Listens for one click only, so the choice panel cannot be ordered twice.
    listen(*selectKey_, rt::EventType::Click, [this](rt::Event&) { delayShowPay(); }, {.once = true});
}

void Level12Screen::delayShowPay() {
    hideHint();
    delayedCall(0.5, [this] { showPay(); });
}

void Level12Screen::showPay() {
    show(promptPay_);
    // Both buttons lead to the same finish handler, which tells them apart by the event's target.
    for (const auto& b : {payCard_, payCash_})
        if (b) wireStep(*b, rt::EventType::Click, steps::Finish);
}

void Level12Screen::finishStep5(rt::Event& event) {
    auto* b = event.currentTarget();
    // Card gives 1 and cash gives 2. Any other target gives 0 and leaves the buttons wired.
    const int choice = b == payCard_.get() ? 1 : (b == payCash_.get() ? 2 : 0);
    if (choice == 0) return;
    for (const auto& o : {payCard_, payCash_})
        if (o) unwireStep(*o, rt::EventType::Click, steps::Finish);
    subStepNum_ = choice;
    // Frame 2 of the panel is the card and frame 3 the cash. The frame has to change before the
    // binding below, which looks for clips on it.
    if (promptPay_) promptPay_->gotoAndStop(1 + choice);
    if (choice == 1)
        cardArt().bind(*this);
    else
        cashArt().bind(*this);
    setPriceSize(50);
    if (auto* field = dynamic_cast<rt::TextField*>(price_.get()))
        field->setText(choice == 1 ? "CARD" : "CASH");
    // Card goes on to step 6 and cash to step 7, so only one of the two payment steps is played.
    setStep(5 + choice);
    beginStep();
}

// ---- step 6: the card ----

void Level12Screen::beginStep6() {
    logStep(6);
    for (const auto& o : {rt::DisplayObjectPtr(cardulAnim_), rt::DisplayObjectPtr(chitanta_), accepted_,
                          rt::DisplayObjectPtr(message_), littlePos_})
        hide(o);
    for (const auto& slot : pinSlots_) hide(slot);
    if (cardu_) tweenSet(cardu_, {{"x", kCardAwayX}});
    if (pos_) {
        // The terminal starts small at the place for it on the counter, with littlePos_ hidden, so
        // it seems to be lifted from there. hidePos plays the same change backwards.
        tweenSet(pos_, {{"x", kPosSmallX},
                        {"y", kPosSmallY},
                        {"scaleX", kPosSmallScale},
                        {"scaleY", kPosSmallScale},
                        {"rotation", kPosSmallRotation}});
        // The card sets off only when the terminal is up, so it can be taken 1.5 s plus 2 s, that
        // is 3.5 s, after the step begins.
        tweenTo(pos_, 1.5, {{"x", kPosX}, {"y", kPosY}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 0}},
                {.onComplete = [this] {
                    if (!cardu_) return;
                    tweenTo(cardu_, 2, {{"x", kCardInReachX}}, {.onComplete = [this] {
                                // Taken on the press like every carried thing, so a
                                // press-drag-release carries it and a tap still picks it up.
                                wireStep(*cardu_, rt::EventType::MouseDown, kOnItemClick);
                            }});
                }});
    }
    delayedCall(3, [this] {
        if (cardu_) pointHint(*cardu_, HintPlacement::Global);
    });
}

void Level12Screen::onItemClickStep6() {
    if (!cardu_) return;
    // Taken off at once, so another press on the card does not start the drag again.
    unwireStep(*cardu_, rt::EventType::MouseDown, kOnItemClick);
    tweenSet(cardu_, {{"scaleX", 0.8}, {"scaleY", 0.8}});
    startDrag(*cardu_, false);
    // The zone's origin is the terminal's middle; the card goes into the slot at its edge.
    if (posZone_) pointHint(*posZone_, HintPlacement::Middle);
}

void Level12Screen::dragStep6(rt::Event& event) {
    if (!cardu_) return;
    followPointer(*cardu_, event, PointerSpace::Screen);
    if (!posZone_ || !dropWhenOver(*cardu_, *posZone_)) return;
    // Two clips draw the card: cardu_ is the one carried, and cardulAnim_ takes its place here to
    // slide into the terminal.
    hide(cardu_);
    hideHint();
    if (!cardulAnim_) return;
    show(cardulAnim_);
    tweenTo(cardulAnim_, 2, {{"x", kCardInX}, {"y", kCardInY}}, {.onComplete = [this] { showPin(); }});
}

void Level12Screen::showPin() {
    // showPin and enterPin call each other once per digit. The number passes kPinDigits when the
    // last digit is in, and then the OK key is wired instead of a new digit being asked for.
    if (currentPinNumber_ > kPinDigits) {
        if (!okKey_) return;
        listen(*okKey_, rt::EventType::Click, kAcceptPin, [this](rt::Event&) { acceptPin(); },
               {.once = true});
        pointHint(*okKey_, HintPlacement::Global);
        return;
    }
    if (message_) {
        show(message_);
        // Set to nothing first, so the bubble grows afresh for each digit.
        tweenSet(message_, {{"scaleX", 0}, {"scaleY", 0}});
        tweenTo(message_, 0.5, {{"scaleX", 1}, {"scaleY", 1}});
    }
    // The digit asked for is also the index of its key, and only that key is wired: with 7 drawn,
    // the other digit keys do not count. Zero is not drawn.
    randomPinNum_ = static_cast<int>(Use::randomRange(1, 9));
    if (auto* field = dynamic_cast<rt::TextField*>(bubbleText_.get()))
        field->setText(std::to_string(randomPinNum_));
    show(at(pinSlots_, currentPinNumber_));
    if (auto key = at(digitKeys_, randomPinNum_))
        listen(*key, rt::EventType::Click, kEnterPin, [this](rt::Event&) { enterPin(); }, {.once = true});
    if (clearKey_) listen(*clearKey_, rt::EventType::Click, kResetPin, [this](rt::Event&) { resetPin(); });
}

void Level12Screen::enterPin() {
    if (auto slot = at(pinSlots_, currentPinNumber_)) slot->gotoAndStop(2);
    // Moved on before showPin runs, so that it shows the next slot or sees that all digits are in.
    ++currentPinNumber_;
    if (!message_) {
        // Without a bubble there is no shrink whose completion could ask for the next digit, so it
        // is asked for directly.
        showPin();
        return;
    }
    pinTurn_ = tweenTo(message_, 0.5, {{"scaleX", 0}, {"scaleY", 0}}, {.onComplete = [this] { showPin(); }});
}

void Level12Screen::resetPin() {
    hideHint();
    // Has to come before showPin, which draws a new digit; afterwards randomPinNum_ would no
    // longer tell which key was wired.
    if (auto key = at(digitKeys_, randomPinNum_)) unlisten(*key, rt::EventType::Click, kEnterPin);
    // The code may already be complete and waiting for OK. That listener goes too, or the emptied
    // code could still be accepted.
    if (okKey_) unlisten(*okKey_, rt::EventType::Click, kAcceptPin);
    for (const auto& slot : pinSlots_)
        if (slot) {
            Use::hide(*slot);
            // Puts back the empty look that enterPin changed to frame 2, so a slot shown again
            // does not appear filled.
            slot->gotoAndStop(1);
        }
    currentPinNumber_ = 1;
    // A turn change under way (the bubble shrinking after a digit) must not follow.
    pinTurn_.kill();
    // Asks for the first digit again, with a fresh draw, so the code after a reset is a different
    // sequence.
    showPin();
}

void Level12Screen::acceptPin() {
    MusicSound::doneSound();
    hideHint();
    // From here the clear key must not start the code again, as the receipt is already on its way.
    if (clearKey_) unlisten(*clearKey_, rt::EventType::Click, kResetPin);
    if (chitanta_) {
        Use::show(*chitanta_);
        chitanta_->gotoAndPlay(1);
    }
    show(accepted_);
    hide(pin_);
    // The receipt plays for 2 s before it can be taken.
    delayedCall(2, [this] { delayReceipt(); });
}

void Level12Screen::delayReceipt() {
    if (!chitanta_) return;
    pointHint(*chitanta_, HintPlacement::Global);
    listen(*chitanta_, rt::EventType::MouseDown, [this](rt::Event&) { getReceipt(); }, {.once = true});
}

void Level12Screen::getReceipt() {
    MusicSound::btnClickSound2();
    // The card in the terminal answers only after the receipt is taken, which fixes the order:
    // receipt first, then card.
    if (cardulAnim_)
        listen(*cardulAnim_, rt::EventType::MouseDown, [this](rt::Event& e) { getCard(e); }, {.once = true});
    hide(chitanta_);
    // Only the end of the card sticking out of the terminal can be touched.
    if (cardulZone_) pointHint(*cardulZone_, HintPlacement::Middle);
    hide(accepted_);
}

void Level12Screen::getCard(rt::Event& press) {
    MusicSound::btnClickSound2();
    // The card lies in the terminal: this press would go on up to the terminal's new listener and
    // take the card out at once. It takes the card in hand only; the next press takes it out.
    press.stopPropagation();
    if (!pos_) return;
    // Goes on the terminal, which contains the card, so the next press counts on either of them.
    listen(*pos_, rt::EventType::MouseDown, [this](rt::Event&) { getCardOut(); }, {.once = true});
    pointHint(*pos_, HintPlacement::Global);
}

void Level12Screen::getCardOut() {
    MusicSound::btnClickSound2();
    if (!cardulAnim_) return;
    tweenTo(cardulAnim_, 2, {{"x", kCardOutX}, {"y", kCardOutY}}, {.onComplete = [this] {
                // Wired when the card has come out, so a press during the slide cannot put the
                // terminal away.
                if (pos_)
                    listen(*pos_, rt::EventType::MouseDown, [this](rt::Event&) { hidePos(); },
                           {.once = true});
            }});
    delayedCall(2, [this] { hide(cardulAnim_); });
}

void Level12Screen::hidePos() {
    hideHint();
    if (!pos_) return;
    tweenTo(pos_, 1,
            {{"x", kPosSmallX},
             {"y", kPosSmallY},
             {"scaleX", kPosSmallScale},
             {"scaleY", kPosSmallScale},
             {"rotation", kPosSmallRotation}},
            {.onComplete = [this] { showLittlePos(); }});
}

void Level12Screen::showLittlePos() {
    // The big terminal has shrunk to its place on the counter, and here the small one drawn there
    // takes over from it.
    hide(pos_);
    show(littlePos_);
    if (!endKey_) return;
    pointHint(*endKey_, HintPlacement::Global);
    listen(*endKey_, rt::EventType::Click, [this](rt::Event&) { getItemsReceipt(); }, {.once = true});
}

void Level12Screen::printReceipt() {
    // Shared by the card and cash steps. The printer is wired to steps::Finish, so the current
    // step number decides whether finishStep6 or finishStep7 answers the press.
    if (printer_) printer_->gotoAndPlay(1);
    hideHint();
    delayedCall(2, [this] {
        if (!printer_) return;
        pointHint(*printer_, HintPlacement::Global);
        wireStep(*printer_, rt::EventType::MouseDown, steps::Finish);
    });
}

void Level12Screen::getItemsReceipt() { printReceipt(); }

void Level12Screen::finishStep6() { toBagging(); }

void Level12Screen::takeTillReceipt() {
    MusicSound::doneSound();
    hideHint();
    if (printer_) unwireStep(*printer_, rt::EventType::MouseDown, steps::Finish);
    hide(printer_);
}

// ---- step 7: the cash ----

void Level12Screen::cashListen(bool on) {
    // Hidden pieces are left out: one that already lies in the drawer is not wired again.
    for (const auto& piece : cashPieces_)
        if (shown(piece)) {
            if (on)
                wireStep(*piece, rt::EventType::MouseDown, kOnItemClick);
            else
                unwireStep(*piece, rt::EventType::MouseDown, kOnItemClick);
        }
}

void Level12Screen::beginStep7() {
    logStep(7);
    MusicSound::stersSound();
    currentItemNumber_ = 1;
    if (sertar_) {
        // The drawer slides for 2 s, but the cash is wired below without waiting for it.
        tweenTo(sertar_, 2, {{"y", kDrawerOpenY}});
        sertar_->gotoAndStop(kCharacterNum);
    }
    if (cash_) cash_->gotoAndStop(kCharacterNum);
    for (const auto& slot : drawerSlots_) hide(slot);
    cashListen(true);
    if (auto first = at(cashPieces_, 1)) pointHint(*first, HintPlacement::Global);
}

void Level12Screen::onItemClickStep7(rt::Event& event) {
    auto* piece = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!piece) return;
    MusicSound::btnClickSound2();
    // All the pieces go deaf while one is carried, so a second one cannot be picked up.
    cashListen(false);
    // The number in the piece's name becomes the current one, so the pieces can be taken in any
    // order; item3 then fits only drawer slot 3.
    currentItemNumber_ = static_cast<int>(Use::getNumber(piece->name()));
    startDrag(*piece, false);
    hideHint();
    piece->setScale(0.9);
    raise(piece->self());
}

void Level12Screen::dragStep7(rt::Event& event) {
    auto piece = at(cashPieces_, currentItemNumber_);
    auto slot = at(drawerSlots_, currentItemNumber_);
    if (!piece || !slot) return;
    followPointer(*piece, event, PointerSpace::Screen);
    if (!dropWhenOver(*piece, *slot)) return;
    Use::show(*slot);
    // Hidden before cashListen(true), which wires only the pieces still shown.
    Use::hide(*piece);
    cashListen(true);
    // The count comes first in the test so that it grows with each piece put away. Until
    // kCashPieces are in, the drawer cannot be shut.
    if (++collectedItems_ < kCashPieces || !sertar_) return;
    listen(*sertar_, rt::EventType::MouseDown, [this](rt::Event&) { closeSertar(); }, {.once = true});
    if (sertarZone_) pointHint(*sertarZone_, HintPlacement::Global);
}

void Level12Screen::closeSertar() {
    MusicSound::stersSound();
    hideHint();
    // The end key answers at once, while its hint comes only after 3 s, so the child may press it
    // before the hand appears.
    if (endKey_)
        listen(*endKey_, rt::EventType::Click, [this](rt::Event&) { getItemsChitanta(); }, {.once = true});
    // The panel holds the drawer, so it is hidden only when the drawer has finished closing.
    if (sertar_) tweenTo(sertar_, 2, {{"y", kDrawerShutY}}, {.onComplete = [this] { hide(promptPay_); }});
    endKeyHint_ = delayedCall(3, [this] {
        if (endKey_) pointHint(*endKey_, HintPlacement::Global);
    });
}

void Level12Screen::getItemsChitanta() {
    MusicSound::btnClickSound2();
    // If the key was pressed within the 3 s, the delayed hint is still due and would bring the
    // hand back to a key already used.
    endKeyHint_.kill();
    printReceipt();
}

void Level12Screen::finishStep7() { toBagging(); }

void Level12Screen::toBagging() {
    takeTillReceipt();
    // In the cash step this number named a piece of money; bagging needs it to be the first good.
    currentItemNumber_ = 1;
    setStep(8);
    beginStep();
}

// ---- step 8: bagging ----

void Level12Screen::beginStep8() {
    logStep(8);
    hide(cartUp_);
    hide(cartDown_);
    for (const auto& bg : {bg1_, bg2_, bg3_})
        if (bg) tweenTo(bg, 2, {{"x", rt::by(-kScreen)}});
    if (masa_) tweenTo(masa_, 3, {{"x", rt::by(-kScreen)}});
    // The bag covers two screens, 2560, in the time the counter covers one, so it catches up from
    // further right.
    if (bag_) tweenTo(bag_, 3, {{"x", rt::by(-2 * kScreen)}});
    for (const auto& item : bagItems_) hide(item);
    if (itemsSac_) itemsSac_->gotoAndStop(kCharacterNum);
    if (character_)
        tweenTo(character_, 5, {{"x", rt::by(50)}}, {.delay = 1, .onComplete = [this] { showItem(); }});
    // Five passes of 1 s, started at once, while the shopper's own walk waits for 1 s.
    bob(4);
    for (const auto& item : rowItems_) hide(item);
    for (int j = 1; j <= itemCount_; ++j) {
        show(at(rowItems_, j));
        // The row is dressed from the same list as the cart, so good j looks the same here as it
        // did on the belt.
        dress(at(rowItems_, j), levelOf(j));
    }
}

void Level12Screen::showItem() {
    MusicSound::stersSound();
    hideHint();
    auto item = at(rowItems_, currentItemNumber_);
    if (!item) return;
    // The target is worked out from the place and size at this moment: an item at x 100, 80 wide
    // and 60 high goes to 100 + 400 + 40 = 540 and y 15.
    tweenTo(item, 2, {{"x", item->x() + 400 + item->width() / 2}, {"y", item->height() / 4}},
            {.onComplete = [this] {
                if (auto i = at(rowItems_, currentItemNumber_)) pointHint(*i, HintPlacement::Global);
            }});
    // Lifted above the rest of the row so that it passes in front of the other goods.
    raise(item);
    // The same 2 s as the slide, so the good can be taken only when it has stopped.
    delayedCall(2, [this] {
        if (auto i = at(rowItems_, currentItemNumber_)) wireStep(*i, rt::EventType::MouseDown, kOnItemClick);
    });
}

void Level12Screen::onItemClickStep8() {
    MusicSound::btnClickSound2();
    auto item = at(rowItems_, currentItemNumber_);
    hide(item);
    if (!dragItem_) return;
    // The item sits inside a clip on the counter, so its place has to be converted for dragItem_
    // on the screen.
    if (item) Use::moveLocalToGlobal(dragItem_, item.get());
    dressLikeItem(dragItem_);
    if (bag_) pointHint(*bag_, HintPlacement::Local);
    startDrag(*dragItem_, true, kDragItem);
}

void Level12Screen::dragItem8(rt::Event& event) {
    if (!dragItem_ || !bag_) return;
    followPointer(*dragItem_, event, PointerSpace::Screen);
    if (!dropWhenOver(hitPart(*dragItem_), *bag_, kDragItem)) return;
    auto bagged = at(bagItems_, currentItemNumber_);
    show(bagged);
    dressLikeItem(bagged);
    hide(dragItem_);
    // With three goods, the first two drops each offer the next one, and the third makes the bag
    // itself answer.
    if (currentItemNumber_ < itemCount_) {
        ++currentItemNumber_;
        showItem();
    } else {
        // Wired only when everything is packed, so an unfinished bag cannot be sent away.
        listen(*bag_, rt::EventType::MouseDown, [this](rt::Event&) { clickSac(); }, {.once = true});
        pointHint(*bag_, HintPlacement::Local);
    }
}

void Level12Screen::clickSac() {
    MusicSound::btnClickSound2();
    if (!bag_) return;
    pointHint(*bag_, HintPlacement::Local);
    raise(bag_);
    // One move after the press is enough: the bag does not follow the pointer, and dragSac runs a
    // single time.
    listen(*bag_, rt::EventType::MouseMove, [this](rt::Event&) { dragSac(); }, {.once = true});
}

void Level12Screen::dragSac() {
    hideHint();
    MusicSound::doneSound();
    // Set directly, without a tween, so the bag is gone at the first move.
    if (bag_) bag_->setPosition(kBagGoneX, kBagGoneY);
    finishStep8();
}

void Level12Screen::finishStep8() {
    setStep(9);
    beginStep();
}

// ---- step 9: the finish ----

void Level12Screen::beginStep9() {
    logStep(9);
    beginEnd();
}

void Level12Screen::beginEnd() {
    if (promptFinish_) utils::Tweens::popUp(promptFinish_);
    raise(promptFinish_);
    // Raised after the prompt, so the button lies on top and can be pressed.
    raise(doneBtn_);
    if (!doneBtn_) return;
    Use::show(*doneBtn_);
    listen(*doneBtn_, rt::EventType::Click, [this](rt::Event&) { goToFinish(); }, {.once = true});
}

void Level12Screen::goToFinish() {
    hide(promptFinish_);
    if (starsAnim_) starsAnim_->gotoAndPlay(1);
    hide(doneBtn_);
    MusicSound::doneSound();
    // Two seconds after the stars start, the home button begins to pulse, if there is one.
    delayedCall(2, [this] {
        if (homeBtn_) utils::Tweens::pulseObj(homeBtn_);
    });
    completeLevel(3);
}

} // namespace cls::screens
