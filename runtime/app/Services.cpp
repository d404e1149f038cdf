/*
 * Points Links, System and Device at one set of implementations, SDL or recording, in a single
 * call so that they change together. In headless mode one Recorder is both link opener and system
 * backend. It is also kept process-wide for headlessRecorder(), while System stores its backend in
 * the current runtime.
 */
#include "runtime/app/Services.h"

#include "runtime/app/Device.h"
#include "runtime/app/Links.h"
#include "runtime/app/System.h"
#include "runtime/app/sdl/SdlDeviceProbe.h"
#include "runtime/app/sdl/SdlLinkOpener.h"
#include "runtime/app/sdl/SdlSystemBackend.h"

namespace rt {
namespace {

std::shared_ptr<headless::Recorder>& installedRecorder() {
    static std::shared_ptr<headless::Recorder> recorder;
    return recorder;
}

} // namespace

std::optional<ServicesMode> parseServicesMode(std::string_view name) {
    if (name == "window") return ServicesMode::Window;
    if (name == "headless") return ServicesMode::Headless;
    return std::nullopt;
}

std::shared_ptr<headless::Recorder> installAppServices(ServicesMode mode) {
    if (mode == ServicesMode::Window) {
        // Dropped first, so headlessRecorder() answers null from here on.
        installedRecorder().reset();
        Links::setOpener(std::make_shared<SdlLinkOpener>());
        System::setBackend(std::make_shared<SdlSystemBackend>());
        Device::setProbe(probeSdlDevice);
        return nullptr;
    }
    auto recorder = std::make_shared<headless::Recorder>();
    installedRecorder() = recorder;
    Links::setOpener(recorder);
    System::setBackend(recorder);
    Device::setProbe(Device::headlessProfile);
    return recorder;
}

// The pointer is borrowed: the next installAppServices() may destroy the recorder behind it.
headless::Recorder* headlessRecorder() { return installedRecorder().get(); }

} // namespace rt
