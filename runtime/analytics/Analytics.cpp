/*
 * Turns a hit into query parameters and sends it without waiting, or, when no collector address is
 * given, has makeClient choose the client that only keeps hits in memory.
 */
#include "runtime/analytics/Analytics.h"

namespace rt {

// A page view for property "P" and category "menu" gives v=1, tid=P, t=pageview, dp=menu; its
// action and label are ignored. An event lists all three texts, even empty ones.
std::vector<QueryParam> AnalyticsCollector::query(const AnalyticsHit& hit) {
    std::vector<QueryParam> q{{"v", "1"}, {"tid", hit.property}};
    if (hit.kind == AnalyticsHit::Kind::PageView) {
        q.push_back({"t", "pageview"});
        q.push_back({"dp", hit.category});
    } else {
        q.push_back({"t", "event"});
        q.push_back({"ec", hit.category});
        q.push_back({"ea", hit.action});
        q.push_back({"el", hit.label});
    }
    return q;
}

void AnalyticsCollector::send(const AnalyticsHit& hit) {
    // Nobody waits for the answer: the hit is sent and forgotten.
    Net::getText(
        HttpRequest{.url = url_, .query = query(hit)}, [](const std::string&) {}, [](const NetError&) {})
        .detach();
}

std::shared_ptr<AnalyticsClient> Analytics::makeClient(std::string_view collectorUrl) {
    if (collectorUrl.empty()) return std::make_shared<AnalyticsRecorder>();
    return std::make_shared<AnalyticsCollector>(std::string(collectorUrl));
}

} // namespace rt
