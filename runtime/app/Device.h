#pragma once
// What the device says about itself. The window backend asks SDL and the system (once, on the first
// call after it is installed, so after the window exists); the headless backend answers with a
// fixed phone profile. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rt {

struct DeviceInfo {
    // "<platform> <major>,<minor>,<patch>,<build>", e.g. "AND 1,0,0,0" on a phone, "LNX 1,0,0,0".
    std::string runtimeVersion;
    std::string language; // ISO 639-1 code ("en"), with the region only for Chinese ("zh-CN")
    std::string os;       // system name and version, e.g. "Linux 6.1.0-18-amd64"
    // The platform and the kernel: "Android Linux" on a phone, "Linux" on a Linux desktop.
    std::string manufacturer;
    std::string touchscreenType; // "finger", "stylus" or "none"
    int screenDpi = 72;
    std::string screenColor = "color"; // "color", "gray" or "bw"
    int screenResolutionX = 0;         // of the whole display, in pixels
    int screenResolutionY = 0;
    bool isDebugger = false;     // the runtime is a debugging build
    std::string cpuArchitecture; // "x86", "x64", "ARM", "ARM64", or the machine name as the kernel gives it
    bool supports32BitProcesses = false;
    bool supports64BitProcesses = false;
    std::uint64_t totalMemoryBytes = 0; // 0 when unknown
};

class Device {
  public:
    // The version part of runtimeVersion.
    static constexpr std::string_view kRuntimeVersionNumber = "1,0,0,0";

    using Probe = std::function<DeviceInfo()>;

    // The profile of the installed backend; headlessProfile() when none is installed.
    static const DeviceInfo& info();

    // Installs the way the backend finds out; the next info() call runs it once.
    static void setProbe(Probe probe);

    // The fixed device headless runs pretend to be: an Android phone, landscape 1280x800.
    static DeviceInfo headlessProfile();
};

} // namespace rt
