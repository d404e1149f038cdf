#pragma once
// Collects the runtime's error lines for the lifetime of the object, with stdout echo off.
#include "runtime/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class ErrorLines {
  public:
    ErrorLines() {
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view line) {
            if (line.starts_with("[RUNTIME]: ")) lines_.emplace_back(line);
        });
    }
    ~ErrorLines() {
        rt::Log::removeTap(tap_);
        rt::Log::setEchoToStdout(true);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }
    void clear() { lines_.clear(); }
    // Every line, one per row, for failure messages.
    std::string text() const {
        std::string out;
        for (const auto& l : lines_) out += l + "\n";
        return out;
    }
    // Whether one line holds every fragment.
    bool has(std::initializer_list<std::string_view> fragments) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return std::all_of(fragments.begin(), fragments.end(),
                               [&](std::string_view f) { return l.find(f) != std::string::npos; });
        });
    }

  private:
    int tap_ = 0;
    std::vector<std::string> lines_;
};
