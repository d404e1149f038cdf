/*
 * Decides whether an address may leave the app and, if so, passes it to the installed opener. Both
 * public entry points run the same check: length and characters first, then the scheme, then a web
 * or market branch that takes the rest apart piece by piece. Helpers report a refusal as a filled
 * optional error, and the first one found ends the check. A market link is also rewritten as a web
 * address, which must pass the web check itself. The opener and the store's web base are held by
 * the current runtime, so a nested runtime has its own.
 */
#include "runtime/app/Links.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/detail/ServicesState.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace rt {
namespace {

constexpr std::size_t kMaxLength = 2048;
constexpr std::string_view kMarketDetails = "//details?id=";

// Returns a reference into the current runtime's state, so the same accessor serves for reading
// and for setting.
std::string& webBase() { return Runtime::current().links().marketWebBase; }

std::shared_ptr<LinkOpener>& installedOpener() { return Runtime::current().links().opener; }

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// RFC 3986 pchar plus '/' and '?': what may follow the host of a web address. '#' is handled apart.
bool isPathChar(char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    // Quotes, backslashes, angle brackets and spaces are not in the set and so are refused. '%' is
    // missing too, because the caller has to check the two digits after it.
    return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

// Addresses go into log lines: keep them on one line and short.
std::string printable(std::string_view url) {
    std::string out;
    // The limit counts bytes of the address, not of the output, where one escaped byte takes four
    // characters. A line feed comes out as \x0A, so an address cannot start a log line of its own.
    for (char ch : url.substr(0, 200)) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

LinkError urlError(std::string message) { return {"URLError", std::move(message)}; }
LinkError securityError(std::string message) { return {"SecurityError", std::move(message)}; }

// Accepts either a bracketed IPv6 literal or a dotted name. An error is returned for the first bad
// part, nullopt when the host is acceptable.
std::optional<LinkError> checkHost(std::string_view host) {
    if (host.empty()) return urlError("no host");
    if (host.front() == '[') {
        // An IPv6 literal.
        if (host.size() < 3 || host.back() != ']') return urlError("malformed IPv6 host");
        // Only what stands between the brackets is looked at. The dot is allowed for an IPv4
        // address written at the end of an IPv6 one.
        for (char c : host.substr(1, host.size() - 2)) {
            if (!isHex(c) && c != ':' && c != '.') return urlError("malformed IPv6 host");
        }
        return std::nullopt;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        // Without a further dot the length is npos, which takes the rest of the host as the last
        // label.
        std::string_view label = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Two dots in a row, a leading dot or a trailing dot each give an empty label, so "a..b"
        // and "example.com." are refused. 63 is the longest label DNS allows.
        if (label.empty() || label.size() > 63) return urlError("malformed host name");
        if (label.front() == '-' || label.back() == '-') return urlError("malformed host name");
        for (char c : label) {
            if (!isAlpha(c) && !isDigit(c) && c != '-') return urlError("malformed host name");
        }
        if (dot == std::string_view::npos) return std::nullopt;
        start = dot + 1;
    }
}

std::optional<LinkError> checkPort(std::string_view port) {
    // At most five digits reach stoi, so the value is 99999 at the highest and the conversion
    // cannot throw. A colon with nothing after it is refused here as well.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) {
        return urlError("malformed port");
    }
    int value = std::stoi(std::string(port));
    if (value < 1 || value > 65535) return urlError("port out of range");
    return std::nullopt;
}

// What follows the host (web) or the identifier (market): path, query, fragment.
std::optional<LinkError> checkTail(std::string_view tail) {
    bool inFragment = false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char c = tail[i];
        if (c == '%') {
            // Both digits must lie inside the tail: "%4" has size 2, so at i = 0 the test 2 >= 2
            // refuses it, while "%41" passes.
            if (i + 2 >= tail.size() || !isHex(tail[i + 1]) || !isHex(tail[i + 2])) {
                return urlError("malformed percent escape");
            }
            // Steps over the two digits; the loop's own increment steps over the '%'.
            i += 2;
        } else if (c == '#') {
            if (inFragment) return urlError("more than one '#'");
            inFragment = true;
        } else if (!isPathChar(c)) {
            return urlError(std::string("character '") + c + "' is not allowed in an address");
        }
    }
    return std::nullopt;
}

// rest starts after "scheme:".
std::optional<LinkError> checkWeb(std::string_view rest) {
    if (!rest.starts_with("//")) return urlError("expected \"//\" after the scheme");
    rest.remove_prefix(2);
    // The authority ends at the first of these characters, or runs to the end of the address when
    // there is none, which leaves the tail empty.
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (authority.find('@') != std::string_view::npos) {
        return securityError("a user name in front of the host is not allowed");
    }
    std::string_view host = authority;
    std::optional<std::string_view> port;
    std::size_t colon = authority.rfind(':');
    // The last colon starts a port only if no ']' follows it. In "[::1]" that colon belongs to the
    // address, so there is no port; in "[::1]:80" the host is "[::1]" and the port "80".
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (auto error = checkHost(host)) return error;
    if (port) {
        if (auto error = checkPort(*port)) return error;
    }
    return checkTail(tail);
}

// The identifier is pasted into a web address, so it may hold only letters, digits, '_' and single
// dots between other characters. This keeps '/', '?', '#' and '%' out of it.
bool isPackageName(std::string_view id) {
    if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != std::string_view::npos) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return isAlpha(c) || isDigit(c) || c == '_' || c == '.'; });
}

