#include "cls/utils/LibraryCheck.h"

#include "cls/ScreenManager.h"
#include "cls/utils/AssetLibrary.h"
#include "runtime/core/Log.h"

namespace cls::utils {

std::vector<std::string> LibraryCheck::problems(rt::Library& library,
                                                const std::vector<std::string>& loadErrors) {
    std::vector<std::string> out = loadErrors;
    for (const auto& ref : library.unresolvedReferences())
        out.push_back("a child names a missing symbol: " + ref);
    for (const auto& screen : ScreenManager::art()) {
        auto clip = library.hasSymbol(screen.symbol) ? library.createClip(screen.symbol) : nullptr;
        if (!clip) {
            out.push_back("no clip symbol \"" + screen.symbol + "\", which a screen wears");
            continue;
        }
        const std::string file = library.definition(screen.symbol)->file;
        for (const auto& p : screen.paths)
            if (!p.optional && !artFits(*clip, p))
                out.push_back(file + ": " + screen.symbol + " has no " + (p.clip ? "clip " : "") + p.path);
    }
    return out;
}

bool LibraryCheck::run() {
    rt::Library& library = AssetLibrary::get();
    const auto found = problems(library, AssetLibrary::loadErrors());
    for (const auto& p : found) rt::Log::line("[LIBRARY]: " + p);
    if (found.empty()) return true;
    rt::Log::line("[LIBRARY]: the game cannot start: its asset library in " +
                  AssetLibrary::folder().string() + " is broken");
    return false;
}

} // namespace cls::utils
