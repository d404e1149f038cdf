/*
 * Runs a level screen from start to exit around whatever game a subclass adds. start() prepares
 * the step handlers, the art and the row, then passes control to startLevel(). From there step_
 * drives play: its value picks the handler that callStep, wireStep and unwireStep look up by name.
 * Play ends through a button of the row, or through completeLevel or completeNow, which both lead
 * to finishLevel. The shared completion_ state decides which of these exits still counts. Leaving
 * releases the screen through destroyParent before its successor is added.
 */
#include "cls/screens/LevelShell.h"

#include "cls/data/Repository.h"
#include "cls/utils/Glitter.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Use.h"
#include "runtime/tween/Tween.h"

#include <array>
#include <cmath>

namespace cls::screens {
namespace {

using data::Repository;

} // namespace

// The base class is initialised first, so its list copies the callbacks before std::move empties
// them. buttonRow_ then reads callbacks_, which is declared ahead of it in the class and has to
// stay there.
LevelShell::LevelShell(const Setup& setup, LevelCallbacks callbacks)
    : Placeholder(std::string(setup.className),
                  {callbacks.addTitleScreen, callbacks.addLevelScreen, callbacks.addPreloadingPrompt,
                   callbacks.addMoreGamesPrompt, callbacks.addExitPrompt, callbacks.addInterstitialPrompt,
                   callbacks.addRatePrompt, callbacks.destroyParent, callbacks.nextLevel}),
      callbacks_(std::move(callbacks)), buttonRow_(callbacks_.addMoreGamesPrompt, callbacks_.addRatePrompt),
      step_(setup.firstStep) {
    levelNumber_ = static_cast<int>(utils::Use::getNumber(currentClassName()));
    buttonRow_.add("home_btn", [this](rt::Event&) { destroyScreen(); });
    buttonRow_.add("nextlvl_btn", [this](rt::Event&) { nextLevel(); });
}

const utils::ArtTable<LevelShell>& LevelShell::shellArt() {
    using L = LevelShell;
    static const utils::ArtTable<L> table{
        {&L::homeBtn_, "home_btn"},
        {&L::moregamesBtn_, "moregames_btn"},
        {&L::logoBtn_, "logo_btn"},
        {&L::soundBtn_, "sound_btn"},
        {&L::nextlvlBtn_, "nextlvl_btn"},
        {&L::rateBtn_, "rate_btn"},
        {&L::ad_, "ad"},
        {&L::hint_, "hint", utils::Art::Optional},
    };
    return table;
}

std::array<rt::MovieClipPtr, 6> LevelShell::row() const {
    // The order shows in startDrag, which raises the buttons one after another and so leaves
    // rateBtn_ topmost.
    return {homeBtn_, moregamesBtn_, logoBtn_, soundBtn_, nextlvlBtn_, rateBtn_};
}

LevelShell::~LevelShell() = default;

bool LevelShell::recordsVariant(int n) { return n == 1 || n == 2 || n == 5 || n == 6 || n == 7; }

// Built on recordsVariant, so a level that records a variant also counts as completed: 5 passes
// both tests, 10 only this one, 4 neither.
bool LevelShell::recordsCompletion(int n) { return recordsVariant(n) || n == 3 || n == 10 || n == 11; }

// ---- start-up ----

void LevelShell::start() {
    utils::Transition::resume();
    if (levelNumber_ == 0) Repository::currentLevel = 0;
    Repository::currentScreen = currentClassName();
    // Has to precede startLevel: a level may call beginStep there, and a step whose name is not
    // registered yet is skipped with nothing but a false result.
    registerSteps();
    shellArt().bind(*this);
    bindLevelArt();
    addButtonsEvents();
    setSoundState();
    if (hint_) utils::Use::buttonStatus(*hint_, false, false);
    startLevel();
    if (ad_) utils::Use::hide(*ad_);
}

void LevelShell::startLevel() {
    hideItems();
    showItems();
}

void LevelShell::addButtonsEvents() {
    // Copies the pointers as they are now, so the art must already be bound.
    const auto buttons = row();
    // The covering half of a completion is on its way to finishLevel: nothing may change under it.
    buttonRow_.listen(connections(), {buttons.begin(), buttons.end()}, [this] {
        // Evaluated when asked, not when wired. Pending is not listed, so the player can still
        // leave during the wait.
        return completion_ == Completion::Covering || completion_ == Completion::Done;
    });
    connections() += utils::Glitter::listen(*this);
}

void LevelShell::setSoundState() {
    if (soundBtn_) soundBtn_->gotoAndStop(Repository::soundStatus ? 1 : 2);
}

// ---- the row ----

void LevelShell::nextLevel() {
    if (!callbacks_.nextLevel) {
        destroyScreen();
        return;
    }
    // Running tweens and delayed calls go on into the next level but for this one's own (its pending
    // completion among them): taking it off stops those and unwires everything, the row included.
    completion_ = Completion::None;
    // callbacks_ belongs to this object and is used again after destroyParent, so the object has
    // to outlive that call.
    auto keep = self();
    if (callbacks_.destroyParent) callbacks_.destroyParent();
    callbacks_.nextLevel();
}

void LevelShell::destroyScreen() {
    // The manager lets go of this screen in destroyParent; stay alive to the end of the hand-over.
    auto keep = self();
    rt::Tween::killAll(levelNumber_ == 0);
    // Only an unfinished wait is reset. Coming from finishLevel the state is Done and stays Done,
    // which makes a later completion call return at once.
    if (completion_ == Completion::Pending) completion_ = Completion::None;
    if (callbacks_.destroyParent) callbacks_.destroyParent(); // unwires everything, the row included
    if (levelNumber_ == 12) {
        if (callbacks_.addTitleScreen) callbacks_.addTitleScreen();
    } else if (callbacks_.addLevelScreen) {
        callbacks_.addLevelScreen();
    }
}

// ---- step machine ----

std::string LevelShell::stepName(std::string_view prefix) const {
    return std::string(prefix) + std::to_string(step_);
}

void LevelShell::addStepHandler(std::string name, StepHandler handler) {
    handlers_[std::move(name)] = std::move(handler);
}

bool LevelShell::callStep(std::string_view prefix) {
    rt::Event call("call");
    return callStep(prefix, call);
}

bool LevelShell::callStep(std::string_view prefix, rt::Event& event) {
    // The key is built before the handler runs, so a handler that calls nextStep() does not
    // disturb this lookup.
    auto it = handlers_.find(stepName(prefix));
    if (it == handlers_.end()) return false;
    // A copy: the handler may replace itself in the registry.
    StepHandler handler = it->second;
    handler(event);
    return true;
}

void LevelShell::nextStep() {
    // The number moves on even when nothing is registered for it: from step 2 without a
    // "beginStep3", step_ becomes 3 and no handler runs.
    ++step_;
    beginStep();
}

bool LevelShell::wireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix) {
    std::string name = stepName(prefix);
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    // The name is both registry key and listener name, which lets unwireStep find the listener by
    // rebuilding it.
    listen(target, type, name, it->second);
    return true;
}

