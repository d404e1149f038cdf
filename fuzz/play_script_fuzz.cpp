// Play scripts: every line a command, against an engine that draws nothing.
#include "runtime/app/Engine.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/testing/ScriptRunner.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rt::Log::setEchoToStdout(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    // A screenshot could name any path; this target is about the parser.
    if (text.find("screenshot") != std::string::npos) return 0;
    static rt::Runtime runtime;
    static rt::Engine engine(runtime);
    rt::ScriptRunner runner(engine);
    runner.runText(text, "fuzz.txt");
    return 0;
}
