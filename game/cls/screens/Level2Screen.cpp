#include "cls/screens/Level2Screen.h"

#include "cls/sound/MusicSound.h"
#include "cls/utils/PlayThrough.h"
#include "cls/utils/Use.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <string>

namespace cls::screens {
namespace {

using sound::MusicSound;
using utils::Use;

// The card's resting place and where it waits off the left edge.
constexpr double kCardIn = 70;
constexpr double kCardOut = -200;
// Step 2: the close-up and its backdrop make room, the tray comes in; the finish takes both back,
// the tray the whole way to where it waited (its art is wider than 250 px, so going back only that
// far would leave the empty tray half on the stage).
constexpr double kMakeRoom = 100;
constexpr double kTrayIn = 550;

// Pairs of parts drawn alike on one toy: {toy, part, part}.
struct LookAlike {
    int toy, a, b;
};
constexpr LookAlike kLookAlikes[] = {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}, {3, 2, 3}, {3, 4, 5}};

} // namespace

const utils::ArtTable<Level2Screen>& Level2Screen::art() {
    using L = Level2Screen;
    static const utils::ArtTable<L> table{
        {&L::hintItem_, "hintItem"},
        {&L::cardOk_, "hintItem.ok"},
        {&L::items_, "item#", 1},
        {&L::promptToys_, "prompt_toys"},
        {&L::prompt_, "prompt_toys.prompt"},
        {&L::toys_, "prompt_toys.toys"},
        {&L::slider_, "prompt_toys.slider"},
        {&L::dragItem_, "dragItem"},
        {&L::dragZone_, "dragItem.hitZone"},
        {&L::stars_, "stars"},
        {&L::starsAnim_, "stars.anim"},
    };
    return table;
}

void Level2Screen::registerSteps() {
    using L = Level2Screen;
    addStepHandler(steps::Begin, 1, &L::beginStep1);
    addStepHandler(steps::Click, 1, &L::clickStep1);
    addStepHandler(steps::Finish, 1, &L::finishStep1);
    addStepHandler(steps::Begin, 2, &L::beginStep2);
    addStepHandler(steps::Click, 2, &L::clickStep2);
    addStepHandler(steps::Drag, 2, &L::dragStep2);
}

int Level2Screen::lookAlikeOf(int toy, int part) {
    for (const LookAlike& l : kLookAlikes) {
        if (l.toy != toy) continue;
        if (l.a == part) return l.b;
        if (l.b == part) return l.a;
    }
    return 0;
}

int Level2Screen::selectedItem() const {
    return std::isnan(selectedItem_) ? 0 : static_cast<int>(selectedItem_);
}

// ---- start-up ----

void Level2Screen::hideItems() {
    if (promptToys_) Use::hide(*promptToys_);
    if (cardOk_) Use::hide(*cardOk_);
    if (hintItem_) Use::buttonStatus(*hintItem_, false, false);
    // The stars burst over the close-up: a tap on the toy must go through them.
    if (stars_) Use::buttonStatus(*stars_, false, false);
}

void Level2Screen::showItems() { beginStep(); }

void Level2Screen::addItemsEvents() {
    for (const auto& item : items_)
        if (item) wireStep(*item, rt::EventType::Click, steps::Click);
}

void Level2Screen::removeItemsEvents() {
    for (const auto& item : items_)
        if (item) unwireStep(*item, rt::EventType::Click, steps::Click);
}

void Level2Screen::playStars() {
    if (starsAnim_) connections() += utils::playThrough(starsAnim_, 1);
}

rt::DisplayObjectPtr Level2Screen::closeUp(std::string_view prefix, int p) const {
    return rt::childOf(toys_, std::string(prefix) + std::to_string(p));
}

rt::MovieClipPtr Level2Screen::trayPart(int p) const {
    return rt::childOf<rt::MovieClip>(slider_, "part" + std::to_string(p));
}

// ---- step 1: find the toy ----

void Level2Screen::beginStep1() {
    if (hintItem_) {
        Use::show(*hintItem_);
        tweenSet(hintItem_, {{"x", kCardOut}});
        tweenTo(hintItem_, 1, {{"x", kCardIn}}, {.onComplete = [this] { addItemsEvents(); }});
    } else {
        addItemsEvents();
    }
    requiredItem_ = static_cast<int>(Use::randomRange(1, kTotalItems));
    if (hintItem_) hintItem_->gotoAndStop(requiredItem_);
}

