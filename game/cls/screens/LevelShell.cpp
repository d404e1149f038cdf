#include "cls/screens/LevelShell.h"

#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/Glitter.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Use.h"
#include "runtime/tween/Tween.h"

#include <array>
#include <cmath>

namespace cls::screens {
namespace {

using data::Repository;

constexpr std::array<const char*, 6> kRow = {"home_btn",  "moregames_btn", "logo_btn",
                                             "sound_btn", "nextlvl_btn",   "rate_btn"};

} // namespace

LevelShell::LevelShell(std::string className, Callback addTitleScreen, Callback addLevelScreen,
                       Callback addPreloadingPrompt, Callback addMoreGamesPrompt, Callback addExitPrompt,
                       Callback addInterstitialPrompt, Callback addRatePrompt, Callback destroyParent,
                       Callback nextLevel)
    : Placeholder(std::move(className),
                  {addTitleScreen, addLevelScreen, std::move(addPreloadingPrompt), addMoreGamesPrompt,
                   std::move(addExitPrompt), std::move(addInterstitialPrompt), addRatePrompt, destroyParent,
                   nextLevel}),
      addTitleScreen_(std::move(addTitleScreen)), addLevelScreen_(std::move(addLevelScreen)),
      addMoreGamesPrompt_(std::move(addMoreGamesPrompt)), addRatePrompt_(std::move(addRatePrompt)),
      destroyParent_(std::move(destroyParent)), nextLevel_(std::move(nextLevel)) {
    levelNumber_ = static_cast<int>(utils::Use::getNumber(currentClassName()));
}

LevelShell::~LevelShell() = default;

bool LevelShell::recordsVariant(int n) { return n == 1 || n == 2 || n == 5 || n == 6 || n == 7; }

bool LevelShell::recordsCompletion(int n) { return recordsVariant(n) || n == 3 || n == 10 || n == 11; }

rt::MovieClipPtr LevelShell::button(std::string_view name) const { return childAs<rt::MovieClip>(name); }

// ---- start-up ----

void LevelShell::start() {
    utils::Transition::resume();
    if (levelNumber_ == 0) Repository::currentLevel = 0;
    Repository::currentScreen = currentClassName();
    addButtonsEvents();
    setSoundState();
    if (auto hint = getChildByName("hint")) utils::Use::buttonStatus(*hint, false, false);
    startLevel();
    if (auto ad = getChildByName("ad")) utils::Use::hide(*ad);
}

void LevelShell::startLevel() {
    hideItems();
    showItems();
}

void LevelShell::addButtonsEvents() {
    for (const char* name : kRow)
        if (auto b = getChildByName(name))
            listen(*b, rt::EventType::Click, [this](rt::Event& e) { onBtnClicked(e); });
    connections() += utils::Glitter::listen(*this);
}

void LevelShell::setSoundState() {
    if (auto sound = button("sound_btn")) sound->gotoAndStop(Repository::soundStatus ? 1 : 2);
}

// ---- the row ----

void LevelShell::onBtnClicked(rt::Event& event) {
    auto* b = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    if (!b) return;
    // The covering half of a completion is on its way to finishLevel: nothing may change under it.
    if (completion_ == Completion::Covering || completion_ == Completion::Done) return;
    const std::string& name = b->name();
    if (name == "home_btn") {
        destroyScreen();
    } else if (name == "moregames_btn" || name == "logo_btn") {
        if (addMoreGamesPrompt_) addMoreGamesPrompt_();
    } else if (name == "sound_btn") {
        sound::MusicSound::changeSoundState(event);
    } else if (name == "nextlvl_btn") {
        nextLevel();
    } else if (name == "rate_btn") {
        if (addRatePrompt_) addRatePrompt_();
    }
}

void LevelShell::nextLevel() {
    if (!nextLevel_) {
        destroyScreen();
        return;
    }
    // Running tweens and delayed calls go on into the next level; only a pending completion of this
    // one must not.
    pendingCompletion_.kill();
    completion_ = Completion::None;
    auto keep = self();
    if (destroyParent_) destroyParent_(); // unwires everything, the row included
    nextLevel_();
}

void LevelShell::destroyScreen() {
    // The manager lets go of this screen in destroyParent; stay alive to the end of the hand-over.
    auto keep = self();
    rt::Tween::killAll(levelNumber_ == 0);
    if (completion_ == Completion::Pending) completion_ = Completion::None;
    if (destroyParent_) destroyParent_(); // unwires everything, the row included
    if (levelNumber_ == 12) {
        if (addTitleScreen_) addTitleScreen_();
    } else if (addLevelScreen_) {
        addLevelScreen_();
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
    auto it = handlers_.find(stepName(prefix));
    if (it == handlers_.end()) return false;
    // A copy: the handler may replace itself in the registry.
    StepHandler handler = it->second;
    handler(event);
    return true;
}

void LevelShell::nextStep() {
    ++step_;
    beginStep();
}

bool LevelShell::wireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix) {
    std::string name = stepName(prefix);
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    listen(target, type, name, it->second);
    return true;
}

bool LevelShell::unwireStep(rt::EventDispatcher& target, std::string_view type, std::string_view prefix) {
    return unlisten(target, type, stepName(prefix));
}

// ---- drag rule ----

bool LevelShell::startDrag(rt::DisplayObject& dragged, bool raise, std::string_view movePrefix) {
    utils::Use::show(dragged);
    if (raise && dragged.parent() == this) setChildIndex(dragged, numChildren() - 1);
    return wireStep(*this, rt::EventType::MouseMove, movePrefix);
}

void LevelShell::followPointer(rt::DisplayObject& dragged, const rt::Event& move, PointerSpace space) const {
    auto* m = dynamic_cast<const rt::MouseEvent*>(&move);
    if (!m) return;
    rt::Point p{m->stageX, m->stageY};
    if (space == PointerSpace::Screen) p = globalToLocal(p);
    dragged.setPosition(p.x, p.y);
}

bool LevelShell::dropWhenOver(const rt::DisplayObject& dragged, const rt::DisplayObject& target,
                              std::string_view movePrefix) {
    if (!dragged.hitTestObject(target)) return false;
    unwireStep(*this, rt::EventType::MouseMove, movePrefix);
    return true;
}

const rt::DisplayObject& LevelShell::hitPart(const rt::DisplayObject& object) {
    if (auto* c = dynamic_cast<const rt::Container*>(&object))
        if (auto zone = c->getChildByName("hitZone")) return *zone;
    return object;
}

// ---- hint pointer ----

void LevelShell::pointHint(const rt::DisplayObject& at, HintPlacement placement, bool raise) {
    auto hint = getChildByName("hint");
    if (!hint) return;
    if (placement == HintPlacement::Local)
        utils::Use::move(hint, &at);
    else
        utils::Use::moveLocalToGlobal(hint, &at);
    if (raise) setChildIndex(*hint, numChildren() - 1);
}

void LevelShell::hideHint() {
    if (auto hint = getChildByName("hint")) utils::Use::hide(*hint);
}

// ---- completion ----

void LevelShell::completeLevel(double delay) {
    if (completion_ != Completion::None) return;
    completion_ = Completion::Pending;
    pendingCompletion_ = rt::Tween::delayedCall(
        delay,
        [this] {
            if (completion_ != Completion::Pending) return;
            completion_ = Completion::Covering;
            utils::Transition::show([this] { finishLevel(); }, owner());
        },
        owner());
}

void LevelShell::completeNow() {
    if (completion_ == Completion::Covering || completion_ == Completion::Done) return;
    pendingCompletion_.kill();
    finishLevel();
}

void LevelShell::finishLevel() {
    if (completion_ == Completion::Done) return;
    completion_ = Completion::Done;
    const int n = levelNumber_;
    auto& frames = Repository::framePosArray;
    if (recordsVariant(n) && n < static_cast<int>(frames.size()) && !std::isnan(selectedItem_))
        frames[static_cast<std::size_t>(n)] = static_cast<int>(selectedItem_);
    if (recordsCompletion(n)) {
        Repository::levelCompletedStatus(n) = true;
        Repository::completedLevels += 1;
    }
    destroyScreen();
}

} // namespace cls::screens
