#pragma once
// The base of every screen and dialog: it keeps the callbacks it was constructed with, in their
// positions, and on its first added-to-stage event logs "[TRACE]: Init <class name>" and runs
// start() for whatever it already does. It is a clip, so the screen manager can dress it in the
// library symbol of its class before adding it.
#include "cls/Callback.h"
#include "runtime/display/MovieClip.h"

#include <string>
#include <vector>

namespace cls {

class Placeholder : public rt::MovieClip {
  public:
    Placeholder(std::string className, std::vector<Callback> arguments);

    const std::string& className() const { return className_; }
    // The constructor arguments, in order.
    const std::vector<Callback>& arguments() const { return arguments_; }

  protected:
    // Runs after the Init line.
    virtual void start() {}
    const Callback& argument(std::size_t position) const { return arguments_.at(position); }

  private:
    std::string className_;
    std::vector<Callback> arguments_;
};

} // namespace cls
