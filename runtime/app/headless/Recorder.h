#pragma once
// Headless application services: nothing leaves the process. Every link, exit, keep-awake and
// landscape request is kept in order for tests to read, and written as one "[HEADLESS]: ..." log
// line. Links are accepted (the check in Links has already run); failNextLinks() makes the
// platform refuse, as a phone without the store app would. Only the kMaxEntries most recent are
// kept, so the counts below are of the entries still kept.
#include "runtime/app/Links.h"
#include "runtime/app/System.h"
#include "runtime/core/RecentList.h"

#include <string>
#include <vector>

namespace rt::headless {

class Recorder final : public LinkOpener, public SystemBackend {
  public:
    enum class Kind { Link, Exit, KeepAwake, LandscapeLock };
    static constexpr std::size_t kMaxEntries = 1000;

    struct Entry {
        Kind kind;
        LinkRequest link{}; // Link only
        bool on = false;    // KeepAwake only
    };

    std::optional<LinkError> openLink(const LinkRequest& request) override;
    void exitRequested() override;
    void setKeepAwake(bool on) override;
    void lockLandscape() override;

    // Everything, in request order.
    const std::deque<Entry>& entries() const { return entries_.items(); }
    // The links taken so far (refused ones are not here), in order.
    std::vector<LinkRequest> links() const;
    int exitCount() const;
    // Every keep-awake request, in order.
    std::vector<bool> keepAwakeChanges() const;
    int landscapeLockCount() const;
    void clear() { entries_.clear(); }

    // The next `count` links are refused with {"PlatformError", message} and not recorded.
    void failNextLinks(int count, std::string message = "no application can open this address");

  private:
    void add(Entry entry);
    int count(Kind kind) const;

    // A long headless run (a monkey pressing Back for hours) must not grow without end.
    RecentList<Entry> entries_{kMaxEntries};
    int failCount_ = 0;
    std::string failMessage_;
};

} // namespace rt::headless
