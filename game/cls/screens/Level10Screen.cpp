/*
 * Runs the dress-up as a chain of callbacks in which one try has to end before the next can start.
 * The end of the walk wires the garments; a tap locks them, fades the tapped one and plays a puff,
 * and the puff's last frame puts the garment on the girl. After a wait, reverseCh either ends the
 * level or unlocks the rack. item_ and selected_ carry the tapped garment through the chain, while
 * itemStatus_ keeps the finished pairs from one try to the next.
 */
#include "cls/screens/Level10Screen.h"

#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Use.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <string>

namespace cls::screens {
namespace {

using sound::MusicSound;
using utils::Use;

constexpr double kWalkSeconds = 5;
constexpr int kWalkingRepeats = 3;
constexpr double kFacing = 1.5;
constexpr double kFadeDelay = 0.5, kFadeSeconds = 0.25;
constexpr double kPartnerSeconds = 1;
constexpr double kWearSeconds = 3;
const char* const kPuffKey = "removeBubble";

// Garment i belongs to pair (i + 1) / 2; the odd one is the wrong one.
int pairOf(int garment) { return (garment + 1) / 2; }
// Garments 1 and 2 make pair 1, and 5 and 6 make pair 3; of these, 2 and 6 are right.
bool isRight(int garment) { return garment % 2 == 0; }

} // namespace

const utils::ArtTable<Level10Screen>& Level10Screen::art() {
    using L = Level10Screen;
    static const utils::ArtTable<L> table{
        {&L::chMove_, "ch_move"},
        {&L::chLegs_, "ch_move.legs"},
        {&L::character_, "character"},
        {&L::mouth_, "character.head.face.mouth"},
        {&L::brows_, "character.head.face.brows"},
        {&L::hand_, "character.hand"},
        {&L::dress_, "character.body.dress"},
        {&L::shoes_, "character.body.shoes"},
        {&L::hat_, "character.head.face.hat"},
        {&L::stars_, "stars"},
        {&L::starsAnim_, "stars.anim"},
        {&L::items_, "item#", 1},
    };
    return table;
}

// ---- start-up ----

void Level10Screen::hideItems() {
    // Two clips draw the girl: chMove_ walks in and stays until the first tap, when selectItem
    // swaps it for character_.
    if (character_) Use::hide(*character_);
}

void Level10Screen::showItems() {
    MusicSound::walkingSound(kWalkingRepeats);
    if (chMove_)
        tweenTo(chMove_, kWalkSeconds, {{"x", kStandX}, {"y", kStandY}},
                {.onComplete = [this] { stopCh(); }});
    // Drawn once per visit. The same number sets the frame of each garment here and the frame of
    // the slots in setItem, so the two match.
    requiredItem_ = static_cast<int>(Use::randomRange(1, kStyles));
    for (const auto& item : items_)
        if (item) item->gotoAndStop(requiredItem_);
}

void Level10Screen::stopCh() {
    if (chLegs_) chLegs_->gotoAndStop(kStandFrame);
    MusicSound::stopWalkingSound();
    addItemsEvents();
}

void Level10Screen::addItemsEvents() {
    for (const auto& item : items_)
        if (item) listen(*item, rt::EventType::Click, [this](rt::Event& e) { selectItem(e); });
}

// ---- a try ----

void Level10Screen::setTouchable(rt::DisplayObject& garment, bool touchable) const {
    Use::buttonStatus(garment, touchable, touchable);
}

void Level10Screen::setFace(int frame) const {
    for (const auto& part : {mouth_, brows_, hand_})
        if (part) part->gotoAndStop(frame);
}

rt::MovieClipPtr Level10Screen::slotOf(int pair) const {
    switch (pair) {
    case 1:
        return dress_;
    case 2:
        return shoes_;
    case 3:
        return hat_;
    default:
        return nullptr;
    }
}

void Level10Screen::selectItem(rt::Event& event) {
    auto* garment = dynamic_cast<rt::MovieClip*>(event.currentTarget());
    const int i = garment ? static_cast<int>(Use::getNumber(garment->name())) : 0;
    // A target that is not a clip counts as 0. The range test protects the array indexes below.
    if (i < 1 || i > kTotalItems) return;
    trying_ = true;
    item_ = std::static_pointer_cast<rt::MovieClip>(garment->self());
    selected_ = i;

    if (character_) Use::show(*character_);
    if (chMove_) Use::hide(*chMove_);
    if (isRight(i)) {
        MusicSound::dingSound();
    } else {
        MusicSound::dongSound();
        // The right garment of the pair comes back to the rack and the pair is undone.
        if (const auto& partner = items_[static_cast<std::size_t>(i)])
            tweenTo(partner, kPartnerSeconds, {{"alpha", 1}});
        // For garment 3 the partner is items_[3], which is garment 4 because the array counts from
        // 0; the flag cleared is that of pair 2, at index 1.
        itemStatus_[static_cast<std::size_t>(pairOf(i) - 1)] = false;
    }
    for (const auto& item : items_)
        if (item) setTouchable(*item, false);
    if (character_) character_->setScaleX(kFacing);
    // onStart runs after the delay, so the puff begins together with the fade and not at the tap.
    tweenTo(item_, kFadeSeconds, {{"alpha", 0}}, {.delay = kFadeDelay, .onStart = [this] { addBubble(); }});
    setFace(isRight(i) ? 2 : 3);
}

void Level10Screen::addBubble() {
    auto bubble = utils::AssetLibrary::get().createClip("bubble");
    if (!bubble) {
        // No puff to wait for: the garment goes on at once.
        setItem();
        return;
    }
    // Straight to the debug output, as the object it is.
    rt::Log::line("[object bubble]");
    if (item_) bubble->setPosition(item_->x(), item_->y());
    addChild(bubble);
    bubble->gotoAndPlay(1);
    bubble_ = bubble;
    listen(*bubble, rt::EventType::EnterFrame, kPuffKey, [this](rt::Event&) { removeBubble(); });
}

void Level10Screen::removeBubble() {
    auto bubble = bubble_.lock();
    // Called on each frame of the puff; nothing happens until its last frame is reached.
    if (!bubble || bubble->currentFrame() < bubble->totalFrames()) return;
    unlisten(*bubble, rt::EventType::EnterFrame, kPuffKey);
    bubble->stop();
    if (auto* parent = bubble->parent()) parent->removeChild(*bubble);
    bubble_.reset();
    setItem();
}

void Level10Screen::setItem() {
    const int i = selected_;
    const int pair = pairOf(i);
    // Frame 1 is the empty slot, followed by two frames per style, wrong then right: style 3 uses
    // 6 for the wrong garment and 7 for the right one.
    if (auto slot = slotOf(pair)) slot->gotoAndStop(2 * requiredItem_ + (isRight(i) ? 1 : 0));
    if (isRight(i)) itemStatus_[static_cast<std::size_t>(pair - 1)] = true;
    // Straight to the debug output, not through the log.
    rt::Log::line("selectedItem is: " + std::to_string(i));
    delayedCall(kWearSeconds, [this] { reverseCh(); });
}

void Level10Screen::reverseCh() {
    // Tested after the wait and not in setItem, so the last garment is seen on her before the
    // level ends. This return leaves the garments locked and trying_ true.
    if (std::all_of(itemStatus_.begin(), itemStatus_.end(), [](bool on) { return on; })) {
        finishStep();
        return;
    }
    const int i = selected_;
    if (!isRight(i))
        if (auto slot = slotOf(pairOf(i))) slot->gotoAndStop(1);
    // A right garment that is worn stays locked. With pair 2 done, garment 4 is skipped but
    // garment 3 can be tapped again, which undoes the pair.
    for (int n = 1; n <= kTotalItems; ++n) {
        const auto& item = items_[static_cast<std::size_t>(n - 1)];
        const bool worn = isRight(n) && itemStatus_[static_cast<std::size_t>(pairOf(n) - 1)];
        if (item && !worn) setTouchable(*item, true);
    }
    setFace(1);
    // Only a wrong garment fades back to the rack; a right one stays invisible there while she
    // wears it.
    if (!isRight(i) && item_) tweenTo(item_, kFadeSeconds, {{"alpha", 1}}, {.delay = kFadeDelay});
    if (character_) character_->setScaleX(-kFacing);
    trying_ = false;
}

void Level10Screen::finishStep() {
    MusicSound::doneSound();
    if (starsAnim_) starsAnim_->play();
    completeLevel();
}

} // namespace cls::screens
