#pragma once
// The store folder and flush hook of one runtime (see Store.h).
#include "runtime/store/Store.h"

#include <filesystem>
#include <functional>

namespace rt::detail {

struct StoreState {
    std::filesystem::path folder;                        // Store::setFolder; empty: the default
    std::function<void(Store::FlushStep)> flushStepHook; // Store::setFlushStepHook
};

} // namespace rt::detail
