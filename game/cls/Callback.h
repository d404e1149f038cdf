#pragma once
// A screen callback: one of the screen manager's bound operations, handed positionally to the
// constructors of screens and dialogs. An empty one stands for an argument that was not given.
#include <functional>

namespace cls {

using Callback = std::function<void()>;

} // namespace cls
