#pragma once
// The platform's per-user folder for the game's own data (on desktop Linux
// $XDG_DATA_HOME/shopgame/shopgame/ or ~/.local/share/shopgame/shopgame/; the app's internal
// storage on a phone). Created when missing.
#include <filesystem>
#include <optional>

namespace rt {

// nullopt when the platform gives none; the reason is logged.
std::optional<std::filesystem::path> platformDataFolder();

} // namespace rt
