/*
 * Runs HTTP requests on a libcurl multi handle and turns each outcome into a callback. The static
 * Net calls fill a Transfer and pass it to NetTransfers, which files it under a fresh id that
 * comes back inside a Download. Net::update() ticks the monitors, lets libcurl move data, marks
 * finished transfers as done and delivers them one by one. Requests that fail before sending take
 * the same path, marked done from the start. Cancelling goes by id, so a stale id finds nothing.
 */
#include "runtime/net/Net.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/net/ImageDecoder.h"
#include "runtime/net/ReachabilityMonitor.h"
#include "runtime/net/detail/NetState.h"

#include <algorithm>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <span>

namespace rt {
namespace {

enum class Want { Text, Xml, Image, ProbeHead, ProbeGet };

// One request from start() to deliver(). libcurl holds raw pointers to this object and its
// errorText while easy is set, so it must stay at one address; the unique_ptr owning it may move,
// the object may not.
struct Transfer {
    std::uint64_t id = 0;
    Want want = Want::Text;
    std::string url;
    NetLimits limits;
    CURL* easy = nullptr;
    std::string body;
    bool overCap = false;
    // Set means update() will deliver it; following a redirect clears it again.
    bool done = false;
    // Copied from the runtime at start, so a later change of mode does not affect a request in
    // flight.
    bool thisMachineOnly = true;
    int redirects = 0;
    CURLcode result = CURLE_OK;
    std::optional<NetError> failedEarly; // known before anything was sent, or a refused redirect
    std::string redirectedTo;            // this machine only: the address being fetched now
    char errorText[CURL_ERROR_SIZE] = {};

    Net::TextHandler onText;
    Net::XmlHandler onXml;
    Net::ImageHandler onImage;
    Net::ProbeHandler onProbe;
    Net::ErrorHandler onError;

    bool isProbe() const { return want == Want::ProbeHead || want == Want::ProbeGet; }
};

// libcurl calls this from inside curl_multi_perform, possibly many times per body. Returning
// anything but the offered byte count ends the transfer with CURLE_WRITE_ERROR; overCap then tells
// transportError() that the size cap was the cause.
std::size_t receiveBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->isProbe()) return n;
    // Checked before appending, so the stored body never passes the cap: with a cap of 100 and 90
    // bytes held, a chunk of 10 is taken and one of 11 aborts.
    if (t->body.size() + n > t->limits.maxBodyBytes) {
        t->overCap = true;
        return 0; // makes libcurl abort the transfer
    }
    t->body.append(data, n);
    return n;
}

// Process-wide, so they survive shutdown() and span runtimes: an id is never reused, so a handle
// kept across a shutdown, or from another runtime, cannot cancel a newer request.
std::uint64_t nextTransferId = 1;

detail::NetState& state() { return Runtime::current().net(); }

constexpr long kMaxRedirects = 5;
constexpr std::string_view kThisMachine = "127.0.0.1";

// Why `url` may not be requested in this-machine-only mode; empty when it may.
std::string offThisMachine(const std::string& url) {
    CURLU* parsed = curl_url();
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK)
        why = "not an address";
    else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https")
        why = "not http or https";
    else if (std::string_view(host) != kThisMachine)
        why = std::string("host ") + host + " is not " + std::string(kThisMachine) +
              ", and this run reaches nothing off this machine";
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return why;
}

} // namespace

namespace detail {

// Owns the transfers and the multi handle they run on. A transfer is in the map from start() until
// it is cancelled or taken out for delivery.
class NetTransfers {
  public:
    NetTransfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~NetTransfers() {
        // Easy handles must leave the multi handle before it is cleaned up. No callback runs here.
        for (auto& [id, t] : transfers_) release(*t);
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }
    NetTransfers(const NetTransfers&) = delete;
    NetTransfers& operator=(const NetTransfers&) = delete;

