/*
 * Stands in for the platform by turning each accepted request into an Entry in one bounded list.
 * The query methods scan that list afresh on each call, so clear() and the dropping of old entries
 * change their answers too.
 */
#include "runtime/app/headless/Recorder.h"

#include "runtime/core/Log.h"

#include <algorithm>

namespace rt::headless {

std::optional<LinkError> Recorder::openLink(const LinkRequest& request) {
    // A refusal uses up one planned failure and returns before add() and the log, so it leaves no
    // trace in either.
    if (failCount_ > 0) {
        --failCount_;
        return LinkError{"PlatformError", failMessage_};
    }
    add({.kind = Kind::Link, .link = request});
    Log::line("[HEADLESS]: open link " + request.url + " in " + request.window);
    return std::nullopt;
}

void Recorder::exitRequested() {
    add({.kind = Kind::Exit});
    Log::line("[HEADLESS]: exit requested");
}

void Recorder::setKeepAwake(bool on) {
    add({.kind = Kind::KeepAwake, .on = on});
    Log::line(on ? "[HEADLESS]: keep awake on" : "[HEADLESS]: keep awake off");
}

void Recorder::lockLandscape() {
    // Recorded only: the lock comes before the game's first log line, which must stay first.
    add({.kind = Kind::LandscapeLock});
}

// Returns copies, which stay valid after later requests push entries out of the list.
std::vector<LinkRequest> Recorder::links() const {
    std::vector<LinkRequest> out;
    for (const auto& entry : entries()) {
        if (entry.kind == Kind::Link) out.push_back(entry.link);
    }
    return out;
}

void Recorder::add(Entry entry) { entries_.add(std::move(entry)); }

int Recorder::exitCount() const { return count(Kind::Exit); }

std::vector<bool> Recorder::keepAwakeChanges() const {
    std::vector<bool> out;
    for (const auto& entry : entries()) {
        if (entry.kind == Kind::KeepAwake) out.push_back(entry.on);
    }
    return out;
}

int Recorder::landscapeLockCount() const { return count(Kind::LandscapeLock); }

// Replaces the failures still planned rather than adding to them: 3 and then 1 leaves one refusal.
// Zero cancels them.
void Recorder::failNextLinks(int count, std::string message) {
    failCount_ = count;
    failMessage_ = std::move(message);
}

int Recorder::count(Kind kind) const {
    return static_cast<int>(
        std::count_if(entries().begin(), entries().end(), [kind](const Entry& e) { return e.kind == kind; }));
}

} // namespace rt::headless
