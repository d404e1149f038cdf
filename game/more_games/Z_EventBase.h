#pragma once
// The kit's listener record: the framework's, under the kit's name. Kit code only.
#include "omrik/force/base/EventBase.h"

namespace more_games {

using Z_EventBase = omrik::force::base::EventBase;

} // namespace more_games
