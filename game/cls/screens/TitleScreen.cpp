/*
 * Presents the title: a character travels to a pair of doors, snow falls, and buttons open prompts
 * or start play. start() binds the art first, because the button wiring and the intro work on the
 * bound pointers. The intro is a chain of tweens in which the completion of one stage starts the
 * next, while the snow runs beside it on a frame listener and a timer. leave() blocks further
 * clicks, stops both and hands over to the level screen. The Back key handlers live in a bag
 * outside the object and are not removed by leaving.
 */
#include "cls/screens/TitleScreen.h"

#include "cls/ane/AdMobClass.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Glitter.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/Transition.h"
#include "cls/utils/Tweens.h"
#include "cls/utils/Updater.h"
#include "cls/utils/Use.h"
#include "runtime/app/Application.h"
#include "runtime/core/Random.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace cls::screens {
namespace {

using data::Repository;
using sound::MusicSound;

// Every key handler a title registered, so a new run can take them off again.
rt::ConnectionBag& backKeys() {
    // One bag shared by all titles, since the handlers sit on the application and not on a screen.
    static rt::ConnectionBag keys;
    return keys;
}

double stageWidth(const rt::DisplayObject& on) {
    // A screen that is not on a stage falls back to the shared stage, and without that to a fixed
    // width.
    const rt::Stage* s = on.stage() ? on.stage() : Repository::STAGE_REF;
    return s ? s->stageWidth() : 1280;
}

double stageHeight(const rt::DisplayObject& on) {
    const rt::Stage* s = on.stage() ? on.stage() : Repository::STAGE_REF;
    return s ? s->stageHeight() : 800;
}

} // namespace

TitleScreen::TitleScreen(Callback addLevelScreen, Callback addMoreGamesPrompt, Callback addExitPrompt,
                         Callback addPrivacyPrompt, Callback addRatePrompt, Callback addPrivacyOneTimePrompt,
                         Callback addInterstitialPrompt, Callback destroyParent)
    : Placeholder("TitleScreen",
                  {addLevelScreen, addMoreGamesPrompt, addExitPrompt, addPrivacyPrompt, addRatePrompt,
                   addPrivacyOneTimePrompt, std::move(addInterstitialPrompt), destroyParent}),
      addLevelScreen_(std::move(addLevelScreen)), addMoreGamesPrompt_(std::move(addMoreGamesPrompt)),
      addExitPrompt_(std::move(addExitPrompt)), addPrivacyPrompt_(std::move(addPrivacyPrompt)),
      addRatePrompt_(std::move(addRatePrompt)), addPrivacyOneTimePrompt_(std::move(addPrivacyOneTimePrompt)),
      destroyParent_(std::move(destroyParent)) {}

TitleScreen::~TitleScreen() = default;

const utils::ArtTable<TitleScreen>& TitleScreen::art() {
    using T = TitleScreen;
    static const utils::ArtTable<T> table{
        {&T::character_, "character"},        {&T::mouth_, "character.head.head.mouth"},
        {&T::legs_, "character.legs"},        {&T::cos_, "character.cos"},
        {&T::wheels_, "character.roata#", 1}, {&T::door1_, "bg.doors.door1"},
        {&T::door2_, "bg.doors.door2"},       {&T::playBtn_, "play_btn"},
        {&T::moregamesBtn_, "moregames_btn"}, {&T::logoBtn_, "logo_btn"},
        {&T::soundBtn_, "sound_btn"},         {&T::exitBtn_, "exit_btn"},
        {&T::policyBtn_, "policy_btn"},       {&T::rateBtn_, "rate_btn"},
    };
    return table;
}

void TitleScreen::start() {
    utils::Transition::resume();
    Repository::currentScreen = "TitleScreen";
    art().bind(*this);

    addExitPromptBackBtn();
    addButtonsEvents();

    if (Repository::soundStatus) {
        MusicSound::addMusic();
        if (soundBtn_) soundBtn_->gotoAndStop(1);
    } else if (soundBtn_) {
        soundBtn_->gotoAndStop(2);
    }

    startIntro();
    Snow(2, 20);

    // Lies above the title, whose intro, snow and music go on beneath it.
    if (!data::AppConfig::privacyOneTimeClickedStatus && addPrivacyOneTimePrompt_) addPrivacyOneTimePrompt_();

    // The ad service is never started, so this changes nothing.
    ane::AdMobClass::toggleBanner(false);
}

