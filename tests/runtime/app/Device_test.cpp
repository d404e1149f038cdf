/*
 * Checks the device description that the game reads, in three layers. Device::info runs the
 * installed probe when first asked and keeps the answer; the text helpers turn raw system names
 * into the strings reported; and the SDL probe is compared with what this machine says about
 * itself. The probe is shared state, so a test that installs one must put the default back.
 */
#include "runtime/app/Device.h"

#include "runtime/app/sdl/SdlDeviceProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

using rt::Device;
namespace text = rt::device_text;

namespace {

// Relies on no other probe being installed: info() then answers with the fixed headless profile,
// whatever machine runs the test.
TEST(DeviceTest, HeadlessIsAnAndroidPhoneInLandscape) {
    const rt::DeviceInfo& info = Device::info();
    // The game recognises Android by these two words in the manufacturer string.
    EXPECT_NE(info.manufacturer.find("Android"), std::string::npos);
    EXPECT_NE(info.manufacturer.find("Linux"), std::string::npos);
    EXPECT_EQ(info.os, "Linux 4.9 Android");
    EXPECT_EQ(info.screenResolutionX, 1280);
    EXPECT_EQ(info.screenResolutionY, 800);
    EXPECT_EQ(info.runtimeVersion, "AND 1,0,0,0");
    EXPECT_EQ(info.language, "en");
    EXPECT_EQ(info.touchscreenType, "finger");
    EXPECT_EQ(info.screenColor, "color");
    EXPECT_GT(info.screenDpi, 0);
    EXPECT_FALSE(info.isDebugger);
    EXPECT_EQ(info.cpuArchitecture, "ARM");
    EXPECT_TRUE(info.supports32BitProcesses);
    EXPECT_GT(info.totalMemoryBytes, 0u);
}

TEST(DeviceTest, TheProbeRunsOnceUntilAnotherIsInstalled) {
    int calls = 0;
    // The lambda holds a reference to the local counter, so it must not stay installed after this
    // test returns. The number in the name shows which run an answer came from.
    Device::setProbe([&] {
        ++calls;
        rt::DeviceInfo info;
        info.manufacturer = "Probe " + std::to_string(calls);
        return info;
    });
    EXPECT_EQ(calls, 0) << "nothing is probed before it is asked for";
    EXPECT_EQ(Device::info().manufacturer, "Probe 1");
    // The same name again means that the answer was kept; a second run would have said "Probe 2".
    EXPECT_EQ(Device::info().manufacturer, "Probe 1");
    EXPECT_EQ(calls, 1);

    // Null brings back the headless profile and also drops the kept answer, or "Probe 1" would
    // still be returned.
    Device::setProbe(nullptr);
    EXPECT_EQ(Device::info().manufacturer, Device::headlessProfile().manufacturer);
}

// A name outside the known families passes through unchanged, as riscv64 does, and an empty one
// stays empty. Note that armv8l goes to ARM64 while armv7l and armv6l give ARM.
TEST(DeviceTextTest, MachineNamesBecomeArchitectures) {
    const std::pair<const char*, const char*> cases[] = {
        {"x86_64", "x64"},   {"amd64", "x64"},  {"aarch64", "ARM64"},   {"arm64", "ARM64"},
        {"armv8l", "ARM64"}, {"armv7l", "ARM"}, {"armv6l", "ARM"},      {"i686", "x86"},
        {"i386", "x86"},     {"x86", "x86"},    {"riscv64", "riscv64"}, {"", ""},
    };
    for (auto [machine, expected] : cases) EXPECT_EQ(text::cpuArchitecture(machine), expected) << machine;
}

// The encoding and modifier are cut off and the language is put in lower case. The region survives
// only for Chinese, so pt_BR gives "pt" but zh_CN gives "zh-CN". Codes of two or three letters are
// accepted; "C", "POSIX", "e1" and "english" give an empty string.
TEST(DeviceTextTest, LocalesBecomeLanguageCodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"pt_BR", "pt"},
        {"de_DE@euro", "de"},
        {"FR_fr", "fr"},
        {"ro", "ro"},
        {"zh_CN.GB2312", "zh-CN"},
        {"zh-TW", "zh-TW"},
        {"zh", "zh"},
        {"fil_PH", "fil"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"e1_US", ""},
        {"english", ""},
    };
    for (auto [locale, expected] : cases) EXPECT_EQ(text::languageFromLocale(locale), expected) << locale;
    EXPECT_EQ(text::languageCode("zh", "tw"), "zh-TW");
    EXPECT_EQ(text::languageCode("EN", "GB"), "en");
}

TEST(DeviceTextTest, ManufacturerAndPlatformCode) {
    EXPECT_EQ(text::manufacturer("Android", "Linux"), "Android Linux");
    // Equal platform and system names are written once, and an empty system name leaves no
    // trailing space.
    EXPECT_EQ(text::manufacturer("Linux", "Linux"), "Linux");
    EXPECT_EQ(text::manufacturer("Mac OS X", "Darwin"), "Mac OS X Darwin");
    EXPECT_EQ(text::manufacturer("Windows", ""), "Windows");
    EXPECT_EQ(text::platformCode("Android"), "AND");
    EXPECT_EQ(text::platformCode("Linux"), "LNX");
    EXPECT_EQ(text::platformCode("Mac OS X"), "MAC");
    // A platform without its own code falls back to its first three letters in capitals.
    EXPECT_EQ(text::platformCode("FreeBSD"), "FRE");
}

// The window backend's probe on this machine, SDL's offscreen video driver giving the display.
TEST(SdlDeviceProbeTest, DescribesThisMachine) {
    // The display queries need the video subsystem, so it is up only around the probe. The result
    // is held by value and stays usable after the shutdown.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    rt::DeviceInfo info = rt::probeSdlDevice();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    struct utsname names {};
    ASSERT_EQ(::uname(&names), 0);
    std::string platform = SDL_GetPlatform();
    EXPECT_EQ(info.runtimeVersion, text::platformCode(platform) + " 1,0,0,0");
    EXPECT_EQ(info.manufacturer, text::manufacturer(platform, names.sysname));
    // Searching from the end with position 0 can only match at the start, so this is a prefix
    // test; the probe may add more after the release.
    EXPECT_EQ(info.os.rfind(std::string(names.sysname) + " " + names.release, 0), 0u) << info.os;
    EXPECT_EQ(info.cpuArchitecture, text::cpuArchitecture(names.machine));
    // Either sign is enough: a 32-bit build on an x86_64 machine has 4-byte pointers, yet 64-bit
    // processes can run there.
    EXPECT_EQ(info.supports64BitProcesses,
              sizeof(void*) == 8 || std::string(names.machine).find("64") != std::string::npos);
    EXPECT_FALSE(info.language.empty());
    EXPECT_GT(info.screenResolutionX, 0);
    EXPECT_GT(info.screenResolutionY, 0);
    EXPECT_GT(info.screenDpi, 0);
    EXPECT_EQ(info.screenColor, "color");
    EXPECT_EQ(info.touchscreenType, "none") << "the offscreen driver has no touch screen";
    // 64 shifted left by 20 is 64 MiB, a floor low enough for any machine running the tests, and
    // it catches a size reported in megabytes instead of bytes.
    EXPECT_GT(info.totalMemoryBytes, 64ull << 20);
}

} // namespace
