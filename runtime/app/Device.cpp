#include "runtime/app/Device.h"

#include <optional>

namespace rt {
namespace {

struct State {
    Device::Probe probe;
    std::optional<DeviceInfo> info;
};

State& state() {
    static State s;
    return s;
}

} // namespace

const DeviceInfo& Device::info() {
    auto& s = state();
    if (!s.info) s.info = s.probe ? s.probe() : headlessProfile();
    return *s.info;
}

void Device::setProbe(Probe probe) {
    state().probe = std::move(probe);
    state().info.reset();
}

DeviceInfo Device::headlessProfile() {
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