// ---- the Back key ----

void TitleScreen::addExitPromptBackBtn() {
    // The handler can outlive this screen, so it captures no `this`, only a copy of the callback
    // and a weak pointer to the parent. With no parent the pointer stays empty, counts as expired,
    // and the handler does nothing.
    std::weak_ptr<rt::DisplayObject> manager;
    if (parent()) manager = parent()->self();
    backKeys() += rt::Application::instance().addEventListener(
        rt::EventType::KeyDown, [manager, addExitPrompt = addExitPrompt_](rt::Event& e) {
            if (manager.expired()) return;
            // Comes before the tests below, so the default action is suppressed for every key
            // while the manager lives, also when Back opens nothing because the exit prompt is
            // already up.
            e.preventDefault();
            auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
            if (!key || key->keyCode != rt::KeyCode::Back || Repository::exitPromptStatus) return;
            // The update notice covers the whole stage, the exit dialog included: the child would
            // see nothing happen and then find the dialog after answering. Back waits for the answer.
            if (utils::Updater::holder()) return;
            if (addExitPrompt) addExitPrompt();
        });
}

// leave() does not call this, so until it is called the handlers of earlier titles stay registered
// beside a new one.
void TitleScreen::removeBackKeyHandlers() { backKeys().disconnectAll(); }

// ---- buttons ----

void TitleScreen::addButtonsEvents() {
    for (const rt::DisplayObjectPtr& button : std::initializer_list<rt::DisplayObjectPtr>{
             playBtn_, moregamesBtn_, logoBtn_, soundBtn_, exitBtn_, policyBtn_, rateBtn_})
        if (button) listen(*button, rt::EventType::Click, [this](rt::Event& e) { onBtnClicked(e); });
    connections() += utils::Glitter::listen(*this);
}

void TitleScreen::onBtnClicked(rt::Event& event) {
    // currentTarget is the object the listener was added to, so a click on something nested in a
    // button still yields the button's own name.
    auto* button = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
    // leaving_ keeps a second click from starting another hand-over.
    if (!button || leaving_) return;
    const std::string& name = button->name();
    if (name == "play_btn") {
        leave();
    } else if (name == "moregames_btn" || name == "logo_btn") {
        if (addMoreGamesPrompt_) addMoreGamesPrompt_();
    } else if (name == "sound_btn") {
        MusicSound::changeSoundState(event);
    } else if (name == "exit_btn") {
        if (addExitPrompt_) addExitPrompt_();
    } else if (name == "policy_btn") {
        if (addPrivacyPrompt_) addPrivacyPrompt_();
    } else if (name == "rate_btn") {
        if (addRatePrompt_) addRatePrompt_();
    }
}

// ---- intro ----

void TitleScreen::startIntro() {
    if (playBtn_) tweenSet(playBtn_, {{"scaleX", 0}, {"scaleY", 0}});
    if (!character_) return;

    // The position set in the art is where the first walk ends, so it has to be read before the
    // character is moved away from it.
    double homeX = character_->x();
    character_->setX(homeX + kWalkIn);
    // The walk takes 5 s and the approach to the doors 1 s, so atTheDoors() runs about 6 s after
    // the start.
    tweenTo(character_, 5, {{"x", homeX}},
            {.onStart = [] { MusicSound::walkingSound(3); },
             .onComplete =
                 [this] {
                     tweenTo(character_, 1, {{"x", kDoorX}, {"y", kDoorY}},
                             {.onComplete = [this] { atTheDoors(); }});
                 }});
}

