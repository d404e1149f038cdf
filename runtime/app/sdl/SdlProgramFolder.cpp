#include "runtime/app/ProgramFolder.h"

#include <SDL.h>

namespace rt {

std::filesystem::path programFolder() {
    // Needs no SDL_Init; the string is ours to free.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    // SDL ends it with a separator; without it the folder compares equal to the same folder
    // spelled any other way.
    return folder.has_filename() ? folder : folder.parent_path();
}

} // namespace rt
