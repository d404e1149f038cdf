#pragma once
// A queue that runs one call at a time: a call stays "in progress" until endProgress(), and the
// next queued call starts then, in the order they were stacked.
#include "omrik/wit/Params.h"

#include <deque>
#include <utility>

namespace omrik::wit {

class Stacker {
  public:
    // True when it ran at once (nothing was in progress), false when it waits its turn.
    bool stackFunction(ParamsFunction fun, Params param = {});
    void fireStack();
    bool checkProgress() const { return inProgress_; }
    void startProgress() { inProgress_ = true; }
    // The call in progress is over: the next one starts.
    void endProgress();
    std::size_t size() const { return queue_.size(); }

  private:
    std::deque<std::pair<ParamsFunction, Params>> queue_;
    bool inProgress_ = false;
};

} // namespace omrik::wit
