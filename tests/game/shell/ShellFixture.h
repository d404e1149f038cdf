#pragma once
#include "support/Scratch.h"
// Shared by the shell tests: a scratch folder, a log catcher, and the game's static state put back to
// its values at program start, as a fresh launch would have it.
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

inline void resetShellState() {
    rt::Log::setEchoToStdout(false);
    rt::TweenEngine::main().killAll();
    cls::data::AppConfig::reset();
    cls::data::Repository::reset();
    cls::data::Settings::select(cls::data::Settings::loopback());
    cls::utils::AppInfo::reset();
    cls::utils::Cookie::reset();
    cls::utils::Tracer::clearEntries();
    cls::utils::XMLInfo::TEST_TRACER_status = false;
    cls::utils::XMLInfo::TEST_INFO_status = false;
    cls::sound::MusicSound::reset();
    rt::System::resetState();
    rt::Store::setFolder({});
}

} // namespace shelltest