void TitleScreen::atTheDoors() {
    MusicSound::stopWalkingSound();
    if (auto mouth = mouth_)
        tweenTo(mouth, 0.1, {{"scaleX", 0.7}, {"scaleY", 0.55}}, {.onComplete = [this, mouth] {
                    tweenTo(mouth, 0.5, {{"scaleX", 1}, {"scaleY", 1}});
                }});
    // The walk is over, so the moving parts are parked on their first frame.
    for (const auto& part : {legs_, cos_, wheels_[0], wheels_[1], wheels_[2], wheels_[3]})
        if (part) part->gotoAndStop(1);

    if (door1_) tweenTo(door1_, 3, {{"x", rt::by(-200)}});
    if (!door2_) return;
    // A weak pointer, so the pending callback does not keep the button alive and skips it once it
    // is gone.
    std::weak_ptr<rt::DisplayObject> play = playBtn_;
    // The doors slide 200 units apart relative to where they stand. The play button waits for this
    // one, which takes 2.5 s, so it starts to pulse while door1_ still has half a second to go.
    tweenTo(door2_, 2.5, {{"x", rt::by(200)}},
            {.onStart = [] { MusicSound::doorsSound(); },
             .onComplete =
                 [play] {
                     if (auto p = play.lock()) utils::Tweens::pulseObj(p);
                 }});
}

// ---- snow ----

void TitleScreen::Snow(double speed, int flakesNumber) {
    for (int i = 0; i < flakesNumber; ++i) {
        auto flake = utils::AssetLibrary::get().create("stea2");
        // Every pass asks for the same art, so one failure ends the loop; flakes already made are
        // kept.
        if (!flake) break;
        Flake f;
        f.clip = flake;
        // With speed 2 and a random value from 0 to 1 this gives 0.5 to 2.5, to which fall() adds
        // 10 in each frame.
        f.vel = rt::Random::next() * speed + 0.5;
        // The floor yields 0 or 1 for a random value below 1, so a flake drifts by either -0.5 or
        // 0.5 and never hangs straight.
        f.xSpeed = std::floor(rt::Random::next() * 2) - 0.5;
        double scale = rt::Random::next() + 0.3;
        flake->setScaleX(scale);
        flake->setScaleY(scale);
        flake->setX(rt::Random::next() * stageWidth(*this));
        // On a stage 800 high the flakes start between -1000 and -200, out of sight above the top
        // edge, and drift in spread out over time.
        flake->setY(rt::Random::next() * stageHeight(*this) - 1000);
        // The flakes are added above the buttons and would otherwise take the clicks meant for
        // them.
        utils::Use::buttonStatus(*flake, false, false);
        addChild(flake);
        flakesVector_.push_back(std::move(f));
    }
    // The connection is kept so that stopSnow() can cut it before the screen goes.
    snowFall_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { fall(); });
    timer_.setOnTick([this] { changeMovement(); });
    timer_.start();
}

void TitleScreen::fall() {
    double width = stageWidth(*this);
    double height = stageHeight(*this);
    for (auto& f : flakesVector_) {
        f.clip->setX(f.clip->x() + f.xSpeed);
        f.clip->setY(f.clip->y() + f.vel + 10);
        // A flake past the bottom edge is reused: it gets a new random x and is put its own height
        // above the top, so it slides in and does not pop up.
        if (f.clip->y() > height) {
            f.clip->setX(rt::Random::next() * width);
            f.clip->setY(-f.clip->height());
        }
    }
}

void TitleScreen::changeMovement() {
    // Flipping the sign on each tick makes the flakes sway, while the size of the drift stays 0.5.
    for (auto& f : flakesVector_) f.xSpeed *= -1;
}

void TitleScreen::stopSnow() {
    snowFall_.disconnect();
    // Drops the callback, which holds a bare `this`, along with stopping the timer.
    timer_.setOnTick({});
    timer_.stop();
}

// ---- leaving ----

void TitleScreen::leave() {
    // The manager lets go of this screen in destroyParent; stay alive to the end of the hand-over.
    auto keep = self();
    leaving_ = true;
    utils::Tracer::log("[TRACE]:", " Destroy  ", "TitleScreen");
    MusicSound::yeySound();
    stopSnow();
    // The intro's callbacks use this object, so they are stopped before it is released, and before
    // addLevelScreen_ so that tweens of the new screen are not hit.
    rt::Tween::killAll();
    if (destroyParent_) destroyParent_(); // unwires the buttons
    if (addLevelScreen_) addLevelScreen_();
}

} // namespace cls::screens
