#pragma once
// Who the application is and what it runs on. Added first at start-up: publishes the stage and its
// size into AppConfig and Repository, locks landscape, creates the log overlay through its first
// callback, then reads the application descriptor (assets/app.xml) and the device.
//
// Fields are set once, during the start; "unset" is the empty text.
#include "runtime/app/AppDescriptor.h"
#include "runtime/display/Container.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cls::utils {

class AppInfo : public rt::Container {
  public:
    // The first callback is required and runs once during the start; the second is kept, never run.
    explicit AppInfo(std::function<void()> initFirstFunction, std::function<void()> initSecondFunction = {});

    inline static std::string GameVersion;
    // "air." followed by the descriptor's id.
    inline static std::string GameID;
    inline static std::string GameName;
    inline static std::string GameFileName;
    // The detected system, unset when no rule matches.
    inline static std::string OS;

    inline static std::string DeviceVersion;
    inline static std::string DeviceLanguage;
    inline static std::string DeviceOS;
    inline static std::string DeviceManufacturer;
    inline static std::string DeviceTouchscreenType;
    inline static std::string DeviceScreenDPI;
    inline static std::string DeviceScreenColor;
    inline static std::string DeviceScreenResolutionX;
    inline static std::string DeviceScreenResolutionY;
    inline static std::string DeviceIsDebugger;
    inline static std::string DeviceCPUArchitecture;
    inline static std::string DeviceSupports32BitProcesses;
    inline static std::string DeviceSupports64BitProcesses;

    // The system named by a manufacturer string; the first matching rule wins, case-sensitive.
    static std::optional<std::string> detectOS(std::string_view manufacturer);

    // The descriptor values this instance read, for the dump.
    const std::string& version() const { return version_; }
    const std::string& id() const { return id_; }

    // The information dump: descriptor, device and stage sections, each behind Main's flag.
    void writeInfoDump() const;

    static void reset();

  private:
    void start();

    std::function<void()> initFirstFunction_;
    std::function<void()> initSecondFunction_;
    std::string version_, id_, filename_, appname_, fullScreen_, aspectRatio_, renderMode_, extensionID_;
};

} // namespace cls::utils
