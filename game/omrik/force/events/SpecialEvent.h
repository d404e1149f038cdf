#pragma once
// An event that carries one value of any kind: the parameter list of a framework clip's fireEvent,
// the ratios of a stretched background.
#include "runtime/events/Event.h"

#include <any>
#include <string>

namespace omrik::force::events {

class SpecialEvent : public rt::Event {
  public:
    explicit SpecialEvent(std::string type, std::any parameter = {}, bool bubbles = false,
                          bool cancelable = false)
        : rt::Event(std::move(type), {.bubbles = bubbles, .cancelable = cancelable}),
          parameter(std::move(parameter)) {}

    // A fresh event of the same type and flags, for dispatching again; it keeps the parameter.
    SpecialEvent clone() const { return SpecialEvent(type(), parameter, bubbles(), cancelable()); }

    std::any parameter;
};

} // namespace omrik::force::events
