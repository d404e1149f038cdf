#pragma once
// The analytics client: events (category, action, label) and page views under one property
// identifier.
//
// Nothing that names the device or the child goes out: a hit carries the property identifier,
// its kind and the caller's own texts, nothing else (no client, device or advertising identifier,
// no screen size, no language).
//
// Two clients. With a collector address, each hit is one GET of that address with the query
// v=1, tid=<property>, t=event|pageview and ec, ea, el (event) or dp (page view), sent through the
// runtime's network and forgotten (a failure is its log line only). Without one, hits are kept in
// memory for whoever reads them (tests, the headless runs). Main thread only.
#include "runtime/core/RecentList.h"
#include "runtime/net/Net.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct AnalyticsHit {
    enum class Kind { Event, PageView };
    Kind kind = Kind::Event;
    std::string property{};
    std::string category{}; // the page's name for a page view
    std::string action{};
    std::string label{};
};

class AnalyticsClient {
  public:
    virtual ~AnalyticsClient() = default;
    virtual void send(const AnalyticsHit& hit) = 0;
};

// Keeps the kMaxHits most recent hits, in order (a headless run sends them for as long as it plays).
class AnalyticsRecorder final : public AnalyticsClient {
  public:
    static constexpr std::size_t kMaxHits = 1000;

    void send(const AnalyticsHit& hit) override { hits_.add(hit); }
    const std::deque<AnalyticsHit>& hits() const { return hits_.items(); }
    void clear() { hits_.clear(); }

  private:
    RecentList<AnalyticsHit> hits_{kMaxHits};
};

// Sends every hit to the collector address (http or https).
class AnalyticsCollector final : public AnalyticsClient {
  public:
    explicit AnalyticsCollector(std::string collectorUrl) : url_(std::move(collectorUrl)) {}
    void send(const AnalyticsHit& hit) override;
    // The query one hit is sent with.
    static std::vector<QueryParam> query(const AnalyticsHit& hit);

  private:
    std::string url_;
};

class Analytics {
  public:
    // The collector client for a non-empty address, a fresh recorder otherwise.
    static std::shared_ptr<AnalyticsClient> makeClient(std::string_view collectorUrl);
};

} // namespace rt
