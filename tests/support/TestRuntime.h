#pragma once
// Every test runs on a fresh headless rt::Runtime of its own, built before its fixture and ended
// after it (TestMain.cpp). A test that needs other options (the window backend, another sound
// folder) builds a runtime of its own over that one, from these options.
#include "runtime/app/Runtime.h"

namespace testsupport {

// Headless, with the game's folders from the build.
rt::RuntimeOptions testRuntimeOptions();

} // namespace testsupport
