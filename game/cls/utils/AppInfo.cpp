/*
 * Gathers facts about the application and the device when the object reaches the stage, and
 * publishes them as static text. The constructor only arms a listener; start then publishes the
 * stage, runs the first callback, and reads the descriptor and the device, in that order.
 * Descriptor values stay in the instance for writeInfoDump, and four of them are also copied to
 * statics. Cookie builds its store name from GameID, so this start has to run before Cookie's.
 */
#include "cls/utils/AppInfo.h"

#include "Main.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/utils/LogPart.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/Device.h"
#include "runtime/app/System.h"
#include "runtime/display/Stage.h"

namespace cls::utils {

using data::AppConfig;
using data::Repository;

AppInfo::AppInfo(std::function<void()> initFirstFunction, std::function<void()> initSecondFunction)
    : initFirstFunction_(std::move(initFirstFunction)), initSecondFunction_(std::move(initSecondFunction)) {
    setName("appInfo");
    // start uses the stage without a null check, so it has to wait for this event. The once option
    // keeps a later re-adding from running it again.
    addEventListener(rt::EventType::AddedToStage, [this](rt::Event&) { start(); }, {.once = true});
}

// The narrower rules must stay above the wider ones: a text with both "Android" and "Linux" gives
// ANDROID, but would give LINUX if that rule came first. Both words of a pair are needed, so
// "Android" alone matches nothing and returns nullopt.
std::optional<std::string> AppInfo::detectOS(std::string_view m) {
    auto has = [m](std::string_view s) { return m.find(s) != std::string_view::npos; };
    if ((has("Mobile") || has("SmartPhone")) && has("Windows")) return "WINDOWS PHONE";
    if (has("Windows")) return "WINDOWS";
    if (has("iPhone") && has("Mac")) return "iPHONE";
    if (has("Mac")) return "MAC";
    if (has("Android") && has("Linux")) return "ANDROID";
    if (has("Linux")) return "LINUX";
    return std::nullopt;
}

void AppInfo::start() {
    rt::Stage* stage = this->stage();
    // The stage and its size go out before the callback below, so code it runs can already read
    // them from either AppConfig or Repository.
    AppConfig::STAGE_REF = stage;
    AppConfig::STAGE_WIDTH = stage->stageWidth();
    AppConfig::STAGE_HEIGHT = stage->stageHeight();
    rt::System::lockLandscape();
    Repository::STAGE_REF = stage;
    Repository::STAGE_WIDTH = stage->stageWidth();
    Repository::STAGE_HEIGHT = stage->stageHeight();
    rt::System::lockLandscape();

    // This comes before the first log line of the start, because the callback creates the log
    // overlay. Calling an empty std::function would throw, hence the test.
    if (initFirstFunction_) initFirstFunction_();

    Tracer::log("[TRACE]:", " Init ", "cls.utils::AppInfo");

    // A descriptor that cannot be read leaves every value empty (its own error line says why).
    rt::AppDescriptor descriptor =
        rt::AppDescriptor::load(rt::AppDescriptor::defaultPath()).value_or(rt::AppDescriptor{});
    version_ = descriptor.versionNumber;
    id_ = descriptor.id;
    filename_ = descriptor.filename;
    appname_ = descriptor.name;
    fullScreen_ = descriptor.fullScreen;
    aspectRatio_ = descriptor.aspectRatio;
    renderMode_ = descriptor.renderMode;
    // The ids are joined without a separator, so "a" and "b" become "ab". Clearing first keeps an
    // earlier value from being extended.
    extensionID_.clear();
    for (const auto& ext : descriptor.extensionIds) extensionID_ += ext;

    GameVersion = version_;
    // An id of "my.game" gives "air.my.game", which Cookie turns into the store name "airmygame".
    // With an unreadable descriptor the id is empty and GameID is just "air.".
    GameID = "air." + id_;
    GameName = appname_;
    GameFileName = filename_;

    const rt::DeviceInfo& device = rt::Device::info();
    // Without a match OS is not written and no line is logged.
    if (auto os = detectOS(device.manufacturer)) {
        OS = *os;
        Tracer::log("[INFO]:", "[DEVICE]: The current device is: ", OS);
    }
    // The published fields are all strings, so flags become "true" or "false", and an empty text
    // can still mean that the start has not run.
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    DeviceVersion = device.runtimeVersion;
    DeviceLanguage = device.language;
    DeviceOS = device.os;
    DeviceManufacturer = device.manufacturer;
    DeviceTouchscreenType = device.touchscreenType;
    DeviceScreenDPI = std::to_string(device.screenDpi);
    DeviceScreenColor = device.screenColor;
    DeviceScreenResolutionX = std::to_string(device.screenResolutionX);
    DeviceScreenResolutionY = std::to_string(device.screenResolutionY);
    DeviceIsDebugger = flag(device.isDebugger);
    DeviceCPUArchitecture = device.cpuArchitecture;
    DeviceSupports32BitProcesses = flag(device.supports32BitProcesses);
    DeviceSupports64BitProcesses = flag(device.supports64BitProcesses);

    // Only a loaded remote configuration sets the switch, and it loads after the start-up: no start
    // writes the dump in the game as it ships.
    if (XMLInfo::TEST_INFO_status) writeInfoDump();
}

void AppInfo::writeInfoDump() const {
    // This section prints the instance's own copies, so it still has its values after reset has
    // emptied the statics.
    if (Main::INFO_XML_Status) {
        const char* t1 = "[INFO]:";
        const char* t2 = "[XML]:";
        Tracer::log(t1, t2, " Game v", version_);
        Tracer::log(t1, t2, " ID: ", id_);
        // The ending is added for the log line only; GameFileName holds the descriptor's value as
        // it was read.
        Tracer::log(t1, t2, " filename: ", filename_, ".apk");
        Tracer::log(t1, t2, " name: ", appname_);
        Tracer::log(t1, t2, " fullScreen: ", fullScreen_);
        Tracer::log(t1, t2, " aspectRatio: ", aspectRatio_);
        Tracer::log(t1, t2, " renderMode: ", renderMode_);
        Tracer::log(t1, t2, " extensionID: ", extensionID_);
    }
    if (Main::INFO_Capabilities_Status) {
        // The rows point at the static strings instead of copying them. The table lives only for
        // this block, so the pointers cannot outlast their targets.
        const std::pair<const char*, const std::string*> rows[] = {
            {" Capabilities version: ", &DeviceVersion},
            {" Capabilities language: ", &DeviceLanguage},
            {" Capabilities OS: ", &DeviceOS},
            {" Capabilities manufacturer: ", &DeviceManufacturer},
            {" Capabilities touchscreenType: ", &DeviceTouchscreenType},
            {" Capabilities screenDPI: ", &DeviceScreenDPI},
            {" Capabilities screenColor: ", &DeviceScreenColor},
            {" Capabilities screenResolutionX: ", &DeviceScreenResolutionX},
            {" Capabilities screenResolutionY: ", &DeviceScreenResolutionY},
            {" Capabilities isDebugger: ", &DeviceIsDebugger},
            {" Capabilities cpuArchitecture: ", &DeviceCPUArchitecture},
            {" Capabilities supports32BitProcesses: ", &DeviceSupports32BitProcesses},
            {" Capabilities supports64BitProcesses: ", &DeviceSupports64BitProcesses},
        };
        for (const auto& [label, value] : rows) Tracer::log("[INFO]:", "[DEVICE]:", label, *value);
    }
    if (Main::INFO_Stage_Status) {
        // Once this object has left the stage, the reference that start published serves instead.
        // With neither at hand the section is skipped.
        if (rt::Stage* stage = this->stage() ? this->stage() : AppConfig::STAGE_REF) {
            auto number = [](double v) { return LogPart::formatNumber(v); };
            Tracer::log("[INFO]:", "[STAGE]:", " defaultFrameRate: ", number(stage->frameRate()));
            Tracer::log("[INFO]:", "[STAGE]:", " width: ", number(stage->width()));
            Tracer::log("[INFO]:", "[STAGE]:", " heigth: ", number(stage->height()));
            Tracer::log("[INFO]:", "[STAGE]:", " stageWidth: ", number(stage->stageWidth()));
            Tracer::log("[INFO]:", "[STAGE]:", " stageHeight: ", number(stage->stageHeight()));
        }
    }
}

// Empties the static texts only: the descriptor values inside an instance stay, and so do the
// stage references in AppConfig and Repository.
void AppInfo::reset() {
    GameVersion.clear();
    GameID.clear();
    GameName.clear();
    GameFileName.clear();
    OS.clear();
    for (auto* s : {&DeviceVersion, &DeviceLanguage, &DeviceOS, &DeviceManufacturer, &DeviceTouchscreenType,
                    &DeviceScreenDPI, &DeviceScreenColor, &DeviceScreenResolutionX, &DeviceScreenResolutionY,
                    &DeviceIsDebugger, &DeviceCPUArchitecture, &DeviceSupports32BitProcesses,
                    &DeviceSupports64BitProcesses})
        s->clear();
}

} // namespace cls::utils