// rest starts after "market:"; fills the web details page on success.
std::optional<LinkError> checkMarket(std::string_view rest, std::string& webUrl) {
    if (!rest.starts_with(kMarketDetails)) {
        return urlError("a store link must be market://details?id=<app>");
    }
    rest.remove_prefix(kMarketDetails.size());
    std::size_t amp = rest.find('&');
    std::string_view id = rest.substr(0, amp);
    if (!isPackageName(id)) return urlError("malformed app identifier in store link");
    std::string_view more = amp == std::string_view::npos ? std::string_view() : rest.substr(amp);
    // The tail check would let a single '#' through, so it has to be refused beforehand.
    if (more.find('#') != std::string_view::npos) return urlError("a store link has no fragment");
    if (auto error = checkTail(more)) return error;

    webUrl = webBase();
    webUrl += id;
    webUrl += more;
    // The base is a setting: a bad one must not slip through unchecked.
    std::string_view web = webUrl;
    bool https = web.starts_with("https:");
    if (!https && !web.starts_with("http:"))
        return urlError("the store's web page base is not an http address");
    // Skips "https:" (6 characters) or "http:" (5), since the web check expects what follows the
    // scheme. The web base is compared in lower case only.
    if (auto error = checkWeb(web.substr(https ? 6 : 5))) {
        return urlError("the store's web page base is malformed: " + error->message);
    }
    return std::nullopt;
}

// On refusal fills the error and returns nullopt; on success the error is left untouched.
std::optional<LinkRequest> checkAddress(std::string_view url, LinkError& error) {
    if (url.empty()) {
        error = urlError("empty address");
        return std::nullopt;
    }
    if (url.size() > kMaxLength) {
        error = urlError("address longer than " + std::to_string(kMaxLength) + " characters");
        return std::nullopt;
    }
    for (char ch : url) {
        // Made unsigned first: where char is signed, bytes above 0x7F would be negative and count
        // as control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            error = urlError("address contains a space or a control character");
            return std::nullopt;
        }
        if (c > 0x7F) {
            error = urlError("address contains a character outside ASCII");
            return std::nullopt;
        }
    }

    std::size_t colon = url.find(':');
    std::string_view schemeText = url.substr(0, colon);
    // The order of the tests matters: the colon must be past position 0 before the first character
    // is read, as front() on an empty view is undefined.
    bool schemeOk = colon != std::string_view::npos && colon > 0 && isAlpha(schemeText.front()) &&
                    std::all_of(schemeText.begin(), schemeText.end(), [](char c) {
                        return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
                    });
    if (!schemeOk) {
        error = urlError("address has no scheme");
        return std::nullopt;
    }
    std::string scheme(schemeText);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = url.substr(colon + 1);

    LinkRequest request;
    request.url = std::string(url);
    std::optional<LinkError> failure;
    if (scheme == "http" || scheme == "https") {
        request.kind = LinkKind::Web;
        request.webUrl = request.url;
        failure = checkWeb(rest);
    } else if (scheme == "market") {
        request.kind = LinkKind::Market;
        // The web address is written before the market check has finished, but a failure drops the
        // whole request, so a half-checked one never gets out.
        failure = checkMarket(rest, request.webUrl);
    } else {
        failure = securityError("scheme \"" + scheme + "\" is not allowed; only http, https and market");
    }
    if (failure) {
        error = std::move(*failure);
        return std::nullopt;
    }
    return request;
}

void logRefusal(std::string_view url, const LinkError& error) {
    Log::error("link refused " + printable(url) + ": " + error.name + ": " + error.message);
}

} // namespace

std::optional<LinkRequest> Links::check(std::string_view url, LinkError* whyNot) {
    LinkError error;
    auto request = checkAddress(url, error);
    // The caller's error is written only on a refusal, and nothing is logged, unlike when opening.
    if (!request && whyNot) *whyNot = std::move(error);
    return request;
}

std::optional<LinkError> Links::open(std::string_view url, std::string_view window) {
    LinkError error;
    auto request = checkAddress(url, error);
    if (!request) {
        logRefusal(url, error);
        return error;
    }
    request->window = std::string(window);
    // A copy: the opener may replace itself while it runs.
    std::shared_ptr<LinkOpener> opener = installedOpener();
    // Comes after the address check, so a bad address is reported as such even when no opener is
    // installed.
    if (!opener) {
        error = {"PlatformError", "no way to open links is installed"};
        logRefusal(url, error);
        return error;
    }
    if (auto failure = opener->openLink(*request)) {
        logRefusal(url, *failure);
        return failure;
    }
    return std::nullopt;
}

void Links::setMarketWebBase(std::string base) { webBase() = std::move(base); }
const std::string& Links::marketWebBase() { return webBase(); }

void Links::setOpener(std::shared_ptr<LinkOpener> opener) { installedOpener() = std::move(opener); }
// The pointer does not keep the opener alive: it is good only while the opener stays installed or
// someone else shares it.
LinkOpener* Links::opener() { return installedOpener().get(); }

} // namespace rt
