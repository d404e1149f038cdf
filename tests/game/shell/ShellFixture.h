#pragma once
// Shared by the shell tests: a scratch folder, a log catcher, and the game's static state put back to
// its values at program start, as a fresh launch would have it.
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/System.h"
#include "runtime/core/Log.h"
#include "runtime/store/Store.h"
#include "runtime/tween/TweenEngine.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace shelltest {

class ScratchDir {
  public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("shop-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class LogCatcher {
  public:
    LogCatcher() : id_(rt::Log::addTap([this](std::string_view l) { lines.emplace_back(l); })) {}
    ~LogCatcher() { rt::Log::removeTap(id_); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    // The lines that start with the prefix, in order.
    std::vector<std::string> with(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.starts_with(prefix)) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

  private:
    int id_;
};

inline void resetShellState() {
    rt::Log::setEchoToStdout(false);
    rt::TweenEngine::main().killAll();
    cls::data::AppConfig::reset();
    cls::data::Repository::reset();
    cls::data::Settings::select(cls::data::Settings::loopback());
    cls::utils::AppInfo::reset();
    cls::utils::Cookie::reset();
    cls::utils::Tracer::clearEntries();
    cls::utils::XMLInfo::TEST_TRACER_status = false;
    cls::utils::XMLInfo::TEST_INFO_status = false;
    cls::sound::MusicSound::reset();
    rt::System::resetState();
    rt::Store::setFolder({});
}

} // namespace shelltest
