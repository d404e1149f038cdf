/*
 * Accepts a launch only for a listed package and records it; any other returns false.
 */
#include "runtime/apps/InstalledApps.h"

#include <algorithm>

namespace rt {

bool DesktopAppsExtension::launch(std::string_view packageId) {
    if (std::find(installed_.begin(), installed_.end(), packageId) == installed_.end()) return false;
    launches_.emplace_back(packageId);
    return true;
}

} // namespace rt
