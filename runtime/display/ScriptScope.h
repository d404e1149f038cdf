#pragma once
// A root that play scripts and tests look object paths up from: a screen or a dialog, named by its
// class ("LevelScreen:lvl.doors"). The game lists its scopes; the headless driver
// (runtime/testing/ScriptRunner) walks them, so the game need not know the driver.
#include "runtime/display/DisplayObject.h"

#include <string>

namespace rt {

struct ScriptScope {
    std::string className;
    DisplayObjectPtr root;
};

} // namespace rt
