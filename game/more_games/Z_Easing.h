#pragma once
// The kit's easings: the framework's six curves and quantisation, under the kit's own name. Kit
// code only.
#include "omrik/wit/animations/Easing.h"

namespace more_games {

using Z_Easing = omrik::wit::animations::Easing;

} // namespace more_games
