/*
 * Turns the kit's reports into analytics hits and hands them to the one client that start creates.
 * Events go through event, while trackScreen sends a page view itself; both do nothing while
 * client_ is null.
 */
#include "more_games/TrackManager.h"

#include "more_games/Z_Settings.h"
#include "runtime/core/Log.h"

namespace more_games {

void TrackManager::start(rt::Stage&, const std::string& track_id) {
    trackId_ = track_id;
    client_ = rt::Analytics::makeClient(Z_Settings::current().collectorUrl);
}

void TrackManager::event(const std::string& category, const std::string& action, const std::string& label) {
    if (!client_) return;
    client_->send({.kind = rt::AnalyticsHit::Kind::Event,
                   .property = trackId_,
                   .category = category,
                   .action = action,
                   .label = label});
}

// The game's name becomes the category, the origin the action and the location the label.
void TrackManager::trackGameAccess(const std::string& game_name, const std::string& origin_game,
                                   const std::string& location) {
    event(game_name, origin_game, location);
}

void TrackManager::trackAction(const std::string& type, const std::string& action) {
    event(type, action, "event");
}

void TrackManager::trackScreen(const std::string& screenName) {
    // Checked before the log line, so a call made before start leaves no trace there either.
    if (!client_) return;
    rt::Log::line("-- track screen: " + screenName);
    client_->send({.kind = rt::AnalyticsHit::Kind::PageView, .property = trackId_, .category = screenName});
}

void TrackManager::trackError(const std::string& msg) { event("ERROR", msg, "error"); }

} // namespace more_games
