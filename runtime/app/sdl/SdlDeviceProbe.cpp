/*
 * Gathers raw facts about the machine from SDL, the kernel and the environment, and writes them
 * into a DeviceInfo. The device_text functions reduce names to short codes and touch no system
 * state, while the helpers after them do the asking. A display or memory query that fails leaves
 * its field at the DeviceInfo default, so the probe always returns a usable record.
 */
#include "runtime/app/sdl/SdlDeviceProbe.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/utsname.h>
#include <unistd.h>

namespace rt {
namespace device_text {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool allLetters(std::string_view text) {
    // Empty text is refused explicitly, as all_of would accept it; languageCode() relies on this
    // for a missing region.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

} // namespace

std::string cpuArchitecture(std::string_view machine) {
    if (machine == "x86_64" || machine == "amd64") return "x64";
    // Must come before the "arm" prefix test below, which would also match "arm64" and "armv8l"
    // and call them 32-bit.
    if (machine == "aarch64" || machine == "arm64" || machine.starts_with("armv8")) return "ARM64";
    if (machine.starts_with("arm")) return "ARM";
    // Matches i386 to i686: four characters, 'i' first and "86" from the third on, with the second
    // left open.
    if (machine == "x86" || (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86"))
        return "x86";
    // An unknown name passes through unchanged, "riscv64" for example.
    return std::string(machine);
}

std::string languageCode(std::string_view language, std::string_view region) {
    // ISO 639 codes are two or three letters; anything else ("C", "POSIX") names no language.
    if (!allLetters(language) || language.size() < 2 || language.size() > 3 || upper(language) == "POSIX") {
        return {};
    }
    std::string code = lower(language);
    // Only Chinese keeps its region, in capitals: "zh" with "tw" gives "zh-TW", while "pt" with
    // "BR" gives "pt".
    if (code == "zh" && allLetters(region)) code += "-" + upper(region);
    return code;
}

std::string languageFromLocale(std::string_view locale) {
    // Encoding and modifier are cut off before the region is looked for: "pt_BR.UTF-8" becomes
    // "pt_BR", then "pt" and "BR". When a separator is absent, find_first_of() gives npos and
    // substr() keeps the whole text.
    std::size_t end = locale.find_first_of(".@");
    locale = locale.substr(0, end);
    std::size_t sep = locale.find_first_of("_-");
    std::string_view region = sep == std::string_view::npos ? std::string_view() : locale.substr(sep + 1);
    return languageCode(locale.substr(0, sep), region);
}

std::string manufacturer(std::string_view platform, std::string_view kernel) {
    if (kernel.empty() || platform == kernel) return std::string(platform);
    if (platform.empty()) return std::string(kernel);
    return std::string(platform) + " " + std::string(kernel);
}

std::string platformCode(std::string_view platform) {
    if (platform == "Android") return "AND";
    if (platform == "Linux") return "LNX";
    if (platform == "Windows") return "WIN";
    if (platform == "Mac OS X") return "MAC";
    if (platform == "iOS") return "IOS";
    // Other platforms get their first three letters, skipping digits and spaces: "FreeBSD" becomes
    // "FRE". A shorter name gives a shorter code.
    std::string code;
    for (char c : platform) {
        if (std::isalpha(static_cast<unsigned char>(c)) && code.size() < 3) code += c;
    }
    return upper(code);
}

} // namespace device_text

namespace {

// Tries the user's preferred languages in SDL's order, then the locale variables in POSIX order of
// precedence, and settles on English.
std::string language() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        // The list ends with an entry whose language is null. Entries that name no language are
        // passed over.
        for (SDL_Locale* l = locales; l->language && code.empty(); ++l) {
            code = device_text::languageCode(l->language, l->country ? l->country : "");
        }
        // One call frees the whole list, and code already holds its own copy of the text.
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string code = device_text::languageFromLocale(value);
        // A value such as "C" yields no code and the search goes on, so LC_ALL=C with
        // LANG=de_DE.UTF-8 still answers "de".
        if (!code.empty()) return code;
    }
    return "en";
}

std::string touchscreenType() {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        // A trackpad is a touch device too, but not a touch screen.
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return "finger";
    }
    return "none";
}

bool anyExists(std::initializer_list<const char*> paths) {
    // With an error code exists() does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return std::any_of(paths.begin(), paths.end(),
                       [&](const char* p) { return std::filesystem::exists(p, ec); });
}

constexpr bool kDebugBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

} // namespace

DeviceInfo probeSdlDevice() {
    DeviceInfo info;
    std::string platform = SDL_GetPlatform();
    struct utsname names {};
    // If uname() fails, kernel and machine stay empty and the platform name alone serves for os
    // and manufacturer.
    bool haveNames = ::uname(&names) == 0;
    std::string kernel = haveNames ? names.sysname : "";
    std::string machine = haveNames ? names.machine : "";

    info.runtimeVersion =
        device_text::platformCode(platform) + " " + std::string(Device::kRuntimeVersionNumber);
    info.language = language();
    info.os = haveNames ? kernel + " " + names.release : platform;
    if (platform == "Android") info.os += " Android";
    info.manufacturer = device_text::manufacturer(platform, kernel);
    info.touchscreenType = touchscreenType();

    float dpi = 0;
    // A density of zero is ignored even when SDL reports success.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        info.screenDpi = static_cast<int>(std::lround(dpi));
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        info.screenResolutionX = mode.w;
        info.screenResolutionY = mode.h;
    }
    info.screenColor = "color";
    info.isDebugger = kDebugBuild;

    info.cpuArchitecture = device_text::cpuArchitecture(machine);
    bool pointer64 = sizeof(void*) == 8;
    // A 64-bit process proves the point by itself. A 32-bit build must look at the kernel's
    // machine name, where "x86_64" or "aarch64" contains "64".
    info.supports64BitProcesses = pointer64 || machine.find("64") != std::string::npos;
    // A 64-bit system runs 32-bit programs only when it has their loader.
    info.supports32BitProcesses = !pointer64 || anyExists({"/lib/ld-linux.so.2", "/lib/ld-linux-armhf.so.3",
                                                           "/lib/ld-linux.so.3", "/system/bin/linker"});

    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf() returns -1 for what it cannot tell; SDL's figure is the fallback.
    if (pages > 0 && pageSize > 0) {
        // Both factors are widened before multiplying, since long may have 32 bits: 1,048,576
        // pages of 4096 bytes are 4 GiB, which would overflow it.
        info.totalMemoryBytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    } else if (int mb = SDL_GetSystemRAM(); mb > 0) {
        // SDL counts in mebibytes, so the shift by 20 makes bytes: 2048 becomes 2,147,483,648.
        info.totalMemoryBytes = static_cast<std::uint64_t>(mb) << 20;
    }
    return info;
}

} // namespace rt
