/*
 * Picks one of a request's two addresses, hands it to SDL and turns a failure into a LinkError; an
 * empty result means SDL accepted the address. The PATH search runs before the SDL call, and only
 * on Linux.
 */
#include "runtime/app/sdl/SdlLinkOpener.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace rt {
namespace {

bool onPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view dirs = path;
    while (true) {
        std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // An empty PATH entry stands for the current directory, so "/usr/bin::/bin" gives three
        // directories, the middle one ".".
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

} // namespace

std::optional<LinkError> SdlLinkOpener::openLink(const LinkRequest& request) {
    std::string_view platform = SDL_GetPlatform();
    bool hasStoreApp = platform == "Android";
    const std::string& url = request.kind == LinkKind::Market && hasStoreApp ? request.url : request.webUrl;

    if (platform == "Linux" && !onPath("xdg-open")) {
        return LinkError{"PlatformError", "xdg-open is not installed; cannot open " + url};
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        return LinkError{"PlatformError",
                         std::string("the system could not open the address: ") + SDL_GetError()};
    }
    return std::nullopt;
}

} // namespace rt
