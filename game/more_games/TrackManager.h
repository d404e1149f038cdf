#pragma once
// Every view and press of the kit, reported to the analytics client. Before start every call does
// nothing; the kit never learns whether a hit was delivered.
#include "runtime/analytics/Analytics.h"
#include "runtime/display/Stage.h"

#include <memory>
#include <string>

namespace more_games {

class TrackManager {
  public:
    // The client of Z_Settings' collector address (kept in memory when there is none).
    void start(rt::Stage& stage, const std::string& track_id);

    void trackGameAccess(const std::string& game_name, const std::string& origin_game,
                         const std::string& location);
    void trackAction(const std::string& type, const std::string& action);
    void trackScreen(const std::string& screenName);
    void trackError(const std::string& msg);

    // Null before start.
    const std::shared_ptr<rt::AnalyticsClient>& client() const { return client_; }

  private:
    void event(const std::string& category, const std::string& action, const std::string& label);

    std::shared_ptr<rt::AnalyticsClient> client_;
    std::string trackId_;
};

} // namespace more_games
