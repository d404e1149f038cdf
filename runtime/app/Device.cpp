/*
 * Keeps one device description per runtime: info() fills it on first use, from the probe or the
 * fixed profile, and setProbe() drops it so that the next call asks again.
 */
#include "runtime/app/Device.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/detail/ServicesState.h"

namespace rt {
namespace {

detail::DeviceState& state() { return Runtime::current().device(); }

} // namespace

const DeviceInfo& Device::info() {
    auto& s = state();
    if (!s.info) s.info = s.probe ? s.probe() : headlessProfile();
    return *s.info;
}

void Device::setProbe(Probe probe) {
    state().probe = std::move(probe);
    // This also ends the object that earlier info() calls returned by reference, so callers should
    // not hold on to it.
    state().info.reset();
}

DeviceInfo Device::headlessProfile() {
    // The memory size is 2 * 2^30 = 2,147,483,648 bytes, one more than a 32-bit int can hold,
    // hence the unsigned 64-bit literal.
    return DeviceInfo{
        .runtimeVersion = "AND " + std::string(kRuntimeVersionNumber),
        .language = "en",
        .os = "Linux 4.9 Android",
        .manufacturer = "Android Linux",
        .touchscreenType = "finger",
        .screenDpi = 240,
        .screenColor = "color",
        .screenResolutionX = 1280,
        .screenResolutionY = 800,
        .isDebugger = false,
        .cpuArchitecture = "ARM",
        .supports32BitProcesses = true,
        .supports64BitProcesses = true,
        .totalMemoryBytes = 2ull << 30,
    };
}

} // namespace rt
