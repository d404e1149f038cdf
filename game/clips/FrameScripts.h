#pragma once
// Binds the frame scripts of the five idle clips to the library.
#include "runtime/assets/Library.h"

namespace clips {

void bindFrameScripts(rt::Library& library);

} // namespace clips
