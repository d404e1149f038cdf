#pragma once
// Reads one library file (JSON, comments allowed) into symbol definitions. Every problem is one
// error line naming the file and the symbol; a problem inside a symbol drops only the part it is
// in (a child, a key, a label), so the rest of the art still loads. A file that is not JSON at all
// gives one line with its line and column and no symbols. The format is in assets/README.md.
#include "runtime/assets/SymbolDef.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct TextPosition {
    int line = 1;   // from 1
    int column = 1; // from 1, in bytes
};

// Where the 1-based byte index `byte` (as a JSON parser reports it) falls in `text`.
TextPosition textPosition(std::string_view text, std::size_t byte);

struct ParsedFile {
    // False when the file is not JSON (or not an object with "symbols"); nothing was read.
    bool readable = false;
    // Symbols in file order, each inline symbol after the symbol that holds it.
    std::vector<SymbolDef> symbols;
    // Error lines written while reading.
    int errors = 0;
};

// `source` names the file in error lines; SVG files are resolved against `folder`.
ParsedFile parseLibraryText(std::string_view text, const std::string& source,
                            const std::filesystem::path& folder);

} // namespace rt
