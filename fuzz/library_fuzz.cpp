// One asset library file: JSON with comments, symbols, children, frames and scripts.
#include "runtime/assets/LibraryParser.h"
#include "runtime/core/Log.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (rt::Log::setEchoToStdout(false), true);
    (void)quiet;
    // Art paths resolve against a folder with nothing in it.
    static const auto empty = std::filesystem::temp_directory_path() / "fuzz-library-empty";
    rt::parseLibraryText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", empty);
    return 0;
}
