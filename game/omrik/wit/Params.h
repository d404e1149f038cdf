#pragma once
// The framework's callbacks take their arguments as one list, the way the caller handed them over
// (an end function's parameters, a timer's arguments, an event's parameter list).
#include <any>
#include <functional>
#include <vector>

namespace omrik::wit {

using Params = std::vector<std::any>;
using ParamsFunction = std::function<void(const Params&)>;

} // namespace omrik::wit
