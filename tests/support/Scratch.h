#pragma once
// Small helpers many test folders share: a scratch folder and a catcher of log lines.
#include "runtime/core/Log.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temp folder, removed with the object.
class ScratchDir {
  public:
    explicit ScratchDir(std::string_view tag = "shop") {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
    }

  private:
    std::filesystem::path path_;
};

// Every log line written while it lives.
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

} // namespace testsupport
