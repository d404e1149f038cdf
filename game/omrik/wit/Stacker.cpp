/*
 * Runs stacked calls one after another, with inProgress_ as the gate that only endProgress() opens
 * again.
 */
#include "omrik/wit/Stacker.h"

namespace omrik::wit {

bool Stacker::stackFunction(ParamsFunction fun, Params param) {
    queue_.emplace_back(std::move(fun), std::move(param));
    if (inProgress_) return false;
    fireStack();
    return true;
}

void Stacker::fireStack() {
    if (inProgress_ || queue_.empty()) return;
    inProgress_ = true;
    // The entry leaves the queue before its call runs, so the call may itself stack more or end
    // its progress.
    auto [fun, param] = std::move(queue_.front());
    queue_.pop_front();
    if (fun) fun(param);
}

void Stacker::endProgress() {
    inProgress_ = false;
    fireStack();
}

} // namespace omrik::wit
