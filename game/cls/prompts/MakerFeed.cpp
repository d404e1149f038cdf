/*
 * Chains a reachability monitor to a text download: the monitor's callback runs onStatus, which
 * builds the address from the current settings and passes the result to whichever handlers the
 * owner supplied.
 */
#include "cls/prompts/MakerFeed.h"

#include "cls/data/Settings.h"

namespace cls::prompts {

MakerFeed::MakerFeed(std::string probeUrl, std::string scriptPath, Handlers handlers)
    : scriptPath_(std::move(scriptPath)), handlers_(std::move(handlers)) {
    // The monitor lives in the feed, so `this` outlives its reports.
    monitor_ =
        std::make_unique<rt::ReachabilityMonitor>(rt::ReachabilityOptions{.probeUrl = std::move(probeUrl)},
                                                  [this](bool available) { onStatus(available); });
}

void MakerFeed::start() { monitor_->start(); }

void MakerFeed::stop() {
    monitor_->stop();
    download_.cancel();
}

void MakerFeed::onStatus(bool available) {
    if (handlers_.onStatus) handlers_.onStatus(available);
    // The handler just called may have stopped the feed, so the monitor is asked again: a download
    // begun now would come after the cancel in stop() and outlive it.
    if (!available || !monitor_->isRunning()) return;
    const auto& settings = data::Settings::current();
    download_ = rt::Net::getText(
        {.url = settings.makerHost + scriptPath_, .query = {{"game", settings.makerGameKey}}},
        [this](const std::string& text) {
            if (handlers_.onReply) handlers_.onReply(text);
        },
        [this](const rt::NetError& error) {
            if (handlers_.onError) handlers_.onError(error);
        });
}

} // namespace cls::prompts
