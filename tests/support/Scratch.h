#pragma once
// Small helpers many test folders share: a scratch folder, a catcher of log lines, and guards that
// undo what a test changed however it ends (a failed ASSERT returns early, so cleanup at the end of
// a test body is skipped; a guard's destructor is not).
#include "runtime/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

// Runs its function when it goes.
class OnExit {
  public:
    explicit OnExit(std::function<void()> fn) : fn_(std::move(fn)) {}
    ~OnExit() {
        if (fn_) fn_();
    }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

  private:
    std::function<void()> fn_;
};

// Sets (or, with nullopt, unsets) an environment variable and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) saved_ = old;
        set(value);
    }
    ~ScopedEnv() { set(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Log lines stay off stdout while it lives.
class QuietLog {
  public:
    QuietLog() { rt::Log::setEchoToStdout(false); }
    ~QuietLog() { rt::Log::setEchoToStdout(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace testsupport
