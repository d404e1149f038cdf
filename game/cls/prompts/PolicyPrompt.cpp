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
    // Owned by the dialog: closing stops it, so a page closed within its second never appears.
    rt::Tween::delayedCall(
        kDelaySeconds, [this] { showPage(); }, owner());
}

void PolicyPrompt::showPage() {
    if (isClosed() || !stage()) return;
    webView_ = std::make_unique<rt::WebView>();
    webView_->setStage(stage());
    webView_->setViewPort(kViewPort);
    webView_->loadURL(data::Settings::current().policyUrl);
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
