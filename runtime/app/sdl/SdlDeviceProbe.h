#pragma once
// The window backend's answer to Device::info(): SDL for the display, touch and locale, the kernel
// (uname, sysconf) for the rest. Display fields need SDL's video subsystem; without it the
// resolution is 0x0, the density 72 and the touch-screen type "none".
#include "runtime/app/Device.h"

#include <string_view>

namespace rt {

DeviceInfo probeSdlDevice();

// The pieces of the probe that are pure text work, apart so they can be checked on any machine.
namespace device_text {

// A kernel machine name ("x86_64", "aarch64", "armv7l", "i686") as "x64", "ARM64", "ARM", "x86".
std::string cpuArchitecture(std::string_view machine);
// A language and an optional region, as SDL or a POSIX locale gives them ("en", "US"; "zh", "TW"),
// as "en" or "zh-TW". Empty for what is no language ("C", "POSIX", "").
std::string languageCode(std::string_view language, std::string_view region);
// A POSIX locale name ("pt_BR.UTF-8", "de_DE@euro", "C") the same way.
std::string languageFromLocale(std::string_view locale);
// "Android Linux" for platform "Android" on kernel "Linux"; one word when both say the same.
std::string manufacturer(std::string_view platform, std::string_view kernel);
// The three-letter platform code of the runtime version ("AND", "LNX", "WIN", "MAC", "IOS").
std::string platformCode(std::string_view platform);

} // namespace device_text
} // namespace rt