bool LevelShell::unwireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix) {
    return unlisten(target, type, stepName(prefix));
}

// ---- drag rule ----

bool LevelShell::startDrag(rt::DisplayObject& dragged, bool raise, std::string_view movePrefix) {
    utils::Use::show(dragged);
    // A piece nested inside another clip is not a child of the screen, so it keeps its depth.
    if (raise && dragged.parent() == this) {
        raiseChild(dragged);
        // The dragged piece follows every move of the finger, so on top of the row it would sit
        // under each touch and the row (home above all) could not be pressed until it was dropped.
        for (const auto& b : row())
            if (b) raiseChild(*b);
    }
    return wireStep(*this, rt::EventType::MouseMove, movePrefix);
}

void LevelShell::followPointer(rt::DisplayObject& dragged, const rt::Event& move, PointerSpace space) const {
    auto* m = dynamic_cast<const rt::MouseEvent*>(&move);
    // A handler run by callStep without an event gets a plain rt::Event, which has no coordinates;
    // the piece then stays where it is.
    if (!m) return;
    rt::Point p{m->stageX, m->stageY};
    if (space == PointerSpace::Screen) p = globalToLocal(p);
    dragged.setPosition(p.x, p.y);
}

bool LevelShell::dropWhenOver(const rt::DisplayObject& dragged, const rt::DisplayObject& target,
                              std::string_view movePrefix) {
    if (!dragged.hitTestObject(target)) return false;
    // Unwiring here, before the caller can advance step_, keeps the name equal to the one
    // startDrag wired.
    unwireStep(*this, rt::EventType::MouseMove, movePrefix);
    return true;
}

const rt::DisplayObject& LevelShell::hitPart(const rt::DisplayObject& object) {
    if (auto* c = dynamic_cast<const rt::Container*>(&object))
        if (auto zone = c->getChildByName("hitZone")) return *zone;
    return object;
}

// ---- hint pointer ----

void LevelShell::pointHint(const rt::DisplayObject& at, HintPlacement placement) {
    if (!hint_) return;
    if (placement == HintPlacement::Local) {
        utils::Use::move(hint_, &at);
    } else if (placement == HintPlacement::Global) {
        utils::Use::moveLocalToGlobal(hint_, &at);
    } else {
        // A box at x 100 with width 40 puts the hint's x at 120.
        const rt::Rect box = at.getBounds();
        utils::Use::show(*hint_);
        tweenSet(hint_, {{"x", box.x + box.width / 2}, {"y", box.y + box.height / 2}});
    }
    raiseChild(*hint_);
}

void LevelShell::hideHint() {
    if (hint_) utils::Use::hide(*hint_);
}

// ---- completion ----

void LevelShell::completeLevel(double delay) {
    if (completion_ != Completion::None) return;
    completion_ = Completion::Pending;
    pendingCompletion_ = delayedCall(delay, [this] {
        // nextLevel may have reset the state during the wait, and then the covering half must not
        // start.
        if (completion_ != Completion::Pending) return;
        completion_ = Completion::Covering;
        utils::Transition::show([this] { finishLevel(); }, owner());
    });
}

void LevelShell::completeNow() {
    if (completion_ == Completion::Covering || completion_ == Completion::Done) return;
    pendingCompletion_.kill();
    finishLevel();
}

void LevelShell::finishLevel() {
    if (completion_ == Completion::Done) return;
    // Set before leaving, so a second arrival returns at the guard above.
    completion_ = Completion::Done;
    const int n = levelNumber_;
    auto& frames = Repository::framePosArray;
    // selectedItem_ is NaN until a level sets it, and converting NaN to int is undefined, so an
    // unset choice leaves the entry alone. The size test means that level 7 needs at least eight
    // entries.
    if (recordsVariant(n) && n < static_cast<int>(frames.size()) && !std::isnan(selectedItem_))
        frames[static_cast<std::size_t>(n)] = static_cast<int>(selectedItem_);
    if (recordsCompletion(n)) {
        // Written before destroyScreen, so the record is already in place when the next screen is
        // added.
        Repository::levelCompletedStatus(n) = true;
        Repository::completedLevels += 1;
    }
    destroyScreen();
}

} // namespace cls::screens
