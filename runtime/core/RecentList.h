#pragma once
// The most recent entries of a record that a long run keeps adding to (what a headless recorder
// saw): at most `limit()` of them, oldest first; each add past the limit drops the oldest, so a run
// of any length keeps a bounded record and a test still reads the latest in order.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace rt {

template <class T> class RecentList {
  public:
    explicit RecentList(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

    const std::deque<T>& items() const { return items_; }
    std::size_t limit() const { return limit_; }
    // At least 1; the oldest entries beyond it go at once.
    void setLimit(std::size_t limit) {
        limit_ = std::max<std::size_t>(limit, 1);
        trim();
    }
    void add(T item) {
        items_.push_back(std::move(item));
        trim();
    }
    void clear() { items_.clear(); }

  private:
    void trim() {
        while (items_.size() > limit_) items_.pop_front();
    }

    std::deque<T> items_;
    std::size_t limit_;
};

} // namespace rt