void Level2Screen::clickStep1(rt::Event& event) {
    auto* item = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!item) return;
    const int n = static_cast<int>(Use::getNumber(item->name()));
    if (n != requiredItem_) {
        MusicSound::dongSound();
        return;
    }

    removeItemsEvents();
    Use::hide(*item);
    selectedItem_ = n;
    if (cardOk_) Use::show(*cardOk_);
    MusicSound::doneSound();
    if (toys_) {
        toys_->gotoAndStop(n);
        wireStep(*toys_, rt::EventType::Click, steps::Finish);
    }
    if (n > kAssembledToys) completeLevel(kWholeToyDelay);

    // The reveal, timed from the pick: the card leaves, the close-up grows, the stars.
    delayedCall(1, [this] {
        if (toys_) tweenSet(toys_, {{"scaleX", 0}, {"scaleY", 0}});
        if (hintItem_) tweenTo(hintItem_, 1, {{"x", kCardOut}});
    });
    delayedCall(2, [this] {
        if (promptToys_) Use::show(*promptToys_);
        if (toys_) tweenTo(toys_, 1, {{"scaleX", 1}, {"scaleY", 1}});
    });
    delayedCall(3, [this] { playStars(); });
}

void Level2Screen::finishStep1() {
    if (toys_) unwireStep(*toys_, rt::EventType::Click, steps::Finish);
    if (selectedItem() <= kAssembledToys) {
        nextStep();
        return;
    }
    // At once, without the transition; leaving stops the pending one. Once that one is covering
    // the screen, the shell refuses: the level is recorded once and one hub comes back.
    completeNow();
}

// ---- step 2: assemble the toy ----

void Level2Screen::beginStep2() {
    const int toy = selectedItem();
    trayFrom_ = slider_ ? slider_->x() : 0;
    const double trayTo = trayFrom_ + kTrayIn;
    if (prompt_)
        tweenTo(prompt_, 1, {{"x", rt::by(kMakeRoom)}}, {.onComplete = [this, trayTo] {
                    if (slider_) tweenTo(slider_, 1, {{"x", trayTo}});
                }});
    // The stars go with the close-up: tapped before they burst, they would burst beside it.
    for (const rt::DisplayObjectPtr& o : {rt::DisplayObjectPtr(toys_), rt::DisplayObjectPtr(stars_)})
        if (o) tweenTo(o, 1, {{"x", rt::by(kMakeRoom)}});
    if (slider_) slider_->gotoAndStop(toy);
    for (int p = 1; p <= kParts; ++p) {
        if (auto part = closeUp("part", p)) Use::hide(*part);
        if (auto part = trayPart(p)) wireStep(*part, rt::EventType::Click, steps::Click);
    }
    if (dragItem_) tweenSet(dragItem_, {{"scaleX", 0.5}, {"scaleY", 0.5}});
}

void Level2Screen::clickStep2(rt::Event& event) {
    // One part in the hand at a time: another pick would hide the held one for good.
    if (selectedPart_ != 0) return;
    auto* part = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!part) return;
    const int p = static_cast<int>(Use::getNumber(part->name()));

    MusicSound::btnClickSound2();
    Use::hide(*part);
    unwireStep(*part, rt::EventType::Click, steps::Click);
    selectedPart_ = p;
    if (!dragItem_) return;
    dragItem_->gotoAndStop(dragFrame(selectedItem(), p));
    Use::moveLocalToGlobal(dragItem_, part);
    startDrag(*dragItem_, false);
}

void Level2Screen::dragStep2(rt::Event& event) {
    if (!dragItem_ || selectedPart_ == 0) return;
    followPointer(*dragItem_, event, PointerSpace::Stage);
    const rt::DisplayObject& zone = dragZone_ ? *dragZone_ : *dragItem_;
    // Its own shadow first; a filled shadow is hidden and takes nothing more.
    int filled = 0;
    rt::DisplayObjectPtr shadow;
    for (int q : {selectedPart_, lookAlikeOf(selectedItem(), selectedPart_)}) {
        shadow = q == 0 ? nullptr : closeUp("shadow", q);
        if (shadow && shadow->visible() && dropWhenOver(zone, *shadow)) {
            filled = q;
            break;
        }
    }
    if (filled == 0) return;

    MusicSound::popSound();
    Use::hide(*dragItem_);
    Use::hide(*shadow);
    if (auto part = closeUp("part", filled)) Use::show(*part);
    selectedPart_ = 0;
    ++collectedItems_;
    if (collectedItems_ <= kParts - 1) return;

    MusicSound::doneSound();
    playStars();
    if (slider_) tweenTo(slider_, 1, {{"x", trayFrom_}});
    for (const rt::DisplayObjectPtr& o : {prompt_, rt::DisplayObjectPtr(toys_), rt::DisplayObjectPtr(stars_)})
        if (o) tweenTo(o, 1, {{"x", rt::by(-kMakeRoom)}});
    completeLevel();
}

} // namespace cls::screens
