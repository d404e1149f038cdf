#pragma once
#include "support/GameFixture.h"
#include "support/Scratch.h"
// Shared by the shell tests: a scratch folder, a log catcher, the game's static state put back to its
// values at program start, as a fresh launch would have it, and what that launch logs first.
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "cls/sound/MusicSound.h"
#include "cls/utils/AppInfo.h"
#include "cls/utils/Cookie.h"
#include "cls/utils/Tracer.h"
#include "cls/utils/XMLInfo.h"
#include "runtime/app/System.h"
#include "runtime/core/Log.h"
#include "runtime/store/Store.h"
#include "runtime/tween/TweenEngine.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace shelltest {

using testsupport::ScratchDir;

using testsupport::LogCatcher;

inline void resetShellState() { testsupport::resetGameState(); }

// What a first start on a fresh store logs, up to the splash screen.
inline const std::vector<std::string> kFirstStart = {
    "[TRACE]: Init cls.utils::Tracer",
    "[TRACE]: Init cls.utils::AppInfo",
    "[INFO]:[DEVICE]: The current device is: ANDROID",
    "[TRACE]: Init cls::ANEManager",
    "[TRACE]: Init cls::ScreenManager",
    "[COOKIE]: Cookies Shared Objects are initialized for: aircomshopgamekids",
    "[COOKIE]: WRITE value *soundStatus* status: true",
    "[COOKIE]: WRITE value *privacyOneTimeClickedStatus* status: false",
    "[COOKIE]: SAVE all cookies: *aircomshopgamekids",
    "[TRACE]: Init cls.utils::Internet",
    "[TRACE]: Init SplashScreen",
};

// A later start on the store a first start wrote: the two switches are read instead of written.
inline const std::vector<std::string> kLaterStart = [] {
    auto lines = kFirstStart;
    lines[6] = "[COOKIE]: GET value *soundStatus* status: true";
    lines[7] = "[COOKIE]: GET value *privacyOneTimeClickedStatus* status: ";
    return lines;
}();

} // namespace shelltest
