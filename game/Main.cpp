/*
 * Builds the application shell once the container reaches the stage, then follows the
 * application's move between foreground and background. The constructor only registers a listener;
 * start() creates the parts, and some of them call back into this object to add or remove the
 * overlay and the cross-promotion wrapper. The two stage handlers hand over to each other, so
 * after one has run only the other stays registered. A per-frame listener raises the overlay until
 * its position has settled.
 */
#include "Main.h"

#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "runtime/app/System.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

using cls::data::AppConfig;
using cls::data::Repository;
using cls::sound::MusicSound;

const std::string& Main::MoreGamesURL() { return cls::data::Settings::current().moreGamesUrl; }
const std::string& Main::MainXML() { return cls::data::Settings::current().mainXmlUrl; }

Main::Main() {
    setName("main");
    // One-shot, so leaving the stage and being added again does not build a second shell.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { start(); }, {.once = true});
}

Main::~Main() = default;

void Main::start() {
    appInfo_ = rt::make<cls::utils::AppInfo>([this] { addTracerMonitor(); });
    addChild(appInfo_);

    aneManager_ = rt::make<cls::ANEManager>();
    addChild(aneManager_);
    screenManager_ = rt::make<cls::ScreenManager>();
    addChild(screenManager_);

    // After AppInfo: the store is named after the application identifier.
    cookie_ = rt::make<cls::utils::Cookie>();
    addChild(cookie_);

    internet_ = rt::make<cls::utils::Internet>();
    addChild(internet_);

    aneManager_->initAdMob();

    screenManager_->addSplashScreen();
    addActivationHandlers();
    addEventListener(rt::EventType::EnterFrame, rt::ListenerKey(this, "raise"),
                     [this](rt::Event&) { raiseOverlay(); });
}

void Main::addTracerMonitor() {
    tracer_ = rt::make<cls::utils::Tracer>([this] { removeTraceMonitor(); });
    addChild(tracer_);
}

// Clearing the pointer makes raiseOverlay return at once and a repeated call do nothing.
void Main::removeTraceMonitor() {
    if (tracer_) removeChild(*tracer_);
    tracer_ = nullptr;
}

void Main::addXMLInfo(rt::DisplayObjectPtr MC) {
    xmlInfo_ = rt::make<cls::utils::XMLInfo>(
        std::move(MC), [this] { addCrossPromotion(); }, [] {});
    addChild(xmlInfo_);
}

void Main::addCrossPromotion() {
    crossPromo_ = rt::make<cls::utils::CrossPromo>();
    addChild(crossPromo_);
}

void Main::raiseOverlay() {
    if (!tracer_ || tracer_->parent() != this) return;
    // Settles after two frames: the remembered numbers change only here.
    if (overlayIndex_ == childCount_ - 1) return;
    // The index is read before the raise, so a move is confirmed one frame later. With six
    // children and the overlay at 1, the first frame stores 1 and 6, the second 5 and 6, and the
    // third stops early because 5 equals 6 - 1.
    overlayIndex_ = getChildIndex(*tracer_);
    childCount_ = numChildren();
    raiseChild(*tracer_);
}

// The stage may outlive this object: its handlers hold it weakly.
void Main::listenActivate(bool on) {
    rt::Stage* stage = AppConfig::STAGE_REF;
    if (!stage) return;
    if (!on) {
        // The key must match the one used for adding, or the listener stays on the stage.
        stage->removeEventListener(rt::EventType::Activate, rt::ListenerKey(this, "activate"));
        return;
    }
    std::weak_ptr<rt::DisplayObject> weak = self();
    stage->addEventListener(rt::EventType::Activate, rt::ListenerKey(this, "activate"), [weak](rt::Event&) {
        if (auto main = std::static_pointer_cast<Main>(weak.lock())) main->onActivate();
    });
}

void Main::listenDeactivate(bool on) {
    rt::Stage* stage = AppConfig::STAGE_REF;
    if (!stage) return;
    if (!on) {
        stage->removeEventListener(rt::EventType::Deactivate, rt::ListenerKey(this, "deactivate"));
        return;
    }
    std::weak_ptr<rt::DisplayObject> weak = self();
    stage->addEventListener(rt::EventType::Deactivate, rt::ListenerKey(this, "deactivate"),
                            [weak](rt::Event&) {
                                if (auto main = std::static_pointer_cast<Main>(weak.lock()))
                                    main->onDeactivate();
                            });
}

void Main::addActivationHandlers() {
    rt::Stage* stage = AppConfig::STAGE_REF;
    if (!stage) return;
    // A type that already has a listener on the stage is skipped, so a second call adds nothing.
    if (!stage->hasEventListener(rt::EventType::Activate)) listenActivate(true);
    if (!stage->hasEventListener(rt::EventType::Deactivate)) listenDeactivate(true);
}

void Main::onDeactivate() {
    rt::Log::line("[GAME]: Game Deactivated!");
    // Both handlers are registered at the start, so either event may come first; from then on they
    // alternate.
    listenActivate(true);
    listenDeactivate(false);
    rt::System::setKeepAwake(false);
    if (Repository::soundStatus) MusicSound::SetVolume(0);
}

void Main::onActivate() {
    rt::Log::line("[GAME]: Game Activated!");
    listenActivate(false);
    listenDeactivate(true);
    rt::System::setKeepAwake(true);
    if (Repository::soundStatus) MusicSound::SetVolume(0.5);
}