    // Failure is not reported to the caller: a bad address, a refused host or a handle that cannot
    // be set up still gets an id and a map entry, with failedEarly and done set, so the error
    // comes out of a later update().
    std::uint64_t start(std::unique_ptr<Transfer> t, const HttpRequest& request) {
        t->id = nextTransferId++;
        t->limits = request.limits.value_or(state().defaults);
        t->thisMachineOnly = state().thisMachineOnly;
        std::string why;
        auto url = buildHttpUrl(request.url, request.query, &why);
        if (!url) {
            t->url = request.url;
            t->failedEarly =
                NetError{.kind = NetErrorKind::InvalidUrl, .code = 0, .message = why, .url = t->url};
            t->done = true;
        } else if (std::string off = t->thisMachineOnly ? offThisMachine(*url) : ""; !off.empty()) {
            t->url = *url;
            t->failedEarly =
                NetError{.kind = NetErrorKind::Unreachable, .code = 0, .message = off, .url = t->url};
            t->done = true;
        } else {
            t->url = *url;
            if (!configure(*t)) {
                t->failedEarly = NetError{
                    .kind = NetErrorKind::Transport, .code = 0, .message = "cannot start", .url = t->url};
                t->done = true;
            }
        }
        auto id = t->id;
        transfers_.emplace(id, std::move(t));
        return id;
    }

    // Drops the callbacks together with the transfer. An id already delivered, or whose callback
    // is running now, has left the map, so the call does nothing.
    void cancel(std::uint64_t id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        release(*it->second);
        transfers_.erase(it);
    }

    bool has(std::uint64_t id) const { return transfers_.contains(id); }
    std::size_t size() const { return transfers_.size(); }

    void update() {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            t->done = true;
            // Read before followRedirect(), which may remove the easy handle and so invalidate
            // msg.
            t->result = msg->data.result;
            if (t->thisMachineOnly) followRedirect(*t);
        }

        // The map is ordered by id, so ids 3, 5 and 8 are delivered in that order; if the callback
        // of 3 cancels 5, the lookup for 5 fails and 8 comes next.
        std::vector<std::uint64_t> ended;
        for (auto& [id, t] : transfers_)
            if (t->done) ended.push_back(id);
        // A callback may cancel a later one of these, or start new requests (they wait for the next
        // update): look each one up again just before delivering it.
        for (auto id : ended) {
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            // Taken out before the callback runs: cancelling the request from its own callback
            // then finds nothing, and this local pointer keeps the running handler alive.
            std::unique_ptr<Transfer> t = std::move(it->second);
            transfers_.erase(it);
            deliver(*t);
        }
    }

  private:
    // This machine only: libcurl does not follow redirects (it would resolve and connect to any
    // host it is sent to); each one is checked here and started as a new transfer of the same
    // request. The request's url stays the address it was asked for.
    void followRedirect(Transfer& t) {
        // done stays set on every path except a successfully started next hop, so whatever returns
        // early is delivered by the update() in progress.
        if (t.result != CURLE_OK) return;
        long status = 0;
        char* location = nullptr;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        if (status < 300 || status >= 400 || !location) return;
        // Copied because the string belongs to the easy handle that release() frees below.
        const std::string next = location;
        std::string off = offThisMachine(next);
        // redirects counts the hops already taken: at 5, a sixth is refused, the same limit
        // libcurl applies in the other mode.
        if (off.empty() && t.redirects >= kMaxRedirects)
            off = "more than " + std::to_string(kMaxRedirects) + " redirects";
        if (!off.empty()) {
            t.failedEarly = NetError{.kind = NetErrorKind::Unreachable,
                                     .code = 0,
                                     .message = "redirected to " + next + ": " + off,
                                     .url = t.url};
            return;
        }
        // The redirect reply is thrown away. Body, cap flag and error text must start empty, or
        // they would mix into the outcome of the next hop.
        release(t);
        ++t.redirects;
        t.body.clear();
        t.overCap = false;
        t.errorText[0] = '\0';
        t.redirectedTo = next;
        if (!configure(t)) {
            t.failedEarly =
                NetError{.kind = NetErrorKind::Transport, .code = 0, .message = "cannot start", .url = t.url};
            return;
        }
        t.done = false;
    }

