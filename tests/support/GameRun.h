#pragma once
// The game executable run headless by a play script, as a tester would start it.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct GameOutput {
    int exitCode = -1;
    std::vector<std::string> lines; // without the headless platform's records
};

// Writes the script into `work`, runs the game on the store folder `store` and reads back what it
// printed (its output is kept in `work` too).
GameOutput runGame(const std::filesystem::path& work, const std::string& script,
                   const std::filesystem::path& store);

// Any of the project's programs that take --script, run the same way; `args` go after the script
// (quoted by the caller).
GameOutput runScript(const std::filesystem::path& exe, const std::filesystem::path& work,
                     const std::string& script, const std::string& args = {});

} // namespace testsupport
