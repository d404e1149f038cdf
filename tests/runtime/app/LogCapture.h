/*
 * Registers a tap with rt::Log that copies each line into a vector and removes it on destruction,
 * so a test can compare the exact text written in between.
 */
#pragma once
// Collects the log lines written while it lives, and keeps stdout quiet meanwhile.
#include "runtime/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

class LogCapture {
  public:
    LogCapture() {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() {
        rt::Log::removeTap(tap_);
        rt::Log::setEchoToStdout(true);
    }
    // The tap holds a pointer to this object, so a copy would receive no lines and would remove
    // the same tap a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> startingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(out),
                     [&](const std::string& l) { return l.starts_with(prefix); });
        return out;
    }
    void clear() { lines_.clear(); }

  private:
    int tap_ = 0;
    std::vector<std::string> lines_;
};
