#pragma once
// The store folder of one runtime (see Store.h).
#include <filesystem>

namespace rt::detail {

struct StoreState {
    std::filesystem::path folder; // Store::setFolder; empty: the default
};

} // namespace rt::detail
