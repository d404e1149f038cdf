/*
 * Runs the burger level as a chain of handlers for steps 0, 1 and 2, each wiring the next input
 * only when the previous action is done. Timers and tween or frame callbacks carry control between
 * handlers, and a listener is removed as soon as it has fired, so repeated presses cannot run a
 * stage twice. Step 1 loops on itself: currentItem_ and currentSubItem_ say which piece is next,
 * and both the plate and the burger look their pieces up by that pair. Step 2 passes from bottle
 * to bottle through squeeze() and ends in completeLevel().
 */
#include "cls/screens/Level3Screen.h"

#include "cls/sound/MusicSound.h"
#include "cls/utils/PlayThrough.h"
#include "cls/utils/Use.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <string>

namespace cls::screens {
namespace {

using sound::MusicSound;
using utils::Use;

constexpr const char* kWalkingSound = "walking_sound";
// The bottles' handlers keep their own names: both are wired in step 2.
constexpr std::string_view kKetchupKey = "clickItem1";
constexpr std::string_view kMustardKey = "clickItem2";
// The character bobs 25 px down and back while it walks in, in halves of 0.5 s, six in all.
constexpr double kBob = 25, kBobHalf = 0.5;
constexpr int kBobHalves = 6;

} // namespace

const utils::ArtTable<Level3Screen>& Level3Screen::art() {
    using L = Level3Screen;
    // Built once and shared, so it holds member pointers, not objects. The `item#` row fills
    // layers_ from item1 on, which puts ingredient n at index n - 1.
    static const utils::ArtTable<L> table{
        {&L::burger_, "burger"},
        {&L::bread_, "burger.bread"},
        {&L::breadUp_, "burger.bread_up"},
        {&L::layers_, "burger.item#", 1},
        {&L::sosRosu_, "burger.sos_rosu"},
        {&L::sosGalben_, "burger.sos_galben"},
        {&L::burgerZone_, "burger.hitZone"},
        {&L::plate_, "plate"},
        {&L::dragItem_, "dragItem"},
        {&L::ketchup_, "ketchup"},
        {&L::mustar_, "mustar"},
        {&L::character_, "character"},
        {&L::hint_, "hint"},
    };
    return table;
}

void Level3Screen::registerSteps() {
    using L = Level3Screen;
    // Step 2 has no Click row: its bottles listen under their own two keys, and only the closing
    // tap goes through Finish.
    addStepHandler(steps::Begin, 0, &L::beginStep0);
    addStepHandler(steps::Click, 0, &L::clickStep0);
    addStepHandler(steps::Finish, 0, &L::finishStep0);
    addStepHandler(steps::Begin, 1, &L::beginStep1);
    addStepHandler(steps::Click, 1, &L::clickStep1);
    addStepHandler(steps::Drag, 1, &L::dragStep1);
    addStepHandler(steps::Finish, 1, &L::finishStep1);
    addStepHandler(steps::Begin, 2, &L::beginStep2);
    addStepHandler(steps::Finish, 2, &L::finishStep2);
}

// Looked up afresh on each call and not kept in art(), because plate_ stands on a different frame
// for each ingredient.
rt::DisplayObjectPtr Level3Screen::platePiece(int n, int m) const {
    return rt::childOf(rt::childOf(plate_, "item" + std::to_string(n)), "subItem" + std::to_string(m));
}

rt::DisplayObjectPtr Level3Screen::burgerPiece(int n, int m) const {
    // currentItem_ reaches 10 after the last ingredient, which would index past the end of
    // layers_.
    if (n < 1 || n > kIngredients) return nullptr;
    return rt::childOf(layers_[static_cast<std::size_t>(n - 1)], "subItem" + std::to_string(m));
}

// ---- start-up ----

void Level3Screen::hideItems() {
    if (plate_) Use::hide(*plate_);
    // The art puts the hand where the bun will be; it shows once the bun is there.
    hideHint();
}

void Level3Screen::showItems() { beginStep(); }

// ---- step 0: the bun ----

void Level3Screen::beginStep0() {
    if (burger_) {
        tweenSet(burger_, {{"x", kOffLeft}});
        MusicSound::swipeSound();
        tweenTo(burger_, 1, {{"x", kBurgerX}}, {.onComplete = [this] {
                    if (burger_) pointHint(*burger_, HintPlacement::Local);
                }});
    }
    for (const auto& sauce : {sosRosu_, sosGalben_})
        if (sauce) Use::hide(*sauce);
    for (const auto& layer : layers_)
        if (layer) Use::hide(*layer);
    if (breadUp_) breadUp_->gotoAndStop(2);
    // The slide takes 1 s, so the press is accepted half a second after the burger has arrived and
    // the hint is up.
    delayedCall(1.5, [this] {
        if (burger_) wireStep(*burger_, rt::EventType::MouseDown, steps::Click);
    });

    if (character_) {
        MusicSound::PlaySound(kWalkingSound);
        tweenTo(character_, 3, {{"x", kCharacterX}});
        // One play plus five repeats makes six halves of 0.5 s, the same 3 s as the walk. The
        // count has to stay even for the yoyo to end at the starting height.
        tweenTo(character_, kBobHalf, {{"y", rt::by(kBob)}}, {.repeat = kBobHalves - 1, .yoyo = true});
    }
}

void Level3Screen::clickStep0() {
    MusicSound::popSound();
    if (burger_) unwireStep(*burger_, rt::EventType::MouseDown, steps::Click);
    if (hint_) rt::Tween::killTweensOf(hint_.get());
    hideHint();
    if (breadUp_) {
        // A quarter of the way, the opened bun goes behind the bottom bun and all but the lowest
        // child, where it waits while the burger is filled.
        const int quarter = static_cast<int>(std::floor(breadUp_->totalFrames() / 4.0 + 0.5));
        // The quarter is rounded to the nearest frame: 30 frames give 7.5, so frame 8. The order
        // of the two index calls matters: bread_ takes index 1 first, then breadUp_ takes it over
        // and pushes bread_ in front of itself.
        connections() += utils::playThrough(breadUp_, 2, [this, quarter](int frame) {
            if (frame != quarter || !burger_) return;
            if (bread_) burger_->setChildIndex(*bread_, 1);
            burger_->setChildIndex(*breadUp_, 1);
        });
    }
    // Timed, not tied to the bun's last frame, so the step also ends when breadUp_ is absent.
    delayedCall(2, [this] { callStep(steps::Finish); });
}

void Level3Screen::finishStep0() {
    if (plate_) {
        // Moved off the left edge before it is shown, so it doesn't flash at its place in the art.
        tweenSet(plate_, {{"x", kOffLeft}});
        Use::show(*plate_);
    }
    nextStep();
}

// ---- step 1: the ingredients ----

void Level3Screen::beginStep1() {
    const int n = currentItem_;
    if (dragItem_) dragItem_->gotoAndStop(n);
    if (n >= 1 && n <= kIngredients)
        if (const auto& layer = layers_[static_cast<std::size_t>(n - 1)]) {
            // The layer becomes visible with its pieces hidden; dragStep1 then shows them one at a
            // time. Showing the layer alone would put the whole ingredient on the burger at once.
            Use::show(*layer);
            for (int m = 1; m <= subItemsArray[static_cast<std::size_t>(n)]; ++m)
                if (auto piece = burgerPiece(n, m)) Use::hide(*piece);
        }
    // The plate leaves, changes frame out of sight and comes back, 1 s each way. For the first
    // ingredient it is already at kOffLeft, but that tween still takes its second, so the swipe at
    // 1 s and the press at 2 s fit every round.
    if (plate_)
        tweenTo(plate_, 1, {{"x", kOffLeft}}, {.onComplete = [this, n] {
                    if (!plate_) return;
                    plate_->gotoAndStop(n);
                    tweenTo(plate_, 1, {{"x", kPlateX}},
                            {.onComplete = [this] { pointHint(*plate_, HintPlacement::Local); }});
                }});
    delayedCall(1, [] { MusicSound::swipeSound(); });
    delayedCall(2, [this] { pressPlate(steps::Click); });
}

void Level3Screen::pressPlate(std::string_view prefix) {
    if (plate_) wireStep(*plate_, rt::EventType::MouseDown, prefix);
}

void Level3Screen::clickStep1() {
    // Straight to the debug output, not through the log.
    rt::Log::line("CLICKED");
    MusicSound::btnClickSound2();
    // Unwired for the length of the drag, so a second press cannot take another piece; dragStep1
    // wires the plate again after the drop.
    if (plate_) unwireStep(*plate_, rt::EventType::MouseDown, steps::Click);
    if (!dragItem_) return;
    startDrag(*dragItem_, false);
    if (burger_) pointHint(*burger_, HintPlacement::Local);
    if (plate_) dragItem_->setPosition(plate_->x(), plate_->y());
    if (auto piece = platePiece(currentItem_, currentSubItem_)) Use::hide(*piece);
}

void Level3Screen::dragStep1(rt::Event& event) {
    if (!dragItem_) return;
    followPointer(*dragItem_, event, PointerSpace::Stage);
    // Away from the burger's zone the piece just keeps following the pointer, and no counter
    // changes.
    if (!burgerZone_ || !dropWhenOver(*dragItem_, *burgerZone_)) return;

    MusicSound::popSound();
    Use::hide(*dragItem_);
    hideHint();
    // Must come before the increment below, since the piece that landed is still the current one.
    if (auto piece = burgerPiece(currentItem_, currentSubItem_)) Use::show(*piece);
    if (plate_) pointHint(*plate_, HintPlacement::Local);
    ++currentSubItem_;
    // Ingredient 1 has 3 pieces: after the third drop the counter is 4, 4 <= 3 fails, and the next
    // press on the plate means Finish. A one-piece ingredient gets there after its first drop.
    const bool more = currentSubItem_ <= subItemsArray[static_cast<std::size_t>(currentItem_)];
    pressPlate(more ? steps::Click : steps::Finish);
}

void Level3Screen::finishStep1() {
    MusicSound::swipeSound();
    if (plate_) unwireStep(*plate_, rt::EventType::MouseDown, steps::Finish);
    hideHint();
    ++currentItem_;
    currentSubItem_ = 1;
    if (currentItem_ <= kIngredients) {
        // The step number has not moved, so this runs beginStep1 again for the new ingredient.
        beginStep();
        return;
    }
    // The burger moves only once the plate is gone, from 730 to 580. Step 2 is requested without
    // waiting for either move.
    if (plate_)
        tweenTo(plate_, 1, {{"x", kPlateGone}}, {.onComplete = [this] {
                    if (burger_) tweenTo(burger_, 1, {{"x", rt::by(-150)}});
                }});
    nextStep();
}

// ---- step 2: the sauces and the closing ----

void Level3Screen::beginStep2() {
    if (ketchup_) {
        pointHint(*ketchup_, HintPlacement::Local);
        listen(*ketchup_, rt::EventType::Click, kKetchupKey, [this](rt::Event&) { clickItem1(); });
    }
    // The mustard only travels to its place here; it takes no click until afterKetchup.
    if (mustar_) tweenTo(mustar_, 1, {{"x", kMustardX}, {"y", kMustardY}});
    if (character_) tweenTo(character_, 3, {{"x", kCharacterStep2X}});
}

void Level3Screen::squeeze(const rt::MovieClipPtr& bottle, const rt::MovieClipPtr& sauce,
                           std::string_view handler, void (Level3Screen::*then)()) {
    MusicSound::cremaSound();
    if (bottle) {
        // Removed first, so another click cannot start the same sauce again.
        unlisten(*bottle, rt::EventType::Click, handler);
        raiseChild(*bottle);
        Use::hide(*bottle);
    }
    hideHint();
    // With no sauce to play there is no last frame to wait for, so the chain goes on directly.
    if (!sauce) {
        (this->*then)();
        return;
    }
    Use::show(*sauce);
    connections() += utils::playThrough(sauce, 1, [this, sauce = sauce.get(), then](int frame) {
        if (frame == sauce->totalFrames()) (this->*then)();
    });
}

void Level3Screen::clickItem1() { squeeze(ketchup_, sosRosu_, kKetchupKey, &Level3Screen::afterKetchup); }

void Level3Screen::afterKetchup() {
    if (mustar_) {
        pointHint(*mustar_, HintPlacement::Local);
        listen(*mustar_, rt::EventType::Click, kMustardKey, [this](rt::Event&) { clickItem2(); });
    }
    if (ketchup_) Use::show(*ketchup_);
}

void Level3Screen::clickItem2() { squeeze(mustar_, sosGalben_, kMustardKey, &Level3Screen::afterMustard); }

void Level3Screen::afterMustard() {
    if (burger_) pointHint(*burger_, HintPlacement::Local);
    if (mustar_) Use::show(*mustar_);
    if (burger_) wireStep(*burger_, rt::EventType::Click, steps::Finish);
}

void Level3Screen::finishStep2() {
    MusicSound::doneSound();
    hideHint();
    if (burger_) unwireStep(*burger_, rt::EventType::Click, steps::Finish);
    if (!breadUp_) {
        completeLevel();
        return;
    }
    // Undoes the layering of clickStep0, where the opened bun went behind the filling. Both marks
    // count from the clip's end: with 40 frames the bun is raised at 30 and the level completes at
    // 40. A clip of fewer than 31 frames would start beyond the raise mark.
    connections() += utils::playThrough(breadUp_, kCloseFrom, [this](int frame) {
        const int last = breadUp_->totalFrames();
        // Straight to the debug output, not through the log.
        rt::Log::line(std::to_string(last));
        // Ten frames before the end the bun comes to the front, to close over everything.
        if (frame == last - 10 && burger_) burger_->raiseChild(*breadUp_);
        if (frame != last) return;
        if (burger_)
            tweenTo(burger_, 1, {{"scaleX", 1.05}, {"scaleY", 0.95}},
                    {.ease = rt::Ease::SineOut, .onComplete = [this] {
                         tweenTo(burger_, 1, {{"scaleX", 1}, {"scaleY", 1}});
                     }});
        // Called as the squash starts, so the 2 s of squash and recovery play while completion is
        // already under way.
        completeLevel();
    });
}

} // namespace cls::screens
