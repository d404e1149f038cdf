/*
 * Asks SDL for the per-user data folder and returns it as a path, or logs SDL's reason and returns
 * nothing.
 */
#include "runtime/store/DataFolder.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <string>

namespace rt {

std::optional<std::filesystem::path> platformDataFolder() {
    // Needs no SDL_Init.
    char* raw = SDL_GetPrefPath("shopgame", "shopgame");
    if (!raw) {
        Log::error(std::string("store: no user data folder: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path folder(raw);
    // The path has its own copy by now; SDL allocated the string, so SDL must free it.
    SDL_free(raw);
    return folder;
}

} // namespace rt
