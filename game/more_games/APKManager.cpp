/*
 * Copies the installed-apps list once in the constructor and answers every later question from
 * that copy; the extension is used again only to launch an app on the list.
 */
#include "more_games/APKManager.h"

#include "more_games/Z_Settings.h"
#include "omrik/wit/utils/Text.h"
#include "runtime/app/Device.h"
#include "runtime/core/Log.h"

#include <algorithm>

namespace more_games {

APKManager::APKManager() {
    auto& settings = Z_Settings::current();
    extension = settings.appsExtension ? settings.appsExtension()
                                       : std::make_shared<rt::DesktopAppsExtension>(settings.installedApps);
    std::optional<std::vector<std::string>> apps;
    if (extension) apps = extension->userApps();
    if (!apps) {
        if (rt::Device::info().cpuArchitecture == "ARM")
            rt::Log::line(":>the installed-apps extension gave no list");
        return;
    }
    userApps = std::move(*apps);
    ready_ = true;
}

bool APKManager::hasApp(const std::string& myapp) const {
    // An empty name counts as absent even if the list holds one.
    if (!ready_ || myapp.empty()) return false;
    return std::find(userApps.begin(), userApps.end(), myapp) != userApps.end();
}

bool APKManager::run(const std::string& apk) {
    if (!hasApp(apk)) return false;
    // No null check is needed while `extension` is left alone: ready_ is set only after a non-null
    // extension gave a list.
    return extension->launch(apk);
}

} // namespace more_games
