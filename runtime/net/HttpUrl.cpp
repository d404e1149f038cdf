/*
 * Builds an http or https address from a base and a list of query parameters. libcurl parses the
 * base and writes it back out, and the parameters are then percent-encoded and inserted ahead of
 * any fragment. Each refusal returns nullopt, with a short reason for callers that passed whyNot.
 */
#include "runtime/net/HttpUrl.h"

#include <curl/curl.h>
#include <memory>

namespace rt {
namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Spelled out as ASCII ranges so that the locale has no say; bytes of 0x80 and above always get
// escaped.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that a byte above 0x7F gives a table index from 0 to 15 and not a negative
        // one. Text is escaped byte by byte: a space becomes %20, and a UTF-8 é becomes %C3%A9.
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> buildHttpUrl(std::string_view base, const std::vector<QueryParam>& query,
                                        std::string* whyNot) {
    auto fail = [whyNot](const char* reason) -> std::optional<std::string> {
        if (whyNot) *whyNot = reason;
        return std::nullopt;
    };
    if (base.empty()) return fail("empty address");

    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return fail("out of memory");
    // libcurl wants a terminated string, which a string_view doesn't promise.
    std::string baseText(base);
    // No default scheme: "example.org/x" is a mistake, not an http address.
    if (curl_url_set(url.get(), CURLUPART_URL, baseText.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return fail("malformed address");

    char* rawScheme = nullptr;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &rawScheme, 0) != CURLUE_OK) return fail("no scheme");
    // Owns the string from here on, so the returns below free it.
    CurlString scheme(rawScheme);
    std::string_view s(scheme.get());
    if (s != "http" && s != "https") return fail("only http and https addresses are allowed");

    char* rawHost = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &rawHost, 0) != CURLUE_OK) return fail("no host");
    CurlString host(rawHost);
    if (std::string_view(host.get()).empty()) return fail("no host");

    char* rawFull = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &rawFull, 0) != CURLUE_OK) return fail("malformed address");
    CurlString full(rawFull);
    std::string out(full.get());
    if (query.empty()) return out;

    // Appended by hand: libcurl would rewrite the escapes in lower case.
    std::string added;
    for (const auto& param : query) {
        // Each parameter adds at least "=", so the text is empty only before the first one.
        if (!added.empty()) added += '&';
        added += percentEncode(param.name) + "=" + percentEncode(param.value);
    }
    auto fragment = out.find('#');
    std::string head = out.substr(0, fragment);
    std::string tail = fragment == std::string::npos ? std::string() : out.substr(fragment);
    if (head.find('?') == std::string::npos)
        head += '?';
    else if (head.back() != '?' && head.back() != '&')
        head += '&';
    return head + added + tail;
}

} // namespace rt
