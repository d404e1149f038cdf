#pragma once
// What went wrong with a download, as the caller sees it. Every failed request hands one of these
// to its error callback and writes one "[RUNTIME]: download failed <url>: <message>" log line.
#include <string>
#include <string_view>

namespace rt {

enum class NetErrorKind {
    InvalidUrl,    // empty, malformed, or not http/https
    Unreachable,   // no connection (refused, no route, name not found)
    Timeout,       // the connect or the total time-out ran out
    Http,          // the server answered with status >= 400
    Truncated,     // the connection closed before the announced body was complete
    TooLarge,      // the body exceeded the size cap
    NotXml,        // an XML request got a body that is not a well-formed document
    NotImage,      // an image request got something other than PNG or JPEG
    ImageTooLarge, // width * height above the pixel cap
    BadImage,      // PNG or JPEG by its first bytes, but it does not decode
    Transport,     // any other failure below HTTP (TLS verification among them)
};

struct NetError {
    NetErrorKind kind = NetErrorKind::Transport;
    // The error's number: the HTTP status for Http, libcurl's error code for the other failures
    // below HTTP, 0 for the checks made here (address, size cap, XML, image).
    int code = 0;
    std::string message{};
    // The address as requested, query included.
    std::string url{};
};

std::string_view toString(NetErrorKind kind);

} // namespace rt
