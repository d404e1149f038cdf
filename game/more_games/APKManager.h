#pragma once
// The apps the user installed, read once through the installed-apps extension when the kit is
// built: an app installed or removed later is not seen. Kit code only.
#include "runtime/apps/InstalledApps.h"

#include <memory>
#include <string>
#include <vector>

namespace more_games {

class APKManager {
  public:
    // Reads the list now; on failure the manager stays not ready and every app counts as absent.
    APKManager();

    bool isReady() const { return ready_; }
    bool hasApp(const std::string& myapp) const;
    // Launches an installed app; false, launching nothing, for any other.
    bool run(const std::string& apk);

    std::vector<std::string> userApps;
    std::shared_ptr<rt::AppsExtension> extension;

  private:
    bool ready_ = false;
};

} // namespace more_games
