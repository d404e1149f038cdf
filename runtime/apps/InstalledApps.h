#pragma once
// The installed-applications extension: the package identifiers of the apps the user installed,
// and a launch by package identifier.
//
// A phone answers from its package manager. This machine has none, so the desktop extension
// answers with the list it was given (a setting of its user, empty by default) and launches
// nothing: it records each launch it accepts, for tests and the headless runs. Main thread only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class AppsExtension {
  public:
    virtual ~AppsExtension() = default;
    // nullopt when the list cannot be read.
    virtual std::optional<std::vector<std::string>> userApps() = 0;
    // True when the app was started.
    virtual bool launch(std::string_view packageId) = 0;
};

class DesktopAppsExtension final : public AppsExtension {
  public:
    explicit DesktopAppsExtension(std::vector<std::string> installed = {})
        : installed_(std::move(installed)) {}
    std::optional<std::vector<std::string>> userApps() override { return installed_; }
    // Accepts an app of the list only.
    bool launch(std::string_view packageId) override;
    const std::vector<std::string>& launches() const { return launches_; }

  private:
    std::vector<std::string> installed_;
    std::vector<std::string> launches_;
};

} // namespace rt
