/*
 * Writes each line to stdout if echo is on, then hands it to the taps in the order they were
 * added. Tap list, id counter and echo flag belong to the process, not to a runtime.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <vector>

namespace rt {
namespace {

struct TapEntry {
    int id;
    Log::Tap tap;
};

// Built on first use, so a tap can be added even during static initialisation.
std::vector<TapEntry>& taps() {
    static std::vector<TapEntry> list;
    return list;
}
int nextTapId = 1;
bool echo = true;

} // namespace

void Log::line(std::string_view text) {
    if (echo) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // A snapshot, so a tap may add or remove taps.
    auto snapshot = taps();
    for (auto& entry : snapshot) entry.tap(text);
}

void Log::error(std::string_view text) {
    std::string full = "[RUNTIME]: ";
    full += text;
    line(full);
}

int Log::addTap(Tap tap) {
    taps().push_back({nextTapId, std::move(tap)});
    return nextTapId++;
}

void Log::removeTap(int id) {
    std::erase_if(taps(), [id](const TapEntry& e) { return e.id == id; });
}

void Log::setEchoToStdout(bool on) { echo = on; }

} // namespace rt
