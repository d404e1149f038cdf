#pragma once
// The program's one output channel for log and debug lines. Lines go to stdout in the order they
// are written, and to every tap (tests and the headless runner read them there).
#include <functional>
#include <string>
#include <string_view>

namespace rt {

class Log {
  public:
    using Tap = std::function<void(std::string_view line)>;

    // Writes one line (no trailing newline expected) to stdout and to the taps.
    static void line(std::string_view text);
    // An error line of the runtime itself: "[RUNTIME]: " + text.
    static void error(std::string_view text);

    // Returns an id for removeTap. A tap added or removed from inside a tap takes effect next line.
    static int addTap(Tap tap);
    static void removeTap(int id);

    // Off by default in tests that only want taps; on for the game.
    static void setEchoToStdout(bool on);
};

} // namespace rt
