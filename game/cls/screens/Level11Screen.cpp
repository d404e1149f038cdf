/*
 * Switches between choosing a category and choosing an option, with the girl's walks deciding when
 * buttons answer. A category tap stores its number and its button's place, then sends her across;
 * her arrival grows the options and wires each one when it is full size. The close tap undoes this
 * and is where the finish is checked. selectedBtnNum_ links the stages, since it picks the
 * options, the part of the head and the flag to set.
 */
#include "cls/screens/Level11Screen.h"

#include "cls/sound/MusicSound.h"
#include "cls/utils/Use.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <string>

namespace cls::screens {
namespace {

using sound::MusicSound;
using utils::Use;

constexpr double kInSeconds = 4, kAcrossSeconds = 3, kBackSeconds = 4;
constexpr double kFacing = 1.25;
constexpr double kBob = 25, kBobHalf = 0.5;
// Six halves of 0.5 s last 3 s. The number must stay even for the bob to end at the height it
// started from.
constexpr int kBobHalves = 6;
constexpr double kShrinkSeconds = 0.5, kMoveSeconds = 1, kGrowSeconds = 0.5, kCloseGrowSeconds = 1;
const char* const kMainKey = "onMainBtnClicked";
const char* const kSubKey = "clickedSubButton";
const char* const kCloseKey = "closeSubButtons";

} // namespace

const utils::ArtTable<Level11Screen>& Level11Screen::art() {
    using L = Level11Screen;
    static const utils::ArtTable<L> table{
        {&L::character_, "character"},
        {&L::hair_, "character.head.head.item1"},
        {&L::lips_, "character.head.head.mouth.ras.mouth.item2"},
        {&L::eyes_, "character.head.head.item3"},
        {&L::accessory_, "character.head.head.item4"},
        {&L::closeBtn_, "close_btn"},
        {&L::stars_, "stars"},
        {&L::btns_, "btn#", 1},
        {&L::shadows_, "btn#.shadow", 1},
        {&L::options1_, "item1btn#", 1},
        {&L::options2_, "item2btn#", 1},
        {&L::options3_, "item3btn#", 1},
        {&L::options4_, "item4btn#", 1},
    };
    return table;
}

// An unknown category falls back to the first set because a reference has to be returned; part()
// gives null instead.
const Level11Screen::Options& Level11Screen::options(int category) const {
    switch (category) {
    case 2:
        return options2_;
    case 3:
        return options3_;
    case 4:
        return options4_;
    default:
        return options1_;
    }
}

rt::MovieClipPtr Level11Screen::part(int category) const {
    switch (category) {
    case 1:
        return hair_;
    case 2:
        return lips_;
    case 3:
        return eyes_;
    case 4:
        return accessory_;
    default:
        return nullptr;
    }
}

// ---- start-up ----

void Level11Screen::hideItems() {
    for (int c = 1; c <= kCategories; ++c)
        for (const auto& option : options(c))
            if (option) Use::hide(*option);
    // Starts at nothing, so that the first option tap can grow it.
    if (closeBtn_) tweenSet(closeBtn_, {{"scaleX", 0}, {"scaleY", 0}});
}

void Level11Screen::showItems() {
    // Read once, before the first bob, so each walk's bob aims at the same lowest point.
    if (character_) baseY_ = character_->y();
    walkTo(kCategoriesX, kInSeconds, [this] { addMainBtnsEvents(); });
}

void Level11Screen::scaleTo(const rt::DisplayObjectPtr& object, double seconds, double scale,
                            rt::TweenOptions options) {
    tweenTo(object, seconds, {{"scaleX", scale}, {"scaleY", scale}}, std::move(options));
}

// onArrive hangs on the x tween, so without a figure it does not run.
void Level11Screen::walkTo(double x, double seconds, std::function<void()> onArrive) {
    if (!character_) return;
    tweenTo(character_, seconds, {{"x", x}}, {.onComplete = std::move(onArrive)});
    // repeat counts the passes after the first, hence one less than the number of halves.
    tweenTo(character_, kBobHalf, {{"y", baseY_ + kBob}}, {.repeat = kBobHalves - 1, .yoyo = true});
}

// ---- the categories ----

void Level11Screen::addMainBtnsEvents() {
    for (const auto& btn : btns_)
        if (btn) listen(*btn, rt::EventType::Click, kMainKey, [this](rt::Event& e) { onMainBtnClicked(e); });
}

void Level11Screen::removeMainBtnsEvents() {
    for (const auto& btn : btns_)
        if (btn) unlisten(*btn, rt::EventType::Click, kMainKey);
}

void Level11Screen::onMainBtnClicked(rt::Event& event) {
    auto* tapped = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    const int c = tapped ? static_cast<int>(Use::getNumber(tapped->name())) : 0;
    if (c < 1 || c > kCategories) return;
    // Straight to the debug output, not through the log.
    rt::Log::line("CLICKED");
    // Taken off before the walk starts, so a second category cannot open while she crosses.
    removeMainBtnsEvents();
    // Read before the tween moves the button. It is kept in global coordinates and closeSubButtons
    // converts it back.
    initialPoint_ = Use::getGlobalPos(*tapped);
    selectedBtnNum_ = c;
    for (int n = 1; n <= kCategories; ++n) {
        const auto& btn = btns_[static_cast<std::size_t>(n - 1)];
        if (!btn) continue;
        if (n == c)
            tweenTo(btn, kMoveSeconds, {{"x", kOpenX}, {"y", kOpenY}});
        else
            scaleTo(btn, kShrinkSeconds, 0);
    }
    for (const auto& shadow : shadows_)
        if (shadow) Use::hide(*shadow);
    // A negative scale mirrors her for the walk to the options; she is turned back on arrival.
    if (character_) character_->setScaleX(-kFacing);
    walkTo(kOptionsX, kAcrossSeconds, [this] {
        if (character_) character_->setScaleX(kFacing);
        showSubButtons();
    });
}

// ---- the options ----

void Level11Screen::showSubButtons() {
    for (const auto& option : options(selectedBtnNum_)) {
        if (!option) continue;
        Use::show(*option);
        // The callback holds the option weakly, so it does not keep the clip alive by itself.
        std::weak_ptr<rt::MovieClip> weak = option;
        scaleTo(option, kGrowSeconds, 1, {.onComplete = [this, weak] {
                    if (auto o = weak.lock())
                        listen(*o, rt::EventType::Click, kSubKey,
                               [this](rt::Event& e) { clickedSubButton(e); });
                }});
    }
}

void Level11Screen::clickedSubButton(rt::Event& event) {
    auto* option = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // The name holds two numbers, so the option is read from its last character: item3btn2 gives
    // '2' - '0' = 2, while the 3 is the category. An empty name gives 0 and is refused below.
    const std::string& name = option ? option->name() : std::string();
    const int o = name.empty() ? 0 : name.back() - '0';
    const int c = selectedBtnNum_;
    if (o < 1 || o > kOptions || c < 1 || c > kCategories) return;
    selectedSubBtnNum_ = o;
    selectedStatus_[static_cast<std::size_t>(c - 1)] = true;
    // Frame 1 is the look before any choice, so option 4 shows frame 5.
    if (auto p = part(c)) p->gotoAndStop(1 + o);
    // The options keep listening, so the child can try several before closing; each tap passes
    // through here again.
    if (!closeBtn_) return;
    Use::show(*closeBtn_);
    scaleTo(closeBtn_, kCloseGrowSeconds, 1);
    listen(*closeBtn_, rt::EventType::Click, kCloseKey, [this](rt::Event&) { closeSubButtons(); });
}

void Level11Screen::closeSubButtons() {
    // Straight to the debug output, not through the log.
    rt::Log::line("closed");
    if (selectedBtnNum_ < 1 || selectedBtnNum_ > kCategories) return;
    if (closeBtn_) {
        unlisten(*closeBtn_, rt::EventType::Click, kCloseKey);
        Use::hide(*closeBtn_);
    }
    if (character_) character_->setScaleX(kFacing);
    walkTo(kCategoriesX, kBackSeconds, [this] { addMainBtnsEvents(); });
    if (const auto& open = btns_[static_cast<std::size_t>(selectedBtnNum_ - 1)]) {
        // The button's x and y are relative to the screen, so the stored global point has to be
        // converted before the tween.
        const rt::Point back = globalToLocal(initialPoint_);
        tweenTo(open, kMoveSeconds, {{"x", back.x}, {"y", back.y}});
    }
    // The open button kept its size, so this brings back the three that were shrunk to 0.
    for (const auto& btn : btns_)
        if (btn) scaleTo(btn, kMoveSeconds, 1);
    // Works on options(selectedBtnNum_), which still names the category being closed.
    hideSubButtons();
    // Reopening a finished category sets a flag that is already true, so only four different
    // categories can pass this test.
    if (std::all_of(selectedStatus_.begin(), selectedStatus_.end(), [](bool done) { return done; })) {
        if (stars_) stars_->play();
        MusicSound::doneSound();
        completeLevel();
    }
}

void Level11Screen::hideSubButtons() {
    for (const auto& option : options(selectedBtnNum_)) {
        if (!option) continue;
        // Deaf from the moment the shrink starts; they stay shown, at scale 0.
        unlisten(*option, rt::EventType::Click, kSubKey);
        scaleTo(option, kShrinkSeconds, 0);
    }
}

} // namespace cls::screens
