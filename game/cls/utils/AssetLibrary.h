#pragma once
// The game's asset library: assets/library/, loaded once on first use and kept for the whole run
// (symbols are data only, so it serves every runtime of the process).
// Screens, dialogs and the overlay make their clips from it by symbol name.
#include "runtime/assets/Library.h"

namespace cls::utils {

class AssetLibrary {
  public:
    AssetLibrary() = delete;

    static rt::Library& get();
    // The folder it loads: library/ in the runtime's asset folder, which the start-up code gives.
    static std::filesystem::path folder();
};

} // namespace cls::utils
