#pragma once
// The game's asset library: assets/library/, loaded once on first use and kept for the whole run
// (symbols are data only, so it serves every runtime of the process).
// Screens, dialogs and the overlay make their clips from it by symbol name.
#include "runtime/assets/Library.h"

#include <string>
#include <vector>

namespace cls::utils {

class AssetLibrary {
  public:
    AssetLibrary() = delete;

    static rt::Library& get();
    // The folder it loads: library/ in the runtime's asset folder, which the start-up code gives.
    static std::filesystem::path folder();
    // The error lines its load wrote (without the runtime's tag), in order; empty when every file
    // loaded.
    static const std::vector<std::string>& loadErrors();
};

} // namespace cls::utils
