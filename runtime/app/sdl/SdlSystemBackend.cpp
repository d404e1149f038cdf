/*
 * Forwards two system requests to SDL: keep-awake turns the screen saver off and on again, and a
 * refused landscape hint is only logged.
 */
#include "runtime/app/sdl/SdlSystemBackend.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <string>

namespace rt {

void SdlSystemBackend::setKeepAwake(bool on) {
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void SdlSystemBackend::lockLandscape() {
    if (!SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight")) {
        Log::error(std::string("landscape lock refused: ") + SDL_GetError());
    }
}

} // namespace rt
