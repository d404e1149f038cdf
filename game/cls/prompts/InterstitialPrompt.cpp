/*
 * Runs one pop-up as a chain of callbacks. open() starts a MakerFeed; its status handler logs and
 * may hide the dialog, its reply handler settles visibility and link and starts the picture, and
 * the finished picture centres the holder. They share reply_, link_ and loader_, and each checks
 * isClosed() first, because it may arrive after the dialog has closed.
 */
#include "cls/prompts/InterstitialPrompt.h"

#include "cls/data/AppConfig.h"
#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/LogPart.h"
#include "cls/utils/Tracer.h"
#include "runtime/app/Links.h"
#include "runtime/core/Log.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace cls::prompts {
namespace {

std::string num(double v) { return utils::LogPart::formatNumber(v); }

// The stage sizes are NaN until their writer runs, and NaN would spread through the centring sums,
// so a fixed size stands in.
double stageSize(double configured, double fallback) {
    return std::isnan(configured) ? fallback : configured;
}

} // namespace

const utils::ArtTable<InterstitialPrompt>& InterstitialPrompt::art() {
    static const utils::ArtTable<InterstitialPrompt> table{
        {&InterstitialPrompt::close_, "close"},
        {&InterstitialPrompt::loading_, "loading"},
        {&InterstitialPrompt::image_mc_, "image_mc"},
    };
    return table;
}

void InterstitialPrompt::open() {
    ownGameKey_ = data::Settings::current().interstitialOwnGameKey;
    // Its download failures are not reported: the dialog waits for its 10 s.
    feed_ =
        std::make_unique<MakerFeed>(data::Settings::current().interstitialProbeUrl, "/data/getdatapop.php",
                                    MakerFeed::Handlers{
                                        .onStatus = [this](bool available) { onStatus(available); },
                                        .onReply = [this](const std::string& text) { onReply(text); },
                                        .onError = {},
                                    });
    feed_->start();
    listenButtons({close_, loading_});
    // The time counts from opening, not from the picture: a reply after 4 s leaves at most 6 s to
    // see it.
    delayedCall(kShowSeconds, [this] { close(); });
}

void InterstitialPrompt::onStatus(bool available) {
    if (isClosed()) return;
    if (!available) {
        rt::Log::line("[INTERNET]: OFF");
        // Hidden, not closed: the timer keeps running, and a later reply with status "true" shows
        // the dialog again.
        setVisible(false);
        return;
    }
    rt::Log::line("[INTERNET]: ON");
    rt::Log::line("[INTERSTITIAL]: Loading...");
}

void InterstitialPrompt::onReply(const std::string& text) {
    if (isClosed()) return;
    const std::string shown = forLogLine(text);
    rt::Log::line("[INTERSTITIAL]: Loaded!" + shown);
    rt::Log::line("[INTERSTITIAL]: Loaded!" + shown);
    reply_ = PopupReply::parse(text);
    rt::Log::line("1." + forLogLine(reply_.status));
    rt::Log::line("2." + forLogLine(reply_.picture));
    rt::Log::line("3." + forLogLine(reply_.link));
    rt::Log::line("4." + forLogLine(reply_.gameKey));
    rt::Log::line("nume:" + ownGameKey_);
    // A status other than "true" or "false" leaves the visibility as it was.
    if (reply_.status == "true") setVisible(true);
    if (reply_.status == "false") setVisible(false);
    // Comes after the status checks so that it overrides a "true", and returns before a link or
    // picture is taken from the reply.
    if (reply_.gameKey == ownGameKey_) {
        setVisible(false);
        return;
    }
    link_ = openableLink(reply_.link, "[INTERSTITIAL]:", "link");
    if (!image_mc_) return;
    // A further reply replaces the picture: the old loader leaves the holder first, so the two
    // never lie on top of each other.
    if (loader_) {
        loader_->unload();
        image_mc_->removeChild(*loader_);
    }
    loader_ = rt::make<rt::Loader>();
    loader_->setName("picture");
    image_mc_->addChild(loader_);
    loader_->load({.url = reply_.picture}, [this] { onPicture(); });
    // link_ is read at the tap, not captured; while it is empty a tap does nothing.
    listen(*loader_, rt::EventType::Click, [this](rt::Event&) {
        if (!isClosed() && !link_.empty()) (void)rt::Links::open(link_, "_blank");
    });
    if (close_) close_->setVisible(true);
    if (loading_) {
        loading_->setVisible(false);
        loading_->stop();
    }
}

// Placement waits for this point because it depends on the holder's size with the picture in it.
void InterstitialPrompt::onPicture() {
    if (isClosed() || !image_mc_) return;
    const auto& holder = image_mc_;
    rt::Log::line("[INTERSTITIAL]: holder x: " + num(holder->x()) + " y: " + num(holder->y()) +
                  " width: " + num(holder->width()) + " height: " + num(holder->height()));
    rt::Log::line("[INTERSTITIAL]: loader x: " + num(loader_->x()) + " y: " + num(loader_->y()));
    double stageWidth = stageSize(data::AppConfig::STAGE_WIDTH, 1280);
    double stageHeight = stageSize(data::AppConfig::STAGE_HEIGHT, 800);
    // On a 1280 by 800 stage a 400 by 300 holder goes to x 640 - 200 = 440 and y 400 - 150 + 50 =
    // 300, which is 50 below the middle.
    holder->setX(stageWidth / 2 - holder->width() / 2);
    holder->setY(stageHeight / 2 - holder->height() / 2 + 50);
    if (close_) {
        // Placed from the holder's new position, so it must follow the centring: at the top right
        // corner, x 440 + 400 = 840 in that example.
        close_->setPosition(holder->x() + holder->width(), holder->y());
        raiseChild(*close_);
    }
}

// The name is ignored because both wired buttons, close_ and loading_, do the same thing.
void InterstitialPrompt::onButton(std::string_view, rt::Event&) {
    sound::MusicSound::btnClickSound();
    utils::Tracer::log("[GAME]: InterstitialScreen OFF!");
    setVisible(false);
    close();
}

void InterstitialPrompt::closing() {
    // Both pointers may still be null here: loader_ is made only once a reply gets as far as its
    // picture.
    if (feed_) feed_->stop();
    if (loader_) loader_->unload();
}

} // namespace cls::prompts
