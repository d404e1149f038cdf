#pragma once
// Reading the game's library definitions in tests: what a clip symbol holds, and which symbol one
// of its children shows.
#include "cls/utils/AssetLibrary.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/SymbolDef.h"

#include <string>
#include <variant>

namespace testsupport {

inline rt::Library& gameLibrary() { return cls::utils::AssetLibrary::get(); }

// The definition of a clip symbol, or null when there is none.
inline const rt::ClipDef* clipDef(const std::string& symbol) {
    const auto* def = gameLibrary().definition(symbol);
    return def ? std::get_if<rt::ClipDef>(&def->data) : nullptr;
}

// The symbol the named child of a clip shows, on whichever frame it is placed ("" when none).
inline std::string childSymbol(const std::string& clip, const std::string& child) {
    const auto* c = clipDef(clip);
    if (!c) return "";
    for (const auto& ch : c->children)
        if (ch.name == child) return ch.symbol;
    return "";
}

} // namespace testsupport
