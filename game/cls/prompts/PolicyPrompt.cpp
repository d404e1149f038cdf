#include "cls/prompts/PolicyPrompt.h"

#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"

namespace cls::prompts {

const utils::ArtTable<PolicyPrompt>& PolicyPrompt::art() {
    static const utils::ArtTable<PolicyPrompt> table{{&PolicyPrompt::close_btn_, "close_btn"}};
    return table;
}

PolicyPrompt::~PolicyPrompt() { disposeWebView(); }

void PolicyPrompt::open() {
    listenButtons({close_btn_});
    // However the dialog leaves the stage, its page goes with it: a web view sits above everything.
    (void)addEventListener(rt::EventType::RemovedFromStage, [this](rt::Event&) { disposeWebView(); });
    (void)addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { followTop(); });
    // Owned by the dialog: closing stops it, so a page closed within its second never appears.
    delayedCall(kDelaySeconds, [this] { showPage(); });
}

void PolicyPrompt::showPage() {
    if (isClosed() || !stage()) return;
    webView_ = std::make_unique<rt::WebView>();
    webView_->setStage(stage());
    webView_->setViewPort(kViewPort);
    webView_->loadURL(data::Settings::current().policyUrl);
    followTop();
}

// Above everything on the stage, the page would cover a dialog opened over this one (the exit
// dialog, by Back) and put its buttons out of reach: it shows only while this dialog is on top.
void PolicyPrompt::followTop() {
    if (!webView_) return;
    const rt::Container* holder = parent();
    const bool onTop = holder && holder->getChildAt(holder->numChildren() - 1).get() == this;
    if (onTop == webView_->viewPort().has_value()) return;
    webView_->setViewPort(onTop ? std::optional<rt::Rect>(kViewPort) : std::nullopt);
}

void PolicyPrompt::onButton(std::string_view, rt::Event&) {
    sound::MusicSound::btnClickSound();
    close();
    openOther();
}

void PolicyPrompt::closing() { disposeWebView(); }

void PolicyPrompt::disposeWebView() {
    if (!webView_) return;
    webView_->setStage(nullptr);
    webView_->setViewPort(std::nullopt);
    webView_->dispose();
    webView_.reset();
}

} // namespace cls::prompts
