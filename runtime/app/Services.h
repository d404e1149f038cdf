#pragma once
// Choosing how the application services reach the platform, once at start-up: links, exit,
// keep-awake, landscape lock and the device profile.
//
//   Window:   SDL and the system (SdlLinkOpener, SdlSystemBackend, probeSdlDevice).
//   Headless: a headless::Recorder that opens nothing and keeps every request, and the fixed phone
//             profile of Device::headlessProfile().
//
// Until something is installed links are refused, System keeps its flags only and Device answers
// with the headless profile: nothing can leave the process by accident.
#include "runtime/app/headless/Recorder.h"

#include <memory>
#include <optional>
#include <string_view>

namespace rt {

enum class ServicesMode { Window, Headless };

// "window" or "headless"; nullopt for anything else.
std::optional<ServicesMode> parseServicesMode(std::string_view name);

// Replaces whatever was installed before. Returns the recorder in headless mode, null otherwise.
std::shared_ptr<headless::Recorder> installAppServices(ServicesMode mode);

// The recorder of the headless services now installed; null in window mode or before installing.
headless::Recorder* headlessRecorder();

} // namespace rt
