#pragma once
// HTTP downloads that never block: text, XML documents, PNG/JPEG images, and reachability probes.
//
// Main thread only. A request starts when asked for, but moves only inside Net::update(), which the
// frame loop calls once per frame at the "network completions" point of the frame; every callback
// runs from there, and never from inside the call that started the request (a bad address too is
// reported on the next update). Exactly one of a request's two callbacks runs, once, unless the
// request is cancelled first: then neither runs. Callbacks may start, cancel or drop any request,
// their own included.
//
// Every failure reaches the error callback as a NetError and writes one log line,
// "[RUNTIME]: download failed <url>: <message>" (probes excepted: see probe()). An HTTP status of
// 400 or more is a failure; redirects are followed (at most 5, http and https only). TLS
// certificates and host names are always verified.
//
// This machine only (the default of a headless runtime, see setThisMachineOnly): every request and
// every redirect must name the host 127.0.0.1 (never proxied), checked before anything is sent or
// resolved; anything else fails as unreachable. So a test's or a headless run's server cannot
// send the game elsewhere.
#include "runtime/net/HttpUrl.h"
#include "runtime/net/Image.h"
#include "runtime/net/NetError.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace rt {

class ReachabilityMonitor;

// Time-outs are in real milliseconds (the network does not wait for game time).
struct NetLimits {
    int connectTimeoutMs = 10'000;
    int totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = 4u << 20;      // received bytes, after any content decoding
    std::size_t maxImagePixels = 2048 * 2048; // width * height of an image request
};

struct HttpRequest {
    std::string url{}; // absolute http or https
    std::vector<QueryParam> query{};
    // nullopt: Net::defaultLimits() as they are when the request starts.
    std::optional<NetLimits> limits{};
};

enum class ProbeMethod { Head, Get };

// The caller's hold on a request in flight. Move-only; destroying it or calling cancel() drops the
// request, and no callback of it runs afterwards. detach() lets the request outlive the handle.
class [[nodiscard]] Download {
  public:
    Download() = default;
    ~Download();
    Download(Download&& other) noexcept;
    Download& operator=(Download&& other) noexcept;
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    void cancel();
    void detach();
    // True until its callback has started to run, or it was cancelled or detached.
    bool isPending() const;

  private:
    friend class Net;
    explicit Download(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

class Net {
  public:
    using ErrorHandler = std::function<void(const NetError&)>;
    using TextHandler = std::function<void(const std::string& body)>;
    // Parsed with pugixml's defaults: text nodes that are only white space are dropped.
    using XmlHandler = std::function<void(const pugi::xml_document& document)>;
    using ImageHandler = std::function<void(const Image& image)>;
    using ProbeHandler = std::function<void(long httpStatus)>;

    static Download getText(const HttpRequest& request, TextHandler onText, ErrorHandler onError);
    static Download getXml(const HttpRequest& request, XmlHandler onXml, ErrorHandler onError);
    // Fetches, checks the first bytes (PNG or JPEG only), checks the declared size against
    // maxImagePixels, then decodes to RGBA8 (on the main thread, inside update()).
    static Download getImage(const HttpRequest& request, ImageHandler onImage, ErrorHandler onError);
    // Asks whether the address answers (status below 400); a GET probe reads and discards the body,
    // without the size cap. Probes write no log line: their owner decides what is worth saying.
    static Download probe(const HttpRequest& request, ProbeMethod method, ProbeHandler onReply,
                          ErrorHandler onError);

    // The per-frame call: starts due reachability probes, moves every transfer, then runs the
    // callbacks of the requests that ended, in the order they were started.
    static void update();

    static void setDefaultLimits(const NetLimits& limits);
    static NetLimits defaultLimits();
    // For requests started from now on. A window runtime starts with false, a headless one true.
    static void setThisMachineOnly(bool on);
    static bool thisMachineOnly();

    // Requests started and not yet delivered or cancelled.
    static std::size_t pendingCount();
    // Drops every request without callbacks and releases libcurl; the next request starts afresh.
    // Reachability monitors stay registered and probe again when next due.
    static void shutdown();

  private:
    friend class Download;
    friend class ReachabilityMonitor;
    static void cancel(std::uint64_t id);
    static bool isPending(std::uint64_t id);
    static void addMonitor(ReachabilityMonitor* monitor);
    static void removeMonitor(ReachabilityMonitor* monitor);
};

} // namespace rt
