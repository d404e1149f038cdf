#include "cls/utils/LibraryCheck.h"

#include "cls/ScreenManager.h"
#include "cls/utils/AssetLibrary.h"
#include "cls/utils/Button.h"
#include "runtime/core/Log.h"

namespace cls::utils {
namespace {

// Whether every piece the screen needs is on the first frame of the symbol's definitions, found
// without making the clip (which costs a fifth of the start). Only through plain clips (none or a
// button's behaviour, as another could change the children, and one child of each name there) to
// a plain clip, a shape or a text: anything else, or a piece not found, is left to the made clip,
// whose answer it is.
bool fitsByDefinition(const rt::Library& library, const std::string& symbol,
                      const std::vector<ArtPath>& paths) {
    auto plainClip = [&](const rt::SymbolDef* def) -> const rt::ClipDef* {
        auto* clip = def ? std::get_if<rt::ClipDef>(&def->data) : nullptr;
        // A button only stops its clip and listens; it leaves the children as they are.
        return clip && (clip->behaviour.empty() || clip->behaviour == Button::kBehaviour) ? clip : nullptr;
    };
    const rt::SymbolDef* root = library.definition(symbol);
    if (!plainClip(root)) return false;
    for (const auto& p : paths) {
        if (p.optional) continue;
        const rt::SymbolDef* at = root;
        std::string_view path = p.path;
        while (!path.empty()) {
            const rt::ClipDef* clip = plainClip(at);
            if (!clip) return false;
            const auto dot = path.find('.');
            const std::string_view name = path.substr(0, dot);
            const rt::ChildDef* found = nullptr;
            for (const auto& child : clip->children) {
                if (child.name != name || child.firstFrame > 1 || child.lastFrame < 1) continue;
                if (found) return false;
                found = &child;
            }
            if (!found) return false;
            at = library.definition(found->symbol);
            if (!at) return false;
            path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        }
        // What the made clip could lack or change (a picture that may not draw, a behaviour's own
        // work, a sound) is for the made clip to say.
        const bool plain = plainClip(at) != nullptr;
        if ((p.clip || at->kind == rt::SymbolKind::Clip) && !plain) return false;
        if (at->kind != rt::SymbolKind::Clip && at->kind != rt::SymbolKind::Shape &&
            at->kind != rt::SymbolKind::Text)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> LibraryCheck::problems(rt::Library& library,
                                                const std::vector<std::string>& loadErrors) {
    std::vector<std::string> out = loadErrors;
    for (const auto& ref : library.unresolvedReferences())
        out.push_back("a child names a missing symbol: " + ref);
    for (const auto& screen : ScreenManager::art()) {
        if (fitsByDefinition(library, screen.symbol, screen.paths)) continue;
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