    // Builds a fresh easy handle for the current address. After false, easy is null and release()
    // has nothing to undo.
    bool configure(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.redirectedTo.empty() ? t.url.c_str() : t.redirectedTo.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        if (!t.thisMachineOnly) {
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        }
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Loopback addresses bypass a proxy named in the environment, which could otherwise answer
        // in their place.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "shopgame");
        // Negative limits become 0, which libcurl takes as its own default for connecting and as
        // no limit for the whole transfer.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(0, t.limits.connectTimeoutMs)));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max(0, t.limits.totalTimeoutMs)));
        if (t.want == Want::ProbeHead) curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        // Acts on a length the server declares, before the body arrives; receiveBody() covers
        // bodies with no declared length and those that grow when decoded.
        if (!t.isProbe()) curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.limits.maxBodyBytes));
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            t.easy = nullptr;
            return false;
        }
        return true;
    }

    // A null easy makes this a no-op, so it may be called twice or for a transfer that never
    // started. libcurl requires removal before cleanup.
    void release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    static NetError transportError(const Transfer& t) {
        NetError error{.kind = NetErrorKind::Transport, .code = int(t.result), .message = {}, .url = t.url};
        error.message = t.errorText[0] ? t.errorText : curl_easy_strerror(t.result);
        switch (t.result) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            error.kind = NetErrorKind::Unreachable;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            error.kind = NetErrorKind::Timeout;
            break;
        case CURLE_PARTIAL_FILE:
            error.kind = NetErrorKind::Truncated;
            break;
        case CURLE_FILESIZE_EXCEEDED:
            error.kind = NetErrorKind::TooLarge;
            break;
        case CURLE_WRITE_ERROR:
            if (t.overCap) error.kind = NetErrorKind::TooLarge;
            break;
        default:
            break;
        }
        if (error.kind == NetErrorKind::TooLarge) {
            // Two different curl results lead here, so code and message are made the same for
            // both.
            error.code = 0;
            error.message = "body larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
        }
        return error;
    }

    // Works out the outcome first, then runs exactly one callback.
    void deliver(Transfer& t) {
        long status = 0;
        // The first failure wins and later checks are skipped. failedEarly has to come first:
        // result is still CURLE_OK in that case, and easy may be null.
        std::optional<NetError> error = t.failedEarly;
        if (!error && t.result != CURLE_OK) error = transportError(t);
        if (!error) {
            // Has to be read before release() frees the handle; probes pass the number to their
            // callback.
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 400)
                error = NetError{.kind = NetErrorKind::Http,
                                 .code = int(status),
                                 .message = "HTTP status " + std::to_string(status),
                                 .url = t.url};
        }
        // The handle is done with; callbacks may start new requests freely.
        release(t);

        // Document and image live only until this function returns. Handlers get references, so
        // one that wants to keep the data must make its own copy.
        pugi::xml_document document;
        std::optional<Image> image;
        if (!error && t.want == Want::Xml) {
            pugi::xml_parse_result parsed = document.load_buffer(t.body.data(), t.body.size());
            if (!parsed)
                error = NetError{.kind = NetErrorKind::NotXml,
                                 .code = 0,
                                 .message = std::string("not an XML document: ") + parsed.description() +
                                            " at offset " + std::to_string(parsed.offset),
                                 .url = t.url};
        }
        if (!error && t.want == Want::Image) {
            std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(t.body.data()),
                                                t.body.size());
            auto decoded = decodeImage(bytes, t.limits.maxImagePixels);
            if (auto* failure = std::get_if<NetError>(&decoded)) {
                error = std::move(*failure);
                // decodeImage() does not know the address, so it is filled in here.
                error->url = t.url;
            } else {
                image = std::move(std::get<Image>(decoded));
            }
        }

        if (error) {
            if (!t.isProbe()) Log::error("download failed " + t.url + ": " + error->message);
            if (t.onError) t.onError(*error);
            return;
        }
        switch (t.want) {
        case Want::Text:
            if (t.onText) t.onText(t.body);
            break;
        case Want::Xml:
            if (t.onXml) t.onXml(document);
            break;
        case Want::Image:
            if (t.onImage) t.onImage(*image);
            break;
        case Want::ProbeHead:
        case Want::ProbeGet:
            if (t.onProbe) t.onProbe(status);
            break;
        }
    }

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_; // by id, so in starting order
};

// Defaulted here, after NetTransfers is defined, because destroying one needs the complete type.
NetState::NetState() = default;
NetState::~NetState() = default;

} // namespace detail

namespace {

// Creates the collection, and with it initialises libcurl, on the first request or the first one
// after shutdown().
detail::NetTransfers& transfers() {
    auto& slot = state().transfers;
    if (!slot) slot = std::make_unique<detail::NetTransfers>();
    return *slot;
}

// For the cancels of handles that die: none when no runtime is alive or none was ever started.
detail::NetTransfers* startedTransfers() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->net().transfers.get() : nullptr;
}

} // namespace

// Download ------------------------------------------------------------------------------------------

Download::~Download() { cancel(); }

Download::Download(Download&& other) noexcept : id_(other.id_) { other.id_ = 0; }

