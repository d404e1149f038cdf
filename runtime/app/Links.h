#pragma once
// Opening an address outside the app: a web page in the browser, a store link in the store app.
//
// Only three kinds of address are accepted: http, https, and the store's "market://details?id=<app>"
// links. Everything is checked here, before any backend sees it: the scheme, the host, every
// character (printable ASCII only, no spaces, no quotes or backslashes, well-formed %XX), no user
// name before the host. The backend hands the address to the platform as one argument, never through
// a shell.
//
// A device without the store app (a desktop) opens a market link as the store's web details page:
// marketWebBase() followed by the app identifier (and any further query of the link).
//
// Main thread only. Without an installed opener every address is refused (see Runtime.h).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Why an address was not opened. name is "SecurityError" for a scheme or form that is never allowed
// (javascript:, file:, a user name in front of the host), "URLError" for an address that is
// malformed, and "PlatformError" when the platform could not open a well-formed one.
struct LinkError {
    std::string name;
    std::string message;
};

enum class LinkKind { Web, Market };

// A checked address, as the backend receives it.
struct LinkRequest {
    std::string url; // exactly as asked for
    LinkKind kind = LinkKind::Web;
    // Where a device without the store app goes: url itself for a web link, the store's web details
    // page for a market link.
    std::string webUrl;
    std::string window; // the window name the caller gave ("_blank" by default); informative only
};

// The platform side: the window backend hands requests to the system, the headless one records them.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // nullopt once the platform has taken the address.
    virtual std::optional<LinkError> openLink(const LinkRequest& request) = 0;
};

class Links {
  public:
    // Checks the address and hands it to the opener. nullopt when the platform took it; otherwise
    // the reason, also written as one "[RUNTIME]: link refused ..." log line.
    static std::optional<LinkError> open(std::string_view url, std::string_view window = "_blank");

    // Only the check: the request open() would hand over, or the reason it would refuse.
    static std::optional<LinkRequest> check(std::string_view url, LinkError* whyNot = nullptr);

    // The store's web details page up to and including "id=". Default:
    // "https://play.example.invalid/store/apps/details?id=".
    static void setMarketWebBase(std::string base);
    static const std::string& marketWebBase();

    // The opener is shared so that a recorder can be read by whoever installed it; null removes it.
    static void setOpener(std::shared_ptr<LinkOpener> opener);
    static LinkOpener* opener();
};

} // namespace rt