Download& Download::operator=(Download&& other) noexcept {
    if (this != &other) {
        // The request held so far is cancelled, since this handle is about to forget its id. The
        // self check keeps an object moved onto itself from cancelling its own request.
        cancel();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Download::cancel() {
    if (id_ != 0) Net::cancel(id_);
    id_ = 0;
}

// Only the handle forgets the request; the transfer stays in the map and is still delivered.
void Download::detach() { id_ = 0; }

bool Download::isPending() const { return id_ != 0 && Net::isPending(id_); }

// Net -----------------------------------------------------------------------------------------------

Download Net::getText(const HttpRequest& request, TextHandler onText, ErrorHandler onError) {
    // The four starters differ only in want and in which success handler they fill; start() files
    // the transfer and its id becomes the handle.
    auto t = std::make_unique<Transfer>();
    t->want = Want::Text;
    t->onText = std::move(onText);
    t->onError = std::move(onError);
    return Download(transfers().start(std::move(t), request));
}

Download Net::getXml(const HttpRequest& request, XmlHandler onXml, ErrorHandler onError) {
    auto t = std::make_unique<Transfer>();
    t->want = Want::Xml;
    t->onXml = std::move(onXml);
    t->onError = std::move(onError);
    return Download(transfers().start(std::move(t), request));
}

Download Net::getImage(const HttpRequest& request, ImageHandler onImage, ErrorHandler onError) {
    auto t = std::make_unique<Transfer>();
    t->want = Want::Image;
    t->onImage = std::move(onImage);
    t->onError = std::move(onError);
    return Download(transfers().start(std::move(t), request));
}

Download Net::probe(const HttpRequest& request, ProbeMethod method, ProbeHandler onReply,
                    ErrorHandler onError) {
    auto t = std::make_unique<Transfer>();
    t->want = method == ProbeMethod::Head ? Want::ProbeHead : Want::ProbeGet;
    t->onProbe = std::move(onReply);
    t->onError = std::move(onError);
    return Download(transfers().start(std::move(t), request));
}

void Net::update() {
    // Monitors only start probes here; their events come with the probes' callbacks below.
    for (auto* monitor : state().monitors) monitor->tick();
    // Looked up after the ticks, since a probe started there may have just created it; that probe
    // then begins to move in this same call.
    if (auto* started = state().transfers.get()) started->update();
}

void Net::setDefaultLimits(const NetLimits& limits) { state().defaults = limits; }

void Net::setThisMachineOnly(bool on) { state().thisMachineOnly = on; }

bool Net::thisMachineOnly() { return state().thisMachineOnly; }

NetLimits Net::defaultLimits() { return state().defaults; }

std::size_t Net::pendingCount() { return state().transfers ? state().transfers->size() : 0; }

// Destroys the collection, which frees the curl handles without delivering. Download objects still
// held by callers then find no entry for their id.
void Net::shutdown() { state().transfers.reset(); }

void Net::cancel(std::uint64_t id) {
    if (auto* started = startedTransfers()) started->cancel(id);
}

bool Net::isPending(std::uint64_t id) {
    auto* started = startedTransfers();
    return started && started->has(id);
}

void Net::addMonitor(ReachabilityMonitor* monitor) {
    auto& list = state().monitors;
    if (std::find(list.begin(), list.end(), monitor) == list.end()) list.push_back(monitor);
}

void Net::removeMonitor(ReachabilityMonitor* monitor) {
    // A monitor may be removed after the runtime is gone, when there is no list left to edit.
    if (Runtime* runtime = Runtime::currentOrNull()) std::erase(runtime->net().monitors, monitor);
}

// The return after the switch covers a value outside the listed kinds.
std::string_view toString(NetErrorKind kind) {
    switch (kind) {
    case NetErrorKind::InvalidUrl:
        return "invalid-url";
    case NetErrorKind::Unreachable:
        return "unreachable";
    case NetErrorKind::Timeout:
        return "timeout";
    case NetErrorKind::Http:
        return "http";
    case NetErrorKind::Truncated:
        return "truncated";
    case NetErrorKind::TooLarge:
        return "too-large";
    case NetErrorKind::NotXml:
        return "not-xml";
    case NetErrorKind::NotImage:
        return "not-image";
    case NetErrorKind::ImageTooLarge:
        return "image-too-large";
    case NetErrorKind::BadImage:
        return "bad-image";
    case NetErrorKind::Transport:
        return "transport";
    }
    return "unknown";
}

} // namespace rt
